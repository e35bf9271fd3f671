/*
 * Checks value axes against tables of data ranges with the ends, step and label format expected of
 * them. Both parameterised suites hand their cases to ExpectScale, which compares the numbers and
 * then tests rules that hold whatever the table says. A last test covers values too large to plot
 * and NaN.
 */
#include "axis_scale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "plot_file.h"

namespace qor::plot {
namespace {

struct ScaleCase {
  const char* name;
  double low, high;
  double min, max, step;
  const char* labelFormat;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of its raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

// These become part of the test names, so they must be unique within a suite and hold only
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; }

void ExpectScale(const AxisScale& scale, const ScaleCase& c) {
  // Relative to the larger end, so that an expected end of 0 gets a tolerance too: for 0 to 90
  // both ends may be off by 9e-8.
  const double tolerance = 1e-9 * std::max({std::fabs(c.min), std::fabs(c.max), 1e-300});
  EXPECT_NEAR(scale.min, c.min, tolerance);
  EXPECT_NEAR(scale.max, c.max, tolerance);
  EXPECT_NEAR(scale.step, c.step, 1e-9 * c.step);
  EXPECT_EQ(scale.labelFormat, c.labelFormat);
  // Always a finite, ordered axis with at most ten intervals that holds the data.
  EXPECT_TRUE(std::isfinite(scale.min) && std::isfinite(scale.max));
  EXPECT_LT(scale.min, scale.max);
  EXPECT_LE((scale.max - scale.min) / scale.step, 10 + 1e-6);
  // No tolerance here: an end that rounding puts just inside the data fails.
  EXPECT_LE(scale.min, std::min(c.low, c.high));
  EXPECT_GE(scale.max, std::max(c.low, c.high));
}

class NiceScaleOf : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NiceScaleOf, HoldsTheDataBetweenRoundTicks) { ExpectScale(NiceScale(GetParam().low, GetParam().high), GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, NiceScaleOf,
    ::testing::Values(ScaleCase{"Reflectances", 0.0, 0.92, 0.0, 1.0, 0.1, "%.1f"},
                      ScaleCase{"ExactlyOnTicks", 0.0, 0.9, 0.0, 0.9, 0.1, "%.1f"},
                      ScaleCase{"Angles", 0, 90, 0, 90, 10, "%.0f"},
                      ScaleCase{"MirroredAngles", -90, 90, -100, 100, 20, "%.0f"},
                      ScaleCase{"SolarWavelengths", 300, 2500, 0, 2500, 500, "%.0f"},
                      ScaleCase{"NarrowBand", 0.801, 0.8123, 0.8, 0.814, 0.002, "%.3f"},
                      ScaleCase{"Reversed", 90, 0, 0, 90, 10, "%.0f"},
                      ScaleCase{"FlatAtZero", 0, 0, -0.1, 0.1, 0.02, "%.2f"},
                      ScaleCase{"FlatAtFive", 5, 5, 4.5, 5.5, 0.1, "%.1f"},
                      // One denormal wide: too narrow to label, so flat at zero.
                      ScaleCase{"OneDenormalWide", 0, 5e-324, -0.1, 0.1, 0.02, "%.2f"},
                      ScaleCase{"CloserThanADoubleTellsApart", 1, 1 + 1e-12, 0.9, 1.1, 0.02, "%.2f"},
                      ScaleCase{"Tiny", 1e-30, 5e-30, 1e-30, 5e-30, 5e-31, "%.2g"},
                      ScaleCase{"Huge", 0, 3e9, 0, 3e9, 5e8, "%.2g"},
                      ScaleCase{"LargestPlotted", -kLargestPlotValue, kLargestPlotValue, -1e300, 1e300, 2e299, "%.2g"}),
    CaseName);

class SpanScaleOf : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SpanScaleOf, EndsAtTheDataWithRoundTicksBetween) {
  ExpectScale(SpanScale(GetParam().low, GetParam().high), GetParam());
}

// OnePoint is widened by a tenth of 2500 either way, and the resulting span of 500 is cut into ten
// steps of 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpanScaleOf,
    ::testing::Values(ScaleCase{"SolarWavelengths", 300, 2500, 300, 2500, 500, "%.0f"},
                      ScaleCase{"Angles", 90, 0, 0, 90, 10, "%.0f"},
                      ScaleCase{"MirroredAngles", -90, 90, -90, 90, 20, "%.0f"},
                      ScaleCase{"OnePoint", 2500, 2500, 2250, 2750, 50, "%.0f"},
                      ScaleCase{"OneDenormalWide", 0, 5e-324, -0.1, 0.1, 0.02, "%.2f"}),
    CaseName);

// Values a plot does not show (the graph file refuses them) still give a finite axis.
TEST(AxisScale, ValuesBeyondThePlotGiveAFiniteAxis) {
  // Unclamped, the span of the first pair would overflow to infinity. NaN counts as 0, so the last
  // pair becomes the flat range at zero, -0.1 to 0.1.
  for (const auto& [low, high] : {std::pair{-DBL_MAX, DBL_MAX}, {0.0, DBL_MAX}, {-DBL_MAX, -DBL_MAX}, {0.0, NAN}}) {
    for (const AxisScale& scale : {NiceScale(low, high), SpanScale(low, high)}) {
      EXPECT_TRUE(std::isfinite(scale.min) && std::isfinite(scale.max) && std::isfinite(scale.step)) << low << " " << high;
      EXPECT_LT(scale.min, scale.max);
    }
  }
}

}  // namespace
}  // namespace qor::plot
