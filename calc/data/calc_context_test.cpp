/*
 * Checks the calculation context through its public calls: the angle grid, the settings flags, the
 * band tables and the reading of the spectra. The tests build contexts of their own and set them
 * up with Build, StoreRow or Read, so their state does not reach each other. The last test alone
 * looks at the shared calcContext and expects empty spectra there, which holds only while nothing
 * earlier in the process has called Read on it.
 */
#include "data/calc_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "data/library_state.h"
#include "data/testing/spectra_folder.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

TEST(AngleGrid, FindAngleAndMirrorIndexOnBothGrids) {
  CalcContext grid;  // a context of its own: the library's grid stays untouched
  struct FindCase {
    double angle;
    int on10, on19;
  };
  // 10.0000005 lies within 1e-6 of 10 and finds index 2, while 10.000001 lies on the strict bound
  // and finds nothing. The negative angles are found on the 19-angle grid only.
  const FindCase cases[] = {{10.0000005, 2, 2}, {-10, 0, 11}, {5, 0, 0}, {0, 1, 1}, {90, 10, 10},
                            {-90, 0, 19},       {10.000001, 0, 0}};
  EXPECT_EQ(grid.Count(), 10);
  for (const FindCase& c : cases) EXPECT_EQ(grid.Find(c.angle), c.on10) << c.angle;
  EXPECT_EQ(grid.Angle(10), 90);
  EXPECT_EQ(grid.Angle(11), 0);  // the element after the last angle

  grid.Build(3);  // unknown type: nothing changes
  EXPECT_EQ(grid.Count(), 10);
  grid.Build(2);
  EXPECT_EQ(grid.Count(), 19);
  for (const FindCase& c : cases) EXPECT_EQ(grid.Find(c.angle), c.on19) << c.angle;
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(grid.Angle(i), i <= 10 ? 10 * (i - 1) : -10 * (i - 10)) << i;
  EXPECT_EQ(grid.Angle(20), 0);

  const int mirrored[] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(AngleGrid::MirrorIndex(i), mirrored[i - 1]);
}

TEST(AngleGridDeathTest, IndexBeyondTheGridIsFatal) {
  CalcContext grid;
  // Index 12 is the first one refused on the 10-angle grid, as 11 still reads the extra 0. The
  // fatal error ends the process with code 3, so each call runs in a child process.
  EXPECT_EXIT(grid.Angle(12), ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT(grid.Angle(0), ::testing::ExitedWithCode(3), "");
}

TEST(SettingsTable, ModesAndAirMassFollowTheFirstFlagSet) {
  struct Case {
    SettingsRow row;
    int calcMode;
    double airMass;
    double firstSolarWeight;  // weighting A starts with 5, weighting B with 6
  };
  // Several flags are set at once to pin their precedence: OnlyCen before AllOptions, airmass1
  // before airmass15, airmass15 before airmass2. Values such as -1 and 5 show that any non-zero
  // flag counts as set. The solar weighting follows airmass1 alone, so airmass15 still gives 6e-4.
  const Case cases[] = {
      {{}, 0, 0, 6e-4},
      {{.OnlyCen = 1, .AllOptions = 1}, 1, 0, 6e-4},
      {{.PreverablyCen = -1, .AllOptions = 1}, 2, 0, 6e-4},
      {{.AllOptions = 5}, 3, 0, 6e-4},
      {{.airmass1 = 1, .airmass15 = 1}, 0, 1, 5e-4},
      {{.airmass15 = 1}, 0, 15, 6e-4},
      {{.airmass15 = 1, .airmass2 = 1}, 0, 15, 6e-4},
      {{.airmass2 = 1}, 0, 2, 6e-4},
  };
  CalcContext context;
  EXPECT_FALSE(context.OnlyCen());
  for (const Case& c : cases) {
    context.StoreRow(c.row);
    EXPECT_EQ(context.CalcMode(), c.calcMode);
    EXPECT_EQ(context.AirMass(), c.airMass);
    EXPECT_EQ(context.OnlyCen(), c.row.OnlyCen != 0);
    EXPECT_DOUBLE_EQ(context.SolWeight(1), c.firstSolarWeight);
  }
  context.StoreRow({.CalculationMethod = 2, .NumberOfRays = 400});
  EXPECT_EQ(context.CalculationMethod(), 2);
  EXPECT_EQ(context.NumberOfRays(), 400);
}

double WeightSum(const CalcContext& context, double (CalcContext::*weight)(int) const, int count) {
  double sum = 0;
  for (int i = 1; i <= count; ++i) sum += (context.*weight)(i);
  return sum;
}

TEST(BandTables, WavelengthGridsAndWeightSums) {
  CalcContext context;
  ASSERT_EQ(context.NumSolWavelengths(), 56);
  ASSERT_EQ(context.NumVisWavelengths(), 41);
  ASSERT_EQ(context.NumUvWavelengths(), 20);

  // Solar grid: steps of 20 up to 800, of 50 up to 2100, of 100 up to 2500.
  double expected = 300;
  for (int i = 1; i <= 56; ++i) {
    EXPECT_EQ(context.SolWavelength(i), expected) << i;
    // The step depends on the wavelength just checked: 780 goes to 800, 800 to 850 and 2100 to
    // 2200. These whole numbers are exact in a double, so equality can be tested.
    expected += expected < 800 ? 20 : expected < 2100 ? 50 : 100;
  }
  for (int i = 1; i <= 41; ++i) EXPECT_EQ(context.VisWavelength(i), 370 + 10 * i);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(context.UvWavelength(i), 277.5 + 5 * i);

  context.StoreRow({.airmass1 = 1});
  // 1e-4 is one unit of kSolScale; the further 1e-12 leaves room for the rounding of the
  // additions.
  EXPECT_NEAR(WeightSum(context, &CalcContext::SolWeight, 56), 1.0, 1e-4 + 1e-12);
  context.StoreRow({});
  EXPECT_NEAR(WeightSum(context, &CalcContext::SolWeight, 56), 1.0, 1e-4 + 1e-12);
  // The whole-number weights add up to 999999, one short of a million, hence not 1.0.
  EXPECT_NEAR(WeightSum(context, &CalcContext::VisWeight, 41), 0.999999, 1e-12);
  EXPECT_NEAR(WeightSum(context, &CalcContext::UvWeight, 20), 1.0, 1e-12);

  for (auto weight : {&CalcContext::SolWeight, &CalcContext::VisWeight, &CalcContext::UvWeight}) {
    EXPECT_EQ((context.*weight)(0), 0);
    // 57 is past the longest table, the solar one of 56; 42 and 21 below are the first indices
    // past the two shorter ones.
    EXPECT_EQ((context.*weight)(57), 0);
  }
  EXPECT_EQ(context.VisWeight(42), 0);
  EXPECT_EQ(context.UvWeight(21), 0);
  EXPECT_EQ(context.SolWavelength(57), 0);
}

TEST(CalcContext, VisualWeightsAreD65TimesYBarOfTheSpectraFiles) {
  CalcContext context;
  ASSERT_EQ(context.Read(), 1);
  const StandardSpectra& colour = context.Spectra();
  double norm = 0;
  for (int i = 0; i < 41; ++i) norm += colour.D65()[i] * colour.YBar()[i];
  // The context counts from 1 and the spectra from 0, hence i - 1. Dividing by norm makes the
  // products add up to 1, comparable with the weights.
  for (int i = 1; i <= 41; ++i)
    EXPECT_NEAR(context.VisWeight(i), colour.D65()[i - 1] * colour.YBar()[i - 1] / norm, 3e-4) << i;
}

TEST(CalcContext, ReadFailsWhileASpectraFileIsMissingAndRecoversWhenItIsBack) {
  qor::ui::ScopedRecordingPresenter boxes;
  ScopedSpectraFolder folder;
  CalcContext context;
  context.StoreRow({.airmass1 = 1});
  EXPECT_EQ(context.Read(), 1);
  folder.Remove("x_lambda.dat");
  EXPECT_EQ(context.Read(), 0);
  EXPECT_EQ(context.AirMass(), 1);  // the settings survive a failed spectra read
  // A count of one also shows that the successful read before put up no box.
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "Cannot open file x_lambda.dat");
  folder.Write("x_lambda.dat", [] {
    std::string text;
    for (int i = 1; i <= 41; ++i) text += std::to_string(370 + 10 * i) + " 0.5\n";
    return text;
  }());
  EXPECT_EQ(context.Read(), 1);
}

TEST(LibraryState, LoadBuildsTheTenAngleContext) {
  EXPECT_EQ(calcContext.Count(), 10);
  EXPECT_EQ(calcContext.CalcMode(), 0);
  EXPECT_TRUE(calcContext.Spectra().D65().empty());
}

}  // namespace

}  // namespace qor::calc
