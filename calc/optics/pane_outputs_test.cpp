// The pane outputs on panes made in memory: the report, table and graph files with their viewer
// starts, and the angular boxes. A pane of refractive index 1 without absorption has closed-form
// values: it transmits everything at every angle but grazing incidence, where it reflects everything.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "format/number_format.h"

#include "optics/testing/optics_output_test_support.h"
#include "optics/pane_estimated.h"
#include "optics/pane_multi.h"
#include "optics/pane_single.h"
#include "optics/spectral_pane_film.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

using optics_test::Golden;
using optics_test::ReadText;
using optics_test::ScopedGrid;

using PaneOutputs = optics_test::OutputFolderTest;

// T 1 and R 0 on both sides in every band.
Data_record_int LosslessRecord(int angle = 0) {
  // Each band takes four numbers: reflectance outdoor and indoor, then transmittance outdoor and
  // indoor. The id 61 matches the PaneID that LosslessPane sets.
  return Data_record_int(nullptr, 61, angle, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1});
}

// The pane is handed a pointer to the caller's record, so each test declares the record before the
// pane and it is destroyed after it. Prepare comes last because it reads the records; it computes
// no other angles, so a test either calls Calculate or relies on the output doing so.
template <typename PaneType>
std::unique_ptr<PaneType> LosslessPane(Data_record_int& record) {
  auto pane = std::make_unique<PaneType>();
  pane->name = "Clear film";
  pane->PaneID = 61;
  pane->thickness = 6;
  pane->conduction = 1.05;
  pane->coatingcode = "none";
  pane->emission_IR_outdoor = 0.837;
  pane->emission_IR_indoor = 0.2;
  pane->Ra = 90;
  pane->Info = "lossless";
  pane->SetAngleRecords(std::vector<Data_record_int*>{&record});
  pane->Prepare();
  return pane;
}

// The whole file is compared with a stored text, so a change of any character in the layout fails
// here. The report must also start its viewer exactly once and show no box.
TEST_F(PaneOutputs, TheEstimatedPaneReportsItsSectionsThenTheEstimationNotice) {
  Data_record_int record = LosslessRecord();
  auto pane = LosslessPane<PaneEstimated>(record);
  pane->CreateReport(15);
  EXPECT_EQ(ReadText("report.tmp"), Golden("report_lossless_estimated_sections15.txt"));
  EXPECT_EQ(starts_->CommandLines(), std::vector<std::string>{"notepad.exe report.tmp"});
  EXPECT_TRUE(boxes_->Boxes().empty());
}

// Calculate is not called here, so the rows at 90 and 80 degrees show that the report computes the
// angles itself. They are the two ends of the closed form: all reflected at grazing incidence, all
// transmitted just before it.
TEST_F(PaneOutputs, ASingleLayerReportComputesTheAnglesItsSectionsShowAndHasNoNotice) {
  Data_record_int record = LosslessRecord();
  auto pane = LosslessPane<PaneSingle>(record);
  pane->CreateReport(5);
  const std::string report = ReadText("report.tmp");
  EXPECT_NE(report.find("angle T_tot R_tot T_vis R_vis  T_uv  R_uv\n   90 0.000 1.000 0.000 1.000 0.000 1.000 \n"
                        "   80 1.000 0.000 1.000 0.000 1.000 0.000 \n"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("estimated"), std::string::npos);
  // The body alone, as a layer's paragraph embeds it.
  std::ostringstream body;
  // The 2 is the number of curves a single-layer pane passes to its report. The heading must be
  // followed directly by this body, with nothing in between.
  pane->Report(1, 2, body);
  EXPECT_TRUE(report.starts_with("--- Report pane : Clear film --- \n\n" + body.str()));
}

TEST_F(PaneOutputs, TheTableComputesItsBandsAndStartsTheViewerOnlyWhenItWasWritten) {
  Data_record_int record = LosslessRecord();
  auto pane = LosslessPane<PaneEstimated>(record);
  pane->CreateTable(1, 0);
  const std::string table = ReadText("qortable.tmp");
  // Three curves per band put the transmittance first and the two reflectances after it, so the
  // fourth number, 1.000, is already the transmittance of the next band.
  EXPECT_NE(table.find("\n   80 1.000 0.000 0.000 1.000"), std::string::npos);
  EXPECT_EQ(starts_->CommandLines(), std::vector<std::string>{"notepad.exe qortable.tmp"});

  // Without a record at 0 degrees there are no angular data: the refusal, no viewer, and the table
  // before it stays.
  Data_record_int oblique = LosslessRecord(30);
  auto noAngles = LosslessPane<PaneSingle>(oblique);
  noAngles->CreateTable(1, 0);
  // Comparing with the text read earlier shows that the refused call did not even empty the file.
  // The one command line counted below is still that of the first table.
  EXPECT_EQ(ReadText("qortable.tmp"), table);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].text, "Sorry, Angular properties can not be computed for this object");
  EXPECT_EQ(starts_->CommandLines().size(), 1u);
}

TEST_F(PaneOutputs, TheGraphComputesTheAnglesAndStartsThePlotProgram) {
  Data_record_int record = LosslessRecord();
  auto pane = LosslessPane<PaneSingle>(record);
  pane->CreateGraph(1, 0);
  const std::string graph = ReadText("qorplot.tmp");
  // Six curves are transmittance and reflectance for each of three bands, and ten points are the
  // angles 0 to 90 in steps of 10. The rows run from 90 degrees downwards.
  EXPECT_TRUE(graph.starts_with("ncurves= 6\nnpoints= 10\nAngular properties \n")) << graph;
  EXPECT_NE(graph.find("legpos= 16 16 \n90 0.0000 1.0000 0.0000 1.0000 0.0000 1.0000 \n"
                       "80 1.0000 0.0000 1.0000 0.0000 1.0000 0.0000 \n"),
            std::string::npos)
      << graph;
  EXPECT_EQ(starts_->CommandLines(), std::vector<std::string>{"qorplot.exe "});
}

// The file names are relative, so the checks hold only if the working folder has no such files
// when the test begins.
TEST_F(PaneOutputs, TheFilmPaneHasNeitherTableNorGraph) {
  Data_record_int record = LosslessRecord();
  auto film = LosslessPane<SpectralPaneFilm>(record);
  film->CreateTable(0, 1);
  film->CreateGraph(0, 1);
  EXPECT_FALSE(std::filesystem::exists("qortable.tmp"));
  EXPECT_FALSE(std::filesystem::exists("qorplot.tmp"));
  EXPECT_TRUE(starts_->CommandLines().empty());
}

TEST_F(PaneOutputs, TheAngularBoxShowsTheSlabConstantsAndEveryColumnAsTheSetHoldsIt) {
  for (int angles : {10, 19}) {
    SCOPED_TRACE(angles);
    // The grid has to be in place before the pane is made, because Prepare lays out the columns
    // for it.
    ScopedGrid grid(angles);
    boxes_->Clear();
    Data_record_int record = LosslessRecord();
    auto pane = LosslessPane<PaneSingle>(record);
    pane->Calculate(1, 0);
    // Set after Calculate, which could otherwise overwrite it, and in column 1 only, so a single
    // number of the 0 degree line changes.
    pane->SetRoutSol(1, 1.5);  // beyond 1: shown as -1
    pane->ShowAngular(0, 0);
    ASSERT_EQ(boxes_->Boxes().size(), 1u);
    const qor::ui::Box box = boxes_->Boxes()[0];
    EXPECT_EQ(box.caption, "Angular properties Pane");
    EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
    // Index 1 and no absorption from T 1, R 0.
    EXPECT_EQ(pane->GetRefractiveIndexVis(), 1);
    EXPECT_NEAR(pane->GetAbsorptionCoefficientVis(), 0, 1e-12);
    // The absorption coefficients are printed from the pane's own values, since a tiny rounding
    // error below zero would show as -0.00000 and not match a literal 0. The box then has one line
    // for these constants, one per grid angle and the diff line: 12 lines for 10 angles, 21 for
    // 19.
    std::string expected = qor::fmt::Format("%10.5f %10.5f   %10.5f %10.5f   %10.5f %10.5f\n", 1.0,
                                            pane->GetAbsorptionCoefficientSol(), 1.0, pane->GetAbsorptionCoefficientUV(),
                                            1.0, pane->GetAbsorptionCoefficientVis());
    expected += "  0.0   -1.000  0.000  1.000    0.000  0.000  1.000    0.000  0.000  1.000\n";
    for (int a = 10; a <= 80; a += 10)
      expected += qor::fmt::Format("%5.1f    0.000  0.000  1.000    0.000  0.000  1.000    0.000  0.000  1.000\n",
                                   static_cast<double>(a));
    expected += " 90.0    1.000  1.000  0.000    1.000  1.000  0.000    1.000  1.000  0.000\n";
    // The test on angles is part of the loop condition, so the 10-angle grid adds no negative
    // lines.
    for (int a = -10; a >= -80 && angles == 19; a -= 10)
      expected += qor::fmt::Format("%5.1f    0.000  0.000  1.000    0.000  0.000  1.000    0.000  0.000  1.000\n",
                                   static_cast<double>(a));
    if (angles == 19) expected += "-90.0    1.000  1.000  0.000    1.000  1.000  0.000    1.000  1.000  0.000\n";
    expected += " diff    0.000  0.000  1.000    0.000  0.000  1.000    0.000  0.000  1.000\n";
    EXPECT_EQ(box.text, expected);
  }
}

// One record is not enough for angular data, so Prepare makes a single column and stores the 45
// degree values in it. The diff line shows that column. The sides box has lines for grid angles
// only, so its text is empty, yet the box still appears.
TEST_F(PaneOutputs, TheAngularBoxOfAOneColumnSetIsTheDiffLine) {
  Data_record_int oblique = LosslessRecord(45);  // not one of the measured angles 0, 30 and 60
  auto pane = LosslessPane<PaneMulti>(oblique);
  ASSERT_EQ(pane->NumColumns(), 1);
  pane->ShowAngular(0, 0);
  pane->ShowAngularSides(0, 0);
  ASSERT_EQ(boxes_->Boxes().size(), 2u);
  EXPECT_EQ(boxes_->Boxes()[0].text,
            " diff    0.000  0.000  1.000    0.000  0.000  1.000    0.000  0.000  1.000\n");
  EXPECT_EQ(boxes_->Boxes()[1].text, "");
  EXPECT_EQ(boxes_->Boxes()[1].caption, "Angular properties Pane");
}

// Each band shows four numbers, reflectance outdoor and indoor and then the transmittance twice,
// as this pane has the same one for both directions.
TEST_F(PaneOutputs, TheSidesBoxShowsBothTransmittancesPerGridAngle) {
  Data_record_int record = LosslessRecord();
  auto pane = LosslessPane<PaneEstimated>(record);
  pane->Calculate(1, 0);
  pane->ShowAngularSides(0, 0);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  const std::string text = boxes_->Boxes()[0].text;
  EXPECT_TRUE(text.starts_with("  0.0     0.00  0.00  1.00  1.00    0.00  0.00  1.00  1.00    0.00  0.00  1.00  1.00\n"))
      << text;
  EXPECT_TRUE(text.ends_with(" 90.0     1.00  1.00  0.00  0.00    1.00  1.00  0.00  0.00    1.00  1.00  0.00  0.00\n"))
      << text;
  // Ten lines are one per angle from 0 to 90, so this box has neither a constants line nor a diff
  // line. The count depends on the 10-angle grid being in force, as the test sets none itself.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
}

}  // namespace

}  // namespace qor::calc
