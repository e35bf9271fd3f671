/*
 * Checks the text, the result and the message boxes of CreateTable. TracedSet builds a set in
 * which some bands have data and others do not, and the golden files fix the complete text for
 * grids of 10 and 19 angles. The remaining tests cover refusals, where the lines already written
 * count as much as the box. The grid lives in the shared calculation context, so a set has to
 * match the grid in force when the table is made.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "optics/optical_properties.h"
#include "optics/testing/optics_output_test_support.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

using optics_test::FillTracedValues;
using optics_test::Golden;
using optics_test::ScopedGrid;

struct TableCase {
  int angular, spectral, curves, angles;
  const char* golden;
};

// Solar and visual angular-spectral data, solar and UV band values per angle, solar and visual spectra:
// every table shows a section that is there and one that is missing.
OpticalProperties TracedSet(int angles) {
  OpticalProperties set;
  // The additional column holds the diffuse values; angular output needs exactly the grid angles
  // and this one.
  FillTracedValues(set, angles + 1);
  set.SolAngularSpectral = set.VisAngularSpectral = 1;
  set.SolAngular = set.UvAngular = 1;
  return set;
}

TEST(CreateTable, WritesEachTableKindOnBothGridsAsTheGoldenFileShows) {
  const TableCase cases[] = {
      {1, 1, 2, 10, "angular_spectral_c2_g10.txt"}, {1, 1, 3, 10, "angular_spectral_c3_g10.txt"},
      {1, 1, 2, 19, "angular_spectral_c2_g19.txt"}, {1, 1, 3, 19, "angular_spectral_c3_g19.txt"},
      {1, 0, 2, 10, "angular_c2_g10.txt"},          {1, 0, 3, 10, "angular_c3_g10.txt"},
      {1, 0, 2, 19, "angular_c2_g19.txt"},          {1, 0, 3, 19, "angular_c3_g19.txt"},
      {0, 1, 2, 10, "spectral_c2.txt"},             {0, 1, 3, 19, "spectral_c3.txt"},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.golden);
    qor::ui::ScopedRecordingPresenter boxes;
    // Stays in force until the end of the pass, since CreateTable reads the number of angles and
    // their values from the context.
    ScopedGrid grid(c.angles);
    OpticalProperties set = TracedSet(c.angles);
    std::ostringstream out;
    EXPECT_EQ(set.CreateTable(c.angular, c.spectral, c.curves, out), 1);
    EXPECT_EQ(out.str(), Golden(c.golden));
    EXPECT_TRUE(boxes->Boxes().empty());
  }
}

TEST(CreateTable, RefusesWhatCannotBeTabulatedWithItsBoxAfterTheLinesWritten) {
  struct Refusal {
    int angular, spectral;
    const char* box;
    // For the two spectral kinds this is the UV line, because UV is the last band in display
    // order. The angular kind is refused before any band is visited, so only the opening line is
    // left.
    const char* lastLine;  // of what stays written
  };
  const Refusal refusals[] = {
      {1, 1, "Sorry, Angular Spectral properties can not be computed for this object",
       "solar spectral properties not sufficient in uv range to fit spectral values well !! \n\n"},
      {1, 0, "Sorry, Angular properties can not be computed for this object", "Interpolated wavelength values !!\n\n"},
      {0, 1, "Sorry, Spectral properties can not be computed for this object",
       "solar spectral properties not sufficient in Uv range to fit spectral values well !! \n\n"},
  };
  for (const Refusal& r : refusals) {
    // A new recorder for each request, so the count of one box is not mixed with boxes of the
    // request before.
    qor::ui::ScopedRecordingPresenter boxes;
    OpticalProperties empty;
    empty.Init(1, 0, 0, 0);
    std::ostringstream out;
    EXPECT_EQ(empty.CreateTable(r.angular, r.spectral, 3, out), 0);
    EXPECT_TRUE(out.str().ends_with(r.lastLine)) << out.str();
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_EQ(boxes->Boxes()[0].text, r.box);
    EXPECT_EQ(boxes->Boxes()[0].caption, "Message");
    EXPECT_EQ(boxes->Boxes()[0].style, MB_OK | MB_ICONINFORMATION);
  }
}

// A choice that selects no table says so.
TEST(CreateTable, WritesNothingForOtherCurvesAndNamesAChoiceOfNoTable) {
  qor::ui::ScopedRecordingPresenter boxes;
  OpticalProperties set = TracedSet(10);
  std::ostringstream wrongCurves, noChoice;
  // Curves 4 is turned away without a box and without output, even though the set has angular
  // data.
  EXPECT_EQ(set.CreateTable(1, 0, 4, wrongCurves), 0);
  EXPECT_EQ(wrongCurves.str(), "");
  EXPECT_TRUE(boxes->Boxes().empty());
  // Curves are valid here but no table is chosen, so the opening line is already written when the
  // box appears.
  EXPECT_EQ(set.CreateTable(0, 0, 2, noChoice), 0);
  EXPECT_EQ(noChoice.str(), "\n\nInterpolated wavelength values !!\n\n");
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "Sorry, no table for angular 0 and spectral 0: a table shows angular properties "
                                    "(1, 0), spectral properties (0, 1) or both (1, 1)");
  EXPECT_EQ(boxes->Boxes()[0].caption, "Message");
}

TEST(CreateTable, VisualAngularDataAloneGivesItsColumnsAndTheTwoMissingLines) {
  OpticalProperties set = TracedSet(10);
  // Only the visual flag remains. The set keeps its columns and values, which shows that the flags
  // alone choose the bands of the angular table.
  set.SolAngular = set.UvAngular = 0;
  set.VisAngular = 1;
  std::ostringstream out;
  ASSERT_EQ(set.CreateTable(1, 0, 2, out), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find("\nangle T_vis R_vis\n   90 0.302 0.502 \n"), std::string::npos) << text;
  // The solar line precedes the UV line, in display order, and both follow the diffuse line after
  // an empty line.
  EXPECT_NE(text.find(" diff 0.312 0.512 \n\nsolar properties not sufficient in solar range to calculate values ! \n"
                      "solar properties not sufficient in Uv range calculate values ! \n\n\n"),
            std::string::npos)
      << text;
}

TEST(CreateTable, AnAngularSetNotSizedForTheGridIsRefusedRatherThanReadOutsideItsColumns) {
  qor::ui::ScopedRecordingPresenter boxes;
  OpticalProperties set = TracedSet(10);
  // The set has 11 columns for 10 angles, but the grid now has 19 angles and would need 20. The
  // availability flags are still set, so only the column check can refuse.
  ScopedGrid larger(19);
  std::ostringstream out;
  EXPECT_EQ(set.CreateTable(1, 0, 3, out), 0);
  EXPECT_EQ(set.CreateTable(1, 1, 3, out), 0);
  ASSERT_EQ(boxes->Boxes().size(), 2u);
  EXPECT_EQ(boxes->Boxes()[1].text, "Sorry, Angular Spectral properties can not be computed for this object");
}

}  // namespace

}  // namespace qor::calc
