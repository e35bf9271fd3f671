// The window report: its text for the three sections, what the settings change in it, and the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "process/launcher.h"
#include "data/library_state.h"
#include "test_scratch_folder.h"
#include "system/testing/window_glazing_test_support.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// The reference window of EN ISO 10077-1 in a transparent system of U 1.1 and g 0.6, reported under the
// settings.
class WindowReport : public ::testing::Test, public ReferenceWindowSetup {
protected:
  explicit WindowReport(int nSolar = 2) : ReferenceWindowSetup(0.1, 1.4, nSolar) {}
  ~WindowReport() override { calcContext.StoreRow({}); }

  std::string Report(int sections, const SettingsRow& settings) {
    calcContext.StoreRow(settings);
    EXPECT_EQ(window.CalcAll(0, 1), 1);
    std::ostringstream out;
    window.WriteReport(sections, out);
    return out.str();
  }

  qor::ui::ScopedRecordingPresenter boxes;
};

SettingsRow PreferablyCenAirMass15() {
  SettingsRow row;
  row.PreverablyCen = -1;
  row.airmass15 = -1;
  return row;
}

TEST_F(WindowReport, AllSectionsAsText) {
  // f = 1.3184 / 1.8204 = 0.724236: U = 0.724236 * 1.1 + 0.275764 * 1.4 + 0.06 * 4.62 / 1.8204 = 1.335, g = 0.435;
  // the optical lines are f times the system's values.
  const std::string expected =
      "--- Report window system : Reference window --- \n\n"
      "--- Basics (key thermal and solar properties total window system) --- \n\n"
      " name window system           : Reference window\n"
      " U-value                      : 1.335 [W/(m2.K)] \n"
      " solar factor (g)             : 0.435        [-]  (total solar energy transmittance) \n\n"
      " solar transmittance         : 0.362        [-] \n"
      " solar reflectance outdoor   : 0.217        [-] \n"
      " solar reflectance indoor    : 0.181        [-] \n\n"
      " light transmittance         : 0.543        [-] \n"
      " light reflectance outdoor   : 0.091        [-] \n"
      " light reflectance indoor    : 0.045        [-] \n\n"
      " UV transmittance            : 0.272        [-] \n"
      " UV reflectance outdoor      : 0.136        [-] \n"
      " UV reflectance indoor       : 0.113        [-] \n\n\n"
      " Height total window system   : 1.480        [m] \n"
      " width total window system    : 1.230        [m] \n\n"
      " Area transparent system      : 1.318      [m^2] \n"
      " Area frame                   : 0.502      [m^2] \n"
      " Perimeter length             : 4.620        [m] \n"
      " PSI value spacer             : 0.060  [W/(m.K)] \n\n\n\n"
      "--- used elements ---\n\n"
      " name transparent system name : Double glazing 4-16-4\n"
      " name frame                   : Wood 68\n"
      " name environment             : ISO 15099 winter\n\n\n\n"
      "--- Short description conditions used for calculations ---\n\n"
      " Calculated using setting: Use CEN methods if present, if not allow other \n"
      " Therefore results are calculated according to existing CEN or most recent \n"
      " PrEn methodes (on January 1st 1996) \n"
      " For parts for which no CEN or PrEn methods are available 'QOR methods' are used \n"
      " (e.g. angle dependent properties, solar shading, ventilation)\n\n\n"
      " For solar calculations in the total solar range, spectral properties are used \n\n"
      " For solar calculations in the visual range, \n"
      " spectral properties are not used due to insufficient input \n\n"
      " For solar calculations in the uv range, \n"
      " spectral properties are not used due to insufficient input \n\n"
      " The solar spectrum of PrEn410 is used with air mass 2\n\n"
      "\n"
      "\n\n--- System description ---\n\n"
      "\n\n--- Properties Frame --- \n\n\n"
      "name                        : Wood 68\n"
      "material type               : unknown material\n"
      "U value                     : 1.400 [W/(m2.K)] \n"
      "width  (parallel to panes)  : 0.100        [m] \n\n\n"
      " component information \n\n\n"
      "<transparent system body, sections 2689>\n"
      "--- Environment --- \n\n"
      " name                               : ISO 15099 winter\n"
      " id                                 : 2\n\n"
      " radiant temperature outdoor        : -18.000 [oC] \n"
      " air temperature outdoor            : -18.000 [oC] \n"
      " radiant temperature indoor         : 21.000 [oC] \n"
      " air temperature indoor             : 21.000 [oC] \n\n"
      " Solar radiation                    : 0.000 [W/m2] \n"
      " Convection coeff. outdoor          : 26.000 [W/(m2.K)] \n"
      " Convection coeff. indoor           : 3.600 [W/(m2.K)] \n\n\n";
  EXPECT_EQ(Report(0x601, PreferablyCenAirMass15()), expected);
  EXPECT_EQ(glazing.reports, std::vector<int>{0xA81});
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST_F(WindowReport, ASectionWordSelectsItsSectionsOnly) {
  const std::string title = "--- Report window system : Reference window --- \n\n";
  EXPECT_EQ(Report(0, PreferablyCenAirMass15()), title);
  const std::string environmentOnly = Report(0x400, PreferablyCenAirMass15());
  EXPECT_TRUE(environmentOnly.starts_with(title + "--- Environment --- \n")) << environmentOnly;
  EXPECT_TRUE(glazing.reports.empty());
}

class WindowReportWithoutSpectra : public WindowReport {
protected:
  WindowReportWithoutSpectra() : WindowReport(0) {}
};

TEST_F(WindowReportWithoutSpectra, OnlyCenLeavesOutTheEnvironmentAndNamesTheCenSetting) {
  SettingsRow onlyCen;
  onlyCen.OnlyCen = -1;
  onlyCen.airmass1 = -1;
  glazing.estimation = 1;
  const std::string text = Report(0x401, onlyCen);
  EXPECT_EQ(text.find(" name environment "), std::string::npos);
  EXPECT_EQ(text.find("--- Environment --- "), std::string::npos);  // level 1: no environment section
  EXPECT_EQ(text.find("air mass"), std::string::npos);              // no spectra in any band
  EXPECT_NE(text.find(" name frame                   : Wood 68\n\n\n"
                      "--- Short description conditions used for calculations ---\n\n"
                      " For angular and diffuse properties estimated values are used (not very accurate) !! \n"
                      " awaiting results from ongoing research \n\n"
                      " Calculated using setting: Allow only Cen methods \n"
                      " Therefore all results are calculated according to existing CEN or most \n"
                      " recent PrEn methodes (on January 1st 1996)\n"
                      " (Parts for which no CEN or PrEn methods are available are not allowed) \n\n\n"
                      " For solar calculations in the total solar range, \n"
                      " spectral properties are not used due to insufficient input \n\n"),
            std::string::npos)
      << text;
}

TEST_F(WindowReport, AirMassOneOnlyForTheAirMassOneSetting) {
  SettingsRow expert;
  expert.AllOptions = -1;
  expert.airmass1 = -1;
  const std::string text = Report(0x1, expert);
  EXPECT_NE(text.find(" Calculated using setting: No restrictions (expert level) \n"
                      " Therefore results are calculated using user selected methods and settings \n\n\n"),
            std::string::npos);
  EXPECT_NE(text.find(" The solar spectrum of PrEn410 is used with air mass 1\n"), std::string::npos);
  SettingsRow airMass2;
  airMass2.airmass2 = -1;
  const std::string level0 = Report(0x1, airMass2);
  EXPECT_NE(level0.find("---\n\n\n For solar calculations"), std::string::npos);  // no setting level: no text
  EXPECT_NE(level0.find(" air mass 2\n"), std::string::npos);
}

class WindowReportFile : public WindowReport {
protected:
  qor::test::ScratchFolder folder{"qor-window-report", qor::test::ScratchFolder::Current::Enter};
  qor::process::ScopedRecordingLauncher starts;
};

TEST_F(WindowReportFile, TheReportFileHoldsTheReportAndTheViewerIsStarted) {
  calcContext.StoreRow(PreferablyCenAirMass15());
  ASSERT_EQ(window.CreateReport(0x601), 1);
  const std::string text = qor::test::ReadFile("report.tmp");
  EXPECT_EQ(glazing.calculations, (std::vector<std::pair<int, int>>{{0, 1}}));
  std::ostringstream expected;
  window.WriteReport(0x601, expected);
  EXPECT_EQ(text, expected.str());
  EXPECT_EQ(starts->CommandLines(), std::vector<std::string>{"notepad.exe report.tmp"});
}

TEST_F(WindowReportFile, ARefusedWindowWritesNoFile) {
  window.frame = nullptr;
  EXPECT_EQ(window.CreateReport(0x601), 0);
  EXPECT_FALSE(std::filesystem::exists("report.tmp"));
  EXPECT_TRUE(starts->CommandLines().empty());
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "No Frame found for Window System !");
}

}  // namespace

}  // namespace qor::calc
