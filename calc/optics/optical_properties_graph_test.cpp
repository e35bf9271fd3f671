/*
 * Checks what CreateGraph writes to qorplot.tmp, when it starts the plot program and which box a
 * refusal shows. The fixture supplies a folder for the file and recorders for program starts and
 * message boxes, so no real program runs. Successful graphs are compared with golden files on
 * grids of 10 and 19 angles. The other tests put a file there first, or make the start fail, to
 * see what survives.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "optics/optical_properties.h"
#include "optics/testing/optics_output_test_support.h"
#include "process/launcher.h"
#include "data/testing/spectra_folder.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

using optics_test::FillTracedValues;
using optics_test::Golden;
using optics_test::ReadText;
using optics_test::ScopedGrid;

using CreateGraph = optics_test::OutputFolderTest;

TEST_F(CreateGraph, WritesEachGraphKindAsTheGoldenFileShowsAndStartsThePlotProgram) {
  struct Case {
    int angular, spectral, curves, angles;
    bool visual;  // visual angular data as well as solar and UV
    const char* golden;
  };
  const Case cases[] = {
      {1, 1, 3, 10, false, "graph_angular_spectral_c3_g10.txt"},
      {1, 1, 2, 19, false, "graph_angular_spectral_c2_g19.txt"},
      {1, 0, 2, 19, false, "graph_angular_c2_g19.txt"},
      {1, 0, 3, 10, true, "graph_angular_c3_g10.txt"},
      {0, 1, 2, 10, false, "graph_spectral_c2.txt"},
      {0, 1, 3, 19, false, "graph_spectral_c3.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // The grid has to be in force before the set is filled and while the graph is made, since
    // CreateGraph takes its angles from the shared context.
    ScopedGrid grid(c.angles);
    OpticalProperties set;
    // One column more than there are angles, for the diffuse values; without it the angular graphs
    // would be refused.
    FillTracedValues(set, c.angles + 1);
    set.SolAngularSpectral = 1;
    set.SolAngular = set.UvAngular = 1;
    set.VisAngular = c.visual;
    set.CreateGraph(c.angular, c.spectral, c.curves);
    EXPECT_EQ(ReadText("qorplot.tmp"), Golden(c.golden));
  }
  // One start for each case, in parentheses to get six equal strings; braces would ask for a list
  // of elements.
  EXPECT_EQ(starts_->CommandLines(), std::vector<std::string>(std::size(cases), "qorplot.exe "));
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(CreateGraph, ARefusedGraphSaysWhyLeavesTheEarlierFileAndStartsNothing) {
  struct Refusal {
    int angular, spectral;
    const char* box;
  };
  const Refusal refusals[] = {
      {1, 1, "Sorry, Angular Spectral properties can not be computed for this object"},
      {1, 0, "Sorry, Angular properties can not be computed for this object"},
      {0, 1, "Sorry, Spectral properties can not be computed for this object"},
      {0, 0, "Sorry, no graph for angular 0 and spectral 0: a graph shows angular properties (1, 0), spectral "
             "properties (0, 1) or both (1, 1)"},
  };
  OpticalProperties empty;
  // One column and no spectral rows: every kind of graph lacks its data, so each of the first
  // three requests reaches its own refusal.
  empty.Init(1, 0, 0, 0);
  folder_.Write("qorplot.tmp", "graph of an earlier request\n");
  for (const Refusal& r : refusals) {
    boxes_->Clear();
    empty.CreateGraph(r.angular, r.spectral, 2);
    // The earlier text must survive each refusal, which shows that the file is not emptied before
    // the graph is known to exist.
    EXPECT_EQ(ReadText("qorplot.tmp"), "graph of an earlier request\n");
    const auto boxes = boxes_->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, r.box);
    EXPECT_EQ(boxes[0].caption, "Message");
    EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONINFORMATION);
  }
  EXPECT_TRUE(starts_->CommandLines().empty());
}

TEST_F(CreateGraph, OtherCurvesTouchNoFile) {
  folder_.Write("qorplot.tmp", "kept\n");
  OpticalProperties set;
  FillTracedValues(set, 11);
  // Curves 4 returns before WriteOutput is called, so neither the file nor the launcher is
  // touched.
  set.CreateGraph(0, 1, 4);
  EXPECT_EQ(ReadText("qorplot.tmp"), "kept\n");
  EXPECT_TRUE(starts_->CommandLines().empty());
}

TEST_F(CreateGraph, AMissingPlotProgramShowsCannotExecuteAndKeepsTheFile) {
  // The start is made to fail after the file has been written; the complete graph must remain
  // beside the warning.
  starts_->SetResult(false);
  OpticalProperties set;
  FillTracedValues(set, 11);
  set.CreateGraph(0, 1, 2);
  EXPECT_EQ(ReadText("qorplot.tmp"), Golden("graph_spectral_c2.txt"));
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].text, "Cannot execute qorplot.exe ");
  EXPECT_EQ(boxes_->Boxes()[0].caption, "Warning");
}

TEST_F(CreateGraph, WritesFourDecimalsWhereTheTableWritesThreeInSevenCharacters) {
  OpticalProperties set;
  set.Init(1, 56, 0, 0);
  // Row 56 is the last solar wavelength, 2500 nm. Its 0.81234 appears as 0.812 in the table and as
  // 0.8123 in the graph, so the two precisions cannot be confused.
  set.SetToutSolSpectral(1, 56, 0.81234);
  set.SetRoutSolSpectral(1, 56, 0.0815);
  std::ostringstream table;
  ASSERT_EQ(set.CreateTable(0, 1, 2, table), 1);
  EXPECT_NE(table.str().find("\n 2500.0  0.812  0.082\n"), std::string::npos) << table.str();
  set.CreateGraph(0, 1, 2);
  const std::string graph = ReadText("qorplot.tmp");
  EXPECT_NE(graph.find("\n2500.0000 0.8123 0.0815 \n"), std::string::npos) << graph;
}

}  // namespace

}  // namespace qor::calc
