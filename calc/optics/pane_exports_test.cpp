// CalcRCPane on the demo panes of every kind, called through the library by a program in a folder of
// its own with the database and the spectra files beside it: which columns each kind writes, and the
// clear float glass of CLEAR_3.DAT against an independent EN 410 integration of the same file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "format/number_format.h"
#include "data/testing/database_snapshot.h"
#include "entry/testing/pane_exports_test_support.h"
#include "test_database.h"
#include "process/process_environment.h"
#include "data/band_tables.h"
#include "entry/qordll.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNineColumns[] = {
    "reflection_solar_outdoor",  "reflection_solar_indoor",  "transmission_solar_outdoor",
    "reflection_visual_outdoor", "reflection_visual_indoor", "transmission_visual_outdoor",
    "reflection_UV_outdoor",     "reflection_UV_indoor",     "transmission_UV_outdoor"};

class PaneExports : public ::testing::Test {
protected:
  void SetUp() override {
    pane_exports_test::PlaceDemoPaneDatabase(folder_);
  }
  void TearDown() override { fs::remove(folder_ / "QOR.mdb"); }

  void Execute(const std::string& sql) const { ExecuteSql(folder_ / "QOR.mdb", sql); }

  Snapshot Take() const {
    return TakeSnapshot(folder_ / "QOR.mdb", {{"Pane", "PaneID"},
                                              {"Pane_integrated_data", "PaneID || '/' || ifnull(angle, 'NULL')"},
                                              {"Pane_spectral_data", "PaneID || '/' || angle || '/' || wavelength"}});
  }
  double Value(const std::string& sql) const { return FirstValue(folder_ / "QOR.mdb", sql); }

  const fs::path folder_ = qor::process::ExecutableFolder();
  qor::ui::ScopedRecordingPresenter boxes_;
};

TEST_F(PaneExports, EachKindWritesRaAndTheSpectralKindsTheNineNormalValuesOfTheZeroDegreeRow) {
  struct Case {
    int paneId;
    bool spectralWriteBack;  // Ra and the nine values change; else nothing changes
  };
  // 1 uncoated, 2 measured, 3 spectral single, 4 spectral multi, 5 film, 6 estimated, 7 spectral
  // estimated, 8 a second spectral single.
  const Case cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, false},
                        {6, false}, {7, true},  {8, true}};
  for (const Case& c : cases) {
    boxes_->Clear();
    const Snapshot before = Take();
    EXPECT_EQ(CalcRCPane(c.paneId), 1.0) << c.paneId;
    EXPECT_TRUE(boxes_->Boxes().empty()) << c.paneId << ": " << boxes_->Boxes().front().text;
    std::set<std::string> expected;
    if (c.spectralWriteBack) {
      const std::string row = "Pane_integrated_data/" + std::to_string(c.paneId) + "/0/";
      for (const char* column : kNineColumns) expected.insert(row + column);
      expected.insert("Pane/" + std::to_string(c.paneId) + "/Ra");
    }
    EXPECT_EQ(Changed(before, Take()), expected) << c.paneId;
  }
}

TEST_F(PaneExports, AnUnknownIdChangesNothing) {
  const Snapshot before = Take();
  EXPECT_EQ(CalcRCPane(999), 0.0);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].text, "Unknown id: no pane 999");
  EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});
}

// One call is one transaction: when its last write-back (Ra) fails, the nine values written before it
// in the same call are taken back; the failure is reported and the call returns its failure value.
TEST_F(PaneExports, AFailedWriteBackTakesBackTheWholeCall) {
  Execute("CREATE TRIGGER refuse_ra BEFORE UPDATE OF Ra ON Pane BEGIN SELECT RAISE(ABORT, 'Ra refused'); END;");
  const Snapshot before = Take();
  EXPECT_EQ(CalcRCPane(4), 0.0);
  std::vector<std::string> shown;
  for (const auto& box : boxes_->Boxes()) shown.push_back(box.caption + ": " + box.text.substr(0, 40));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].rfind("ADO provider error: ", 0), 0u) << shown[0];
  EXPECT_EQ(shown[1].rfind("COM error: ", 0), 0u) << shown[1];
  EXPECT_EQ(shown[2], "Error: Write error in CalcRCPane");
  EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});

  Execute("DROP TRIGGER refuse_ra;");
  boxes_->Clear();
  EXPECT_EQ(CalcRCPane(4), 1.0);
  EXPECT_TRUE(boxes_->Boxes().empty());
  EXPECT_EQ(Changed(before, Take()).size(), 10u);  // Ra and the nine values land together
}

TEST_F(PaneExports, WithoutAZeroDegreeRowOnlyRaIsWritten) {
  Execute("UPDATE Pane_integrated_data SET angle = 30 WHERE PaneID = 3;");
  const Snapshot before = Take();
  EXPECT_EQ(CalcRCPane(3), 1.0);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].caption, "QOR message");
  EXPECT_EQ(Changed(before, Take()), std::set<std::string>{"Pane/3/Ra"});
}

// The spectral row of the pane at 0 degrees nearest above 500 nm, where the solar and visual bands
// need it and the UV band does not.
std::string SpectralRowAt500(int paneId) {
  return "(SELECT rowid FROM Pane_spectral_data WHERE PaneID = " + std::to_string(paneId) +
         " AND angle = 0 AND wavelength >= 500 ORDER BY wavelength LIMIT 1)";
}

std::string Texts(const std::vector<qor::ui::Box>& boxes) {
  std::string texts;
  for (const auto& box : boxes) texts += box.caption + ": " + box.text + "\n";
  return texts;
}

// A measured value that is missing or not finite (SQLite stores 1e999 as infinity) is bad input: the
// pane is refused in one box that names the column, the value as stored, the angle and the
// wavelength, nothing of it changes, and once repaired the pane calculates as before.
TEST_F(PaneExports, AMeasuredValueThatIsMissingOrNotFinitePoisonsNothingAndTheRepairedPaneCalculates) {
  for (const int paneId : {3, 4, 7}) {
    const struct {
      const char* bad;
      const char* shown;  // the value as the box names it
      const char* reason;
    } values[] = {{"'nan'", "'nan'", "is not a finite number"},
                  {"1e999", "inf", "is not a finite number"},
                  {"-1e999", "-inf", "is not a finite number"},
                  {"NULL", "NULL", "is not a number"}};
    for (const auto& [bad, shown, reason] : values) {
      SCOPED_TRACE(std::to_string(paneId) + " " + bad);
      pane_exports_test::PlaceDemoPaneDatabase(folder_);
      ASSERT_EQ(CalcRCPane(paneId), 1.0);
      const Snapshot calculated = Take();
      const std::string row = SpectralRowAt500(paneId);
      const double good = Value("SELECT transmission_outdoor FROM Pane_spectral_data WHERE rowid = " + row);
      const double wavelength = Value("SELECT wavelength FROM Pane_spectral_data WHERE rowid = " + row);
      Execute("UPDATE Pane_spectral_data SET transmission_outdoor = " + std::string(bad) + " WHERE rowid = " + row);
      const Snapshot damaged = Take();
      boxes_->Clear();

      EXPECT_EQ(CalcRCPane(paneId), 1.0);
      EXPECT_EQ(Changed(damaged, Take()), std::set<std::string>{});
      EXPECT_EQ(Texts(boxes_->Boxes()), "Error: Pane " + std::to_string(paneId) + " (" +
                                            damaged.at("Pane/" + std::to_string(paneId) + "/name") +
                                            "): transmission_outdoor " + shown + " at 0 degrees and " +
                                            qor::fmt::Format("%g", wavelength) + " nm " + reason +
                                            "; the pane is neither calculated nor saved\n");

      Execute("UPDATE Pane_spectral_data SET transmission_outdoor = " + qor::fmt::Format("%.17g", good) +
              " WHERE rowid = " + row);
      boxes_->Clear();
      EXPECT_EQ(CalcRCPane(paneId), 1.0);
      EXPECT_EQ(Texts(boxes_->Boxes()), "");
      EXPECT_EQ(Changed(calculated, Take()), std::set<std::string>{});
    }
  }
}

// A pane with a value it cannot use is found but refused: one box names the pane, the column (with
// the angle and wavelength of a detail row) and the value as stored, and nothing of the pane changes.
// A value the kind does not compute with is not checked.
TEST_F(PaneExports, APaneWithAValueItCannotUseIsNamedAndNeitherCalculatedNorSaved) {
  const std::string allWavelengths = "UPDATE Pane_spectral_data SET reflection_outdoor = 0.9, transmission_outdoor = 0.9 "
                                     "WHERE PaneID = 3;";
  const std::string bandRow = "UPDATE Pane_integrated_data SET ";
  const struct {
    int paneId;
    std::string change;
    std::string fault;  // empty: calculated without a box
  } cases[] = {
      {3, "UPDATE Pane SET thickness = 'thick' WHERE PaneID = 3;", "thickness 'thick' is not a number"},
      {1, "UPDATE Pane SET emission_IR_indoor = NULL WHERE PaneID = 1;", "emission_IR_indoor NULL is not a number"},
      {1, "UPDATE Pane SET conduction = 'nan' WHERE PaneID = 1;", "conduction 'nan' is not a finite number"},
      // The flags that choose the kind.
      {3, "UPDATE Pane SET single_layer = 'x' WHERE PaneID = 3;", "single_layer 'x' is not a whole number"},
      {3, "UPDATE Pane SET spectral_pane = 'yes' WHERE PaneID = 3;", "spectral_pane 'yes' is not a whole number"},
      {3, "UPDATE Pane SET use_estimation = NULL WHERE PaneID = 3;", "use_estimation NULL is not a number"},
      {3, "UPDATE Pane SET with_and_without_film = 'no' WHERE PaneID = 3;",
       "with_and_without_film 'no' is not a whole number"},
      {3, "UPDATE Pane SET film_outdoor_side = NULL WHERE PaneID = 3;", "film_outdoor_side NULL is not a number"},
      // Band values of the measured kinds: each within 0 to 1, the two of a side at most 1.
      {1, bandRow + "transmission_solar_outdoor = 1.5 WHERE PaneID = 1;",
       "transmission_solar_outdoor 1.5 at 0 degrees is not within 0 to 1"},
      {1, bandRow + "transmission_UV_outdoor = -7 WHERE PaneID = 1;",
       "transmission_uv_outdoor -7 at 0 degrees is not within 0 to 1"},
      {1, bandRow + "reflection_solar_outdoor = 0.9, transmission_solar_outdoor = 0.9 WHERE PaneID = 1;",
       "reflection_solar_outdoor + transmission_solar_outdoor 1.8 at 0 degrees is more than 1"},
      {2, bandRow + "reflection_visual_indoor = 0.5 WHERE PaneID = 2 AND angle = 30;",
       "reflection_visual_indoor + transmission_visual_outdoor 1.28 at 30 degrees is more than 1"},
      {6, bandRow + "reflection_UV_indoor = 1.01 WHERE PaneID = 6;",
       "reflection_uv_indoor 1.01 at 0 degrees is not within 0 to 1"},
      // A band value the kind computes with that is missing, a text or not finite.
      {1, bandRow + "transmission_visual_outdoor = 1e999 WHERE PaneID = 1;",
       "transmission_visual_outdoor inf at 0 degrees is not a finite number"},
      {1, bandRow + "transmission_solar_outdoor = NULL WHERE PaneID = 1;",
       "transmission_solar_outdoor NULL at 0 degrees is not a number"},
      {2, bandRow + "reflection_solar_indoor = NULL WHERE PaneID = 2 AND angle = 30;",
       "reflection_solar_indoor NULL at 30 degrees is not a number"},
      {6, bandRow + "reflection_UV_outdoor = 'nan' WHERE PaneID = 6;", "reflection_uv_outdoor 'nan' at 0 degrees is not a finite number"},
      {1, bandRow + "reflection_visual_outdoor = 'clear' WHERE PaneID = 1;",
       "reflection_visual_outdoor 'clear' at 0 degrees is not a number"},
      {2, bandRow + "angle = NULL WHERE PaneID = 2 AND angle = 30;", "Angle NULL of an angle row is not a number"},
      {1, bandRow + "angle = 'normal' WHERE PaneID = 1;", "Angle 'normal' of an angle row is not a whole number"},
      // A sum is named without the noise of its addition; a single value has no tolerance above 1.
      {1, bandRow + "reflection_solar_outdoor = 0.1, transmission_solar_outdoor = 0.900003 WHERE PaneID = 1;",
       "reflection_solar_outdoor + transmission_solar_outdoor 1.000003 at 0 degrees is more than 1"},
      {1, bandRow + "reflection_solar_outdoor = 0, transmission_solar_outdoor = 1.0000005 WHERE PaneID = 1;",
       "transmission_solar_outdoor 1.0000005 at 0 degrees is not within 0 to 1"},
      {3, "UPDATE Pane_spectral_data SET reflection_outdoor = 0.25, transmission_outdoor = 0.75000215 WHERE rowid = " +
              SpectralRowAt500(3) + ";",
       "reflection_outdoor + transmission_outdoor 1.0000021 at 0 degrees and 500 nm is more than 1"},
      // Within the rounding of stored singles, and a value the single pane does not read.
      {1, bandRow + "reflection_solar_outdoor = 0.1178, transmission_solar_outdoor = 0.88220006 WHERE PaneID = 1;", ""},
      {1, bandRow + "reflection_solar_outdoor = 0.1, transmission_solar_outdoor = 0.9000005 WHERE PaneID = 1;", ""},
      {1, bandRow + "reflection_solar_indoor = 1.5, transmission_solar_indoor = 3 WHERE PaneID = 1;", ""},
      {1, bandRow + "reflection_solar_indoor = NULL, transmission_visual_indoor = 'x' WHERE PaneID = 1;", ""},
      // Spectral values, named with angle and wavelength.
      {3, allWavelengths, "reflection_outdoor + transmission_outdoor 1.8 at 0 degrees and 300 nm is more than 1"},
      {3, "UPDATE Pane_spectral_data SET transmission_outdoor = 1.5 WHERE rowid = " + SpectralRowAt500(3) + ";",
       "transmission_outdoor 1.5 at 0 degrees and 500 nm is not within 0 to 1"},
      {4, "UPDATE Pane_spectral_data SET reflection_indoor = -0.2 WHERE PaneID = 4 AND wavelength = 300;",
       "reflection_indoor -0.2 at 0 degrees and 300 nm is not within 0 to 1"},
      {4, "UPDATE Pane_spectral_data SET reflection_outdoor = 'high' WHERE PaneID = 4 AND wavelength = 300;",
       "reflection_outdoor 'high' at 0 degrees and 300 nm is not a number"},
      // The columns of the film's substrate are not computed with.
      {4, "UPDATE Pane_spectral_data SET transmission_sub = NULL, reflection_sub = 'x' WHERE PaneID = 4;", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    pane_exports_test::PlaceDemoPaneDatabase(folder_);
    Execute(c.change);
    const Snapshot before = Take();
    boxes_->Clear();
    EXPECT_EQ(CalcRCPane(c.paneId), 1.0);
    if (c.fault.empty()) {
      EXPECT_EQ(Texts(boxes_->Boxes()), "");
      continue;
    }
    const std::string name = before.at("Pane/" + std::to_string(c.paneId) + "/name");
    EXPECT_EQ(Texts(boxes_->Boxes()), "Error: Pane " + std::to_string(c.paneId) + " (" + name + "): " + c.fault +
                                          "; the pane is neither calculated nor saved\n");
    EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});
  }
}

// A stored result that is NULL or not finite is no value: the pane is calculated all the same, what
// the call computes replaces it, and what it does not compute stays as stored.
TEST_F(PaneExports, AStoredResultThatIsNullOrNotFiniteDoesNotStopThePane) {
  const struct {
    int paneId;
    const char* table;
    const char* column;
    const char* stored;
    bool computed;  // the call writes the column
  } cases[] = {{3, "Pane", "Ra", "NULL", true},
               {3, "Pane", "Ra", "1e999", true},
               {3, "Pane", "Ra", "'nan'", true},
               {2, "Pane", "Ra", "NULL", false},
               {4, "Pane_integrated_data", "reflection_solar_outdoor", "NULL", true},
               {4, "Pane_integrated_data", "transmission_solar_indoor", "NULL", false},
               {4, "Pane_integrated_data", "transmission_visual_indoor", "-1e999", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.paneId) + " " + c.column + " " + c.stored);
    pane_exports_test::PlaceDemoPaneDatabase(folder_);
    ASSERT_EQ(CalcRCPane(c.paneId), 1.0);
    const Snapshot calculated = Take();
    const std::string where = std::string(" WHERE PaneID = ") + std::to_string(c.paneId) +
                              (std::string(c.table) == "Pane" ? "" : " AND angle = 0");
    Execute(std::string("UPDATE ") + c.table + " SET " + c.column + " = " + c.stored + where);
    const Snapshot damaged = Take();
    boxes_->Clear();
    EXPECT_EQ(CalcRCPane(c.paneId), 1.0);
    EXPECT_EQ(Texts(boxes_->Boxes()), "");
    EXPECT_EQ(Changed(c.computed ? calculated : damaged, Take()), std::set<std::string>{});
  }
}

// A NULL in a number column of the settings is a failure that is shown, not a 0: the settings of the
// previous read stay (air mass 1 here, where a 0 would have switched the solar weighting).
TEST_F(PaneExports, ANullInTheSettingsIsShownAndTheSettingsReadBeforeStay) {
  ASSERT_EQ(CalcRCPane(3), 1.0);
  const Snapshot withAirMass1 = Take();
  pane_exports_test::PlaceDemoPaneDatabase(folder_);
  Execute("UPDATE Settings SET airmass1 = NULL;");
  EXPECT_EQ(CalcRCPane(3), 1.0);
  EXPECT_NE(Texts(boxes_->Boxes()).find("Settings: airmass1 NULL is not a number"), std::string::npos)
      << Texts(boxes_->Boxes());
  EXPECT_EQ(Changed(withAirMass1, Take()), std::set<std::string>{});
}

// CLEAR_3.DAT: rows "wavelength/um T Rfront Rback" after a header of "{...}" lines.
struct Measured {
  std::vector<double> nm, t, r;
  double At(const std::vector<double>& y, double v) const {
    if (v <= nm.front()) return y.front();
    for (std::size_t i = 1; i < nm.size(); ++i)
      if (v <= nm[i]) return y[i - 1] + (y[i] - y[i - 1]) * (v - nm[i - 1]) / (nm[i] - nm[i - 1]);
    return y.back();
  }
};

Measured ReadPaneFile(const fs::path& path) {
  Measured m;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '{') continue;
    std::istringstream fields(line);
    double um, t, rf, rb;
    if (fields >> um >> t >> rf >> rb) {
      m.nm.push_back(um * 1000);
      m.t.push_back(t);
      m.r.push_back(rf);
    }
  }
  return m;
}

// 41 values at 380 .. 780 nm of a standard spectra file.
std::vector<double> ReadSpectrum(const fs::path& path) {
  std::vector<double> values;
  std::ifstream in(path);
  double w, v;
  while (in >> w >> v) values.push_back(v);
  return values;
}

TEST_F(PaneExports, ClearFloatGlassAgreesWithAnIndependentEn410Integration) {
  const Measured glass = ReadPaneFile(fs::path(QOR_DEMO_DIR) / "pane-files" / "CLEAR_3.DAT");
  // Light: D65 times V(lambda) at 10 nm steps, transmittance interpolated linearly.
  const std::vector<double> d65 = ReadSpectrum(fs::path(QOR_SPECTRA_DIR) / "s_d65.dat");
  const std::vector<double> v = ReadSpectrum(fs::path(QOR_SPECTRA_DIR) / "y_lambda.dat");
  ASSERT_EQ(d65.size(), 41u);
  ASSERT_EQ(v.size(), 41u);
  double light = 0, lightWeights = 0, lightR = 0;
  for (std::size_t i = 0; i < 41; ++i) {
    const double w = d65[i] * v[i];
    light += w * glass.At(glass.t, 380.0 + 10.0 * static_cast<double>(i));
    lightR += w * glass.At(glass.r, 380.0 + 10.0 * static_cast<double>(i));
    lightWeights += w;
  }
  light /= lightWeights;
  lightR /= lightWeights;
  // Solar: the EN 410 air-mass-1 spectrum at its 56 wavelengths.
  double solar = 0, solarWeights = 0;
  for (std::size_t i = 0; i < band_tables::kSolCount; ++i) {
    solar += band_tables::kSolWeightA[i] * glass.At(glass.t, band_tables::kSolWavelength[i]);
    solarWeights += band_tables::kSolWeightA[i];
  }
  solar /= solarWeights;

  EXPECT_EQ(CalcRCPane(3), 1.0);
  const double tv = Value("SELECT transmission_visual_outdoor FROM Pane_integrated_data WHERE PaneID = 3 AND angle = 0");
  const double rv = Value("SELECT reflection_visual_outdoor FROM Pane_integrated_data WHERE PaneID = 3 AND angle = 0");
  const double ts = Value("SELECT transmission_solar_outdoor FROM Pane_integrated_data WHERE PaneID = 3 AND angle = 0");
  const double ra = Value("SELECT Ra FROM Pane WHERE PaneID = 3");
  EXPECT_GE(tv, 0.89);
  EXPECT_LE(tv, 0.91);
  EXPECT_GE(ts, 0.82);
  EXPECT_LE(ts, 0.87);
  EXPECT_GE(ra, 98);
  EXPECT_LE(ra, 100);
  EXPECT_NEAR(tv, light, 0.003);
  EXPECT_NEAR(rv, lightR, 0.003);
  EXPECT_NEAR(ts, solar, 0.005);
}

// Rows that cover part of a band: the band is computed from that part, a band they cover too little
// is not, and the call names each in one box. A band value moves by at most the share of the band's
// weight left uncovered: here against the value of the whole spectrum. The shares are EN 410's air-mass-1
// weights of the standard wavelengths without a row (each stands for the interval up to the next).
TEST_F(PaneExports, APaneWhoseRowsLackPartOfABandNamesItAndKeepsWhatItComputes) {
  EXPECT_EQ(CalcRCPane(3), 1.0);
  EXPECT_EQ(Texts(boxes_->Boxes()), "");
  const double wholeSolar =
      Value("SELECT transmission_solar_outdoor FROM Pane_integrated_data WHERE PaneID = 3 AND angle = 0");
  const auto solarWeight = [](double from, double to) {
    double weight = 0;
    for (std::size_t i = 0; i < band_tables::kSolCount; ++i)
      if (band_tables::kSolWavelength[i] >= from && band_tables::kSolWavelength[i] <= to)
        weight += band_tables::kSolWeightA[i] * band_tables::kSolScale;
    return weight;
  };
  const std::string uvTooLittle =
      "the UV values are not computed: its spectral rows cover too little of the band, which needs rows over "
      "more than 45 % of its weight and no stretch of more than 5 % of it without one";
  struct Case {
    const char* name;
    const char* cut;
    double uncoveredSolar;  // 300 to 360 nm: 0.0005 + 0.0069 + 0.0122 + 0.0145
    bool uvComputed;
  };
  const Case cases[] = {
      {"rows from 380 nm", "wavelength < 380", solarWeight(300, 360), false},
      {"rows up to 780 nm", "wavelength > 780", solarWeight(800, 2400), true},
  };
  ASSERT_NEAR(cases[0].uncoveredSolar, 0.0341, 1e-12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pane_exports_test::PlaceDemoPaneDatabase(folder_);
    Execute("UPDATE Pane_integrated_data SET transmission_UV_outdoor = 0.5, transmission_solar_outdoor = 0.5 "
            "WHERE PaneID = 3 AND angle = 0");
    Execute("DELETE FROM Pane_spectral_data WHERE PaneID = 3 AND " + std::string(c.cut));
    boxes_->Clear();
    EXPECT_EQ(CalcRCPane(3), 1.0);
    const std::string solar = qor::fmt::Format(
        "the solar values are computed from the %.1f %% of the band's weight that its spectral rows cover",
        std::floor((1 - c.uncoveredSolar) * 1000) / 10);
    EXPECT_EQ(Texts(boxes_->Boxes()), "QOR warning message: Pane Generic Clear Glass 3 mm: " + solar +
                                          (c.uvComputed ? "" : "; " + uvTooLittle) + "\n");
    const double partSolar =
        Value("SELECT transmission_solar_outdoor FROM Pane_integrated_data WHERE PaneID = 3 AND angle = 0");
    EXPECT_NE(partSolar, 0.5);
    EXPECT_LE(std::fabs(partSolar - wholeSolar), c.uncoveredSolar);
    const double uv = Value("SELECT transmission_UV_outdoor FROM Pane_integrated_data WHERE PaneID = 3 AND angle = 0");
    EXPECT_EQ(uv == 0.5, !c.uvComputed) << uv;
  }
}

}  // namespace

}  // namespace qor::calc
