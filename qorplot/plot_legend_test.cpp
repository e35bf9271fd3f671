/*
 * Checks where PlaceLegend puts a legend beside a plot area, and how PlotLegend breaks its entries
 * into columns and bounds its width. The placement cases are plain geometry from a parameter
 * table. The PlotLegend cases depend on fonts, so they call EnsureApplication first and compare
 * widths with each other instead of with fixed pixel counts.
 */
#include "plot_legend.h"

#include <gtest/gtest.h>

#include "curve_style.h"
#include "test_support.h"

namespace qor::plot {
namespace {

struct PlacementCase {
  const char* name;
  LegendPosition position;
  QSizeF legend;
  QPointF topLeft;
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class LegendPlacement : public ::testing::TestWithParam<PlacementCase> {};

// Plot area from (100, 50) to (500, 350): the legend goes 12 pixels right of it, at the height asked.
TEST_P(LegendPlacement, GoesBesideThePlotAreaAtTheHeightAsked) {
  const PlacementCase& c = GetParam();
  const QRectF plotArea(100, 50, 400, 300);
  const QRectF placed = PlaceLegend(plotArea, c.legend, c.position);
  EXPECT_EQ(placed.topLeft(), c.topLeft);
  EXPECT_EQ(placed.size(), c.legend);
  EXPECT_FALSE(placed.intersects(plotArea));  // hides no curve
  // The room must hold the gap, the legend and 12 pixels more: a legend 100 wide ends at 612, so
  // at least 124 is needed.
  EXPECT_LE(placed.right() + 12, plotArea.right() + LegendRoom(c.legend.width()));
}

// A legend 60 high has 300 - 60 = 240 pixels to move in, so y = 16 leaves a fifth of that above
// it: 50 + 48 = 98.
INSTANTIATE_TEST_SUITE_P(
    Cases, LegendPlacement,
    ::testing::Values(PlacementCase{"Bottom", {0, 0}, {100, 60}, {512, 290}},
                      PlacementCase{"Top", {20, 20}, {100, 60}, {512, 50}},
                      PlacementCase{"Middle", {10, 10}, {100, 60}, {512, 170}},
                      PlacementCase{"AngularGraph", {16, 16}, {100, 60}, {512, 98}},
                      PlacementCase{"BeyondTheEdges", {30, -5}, {100, 60}, {512, 290}},
                      PlacementCase{"TallerThanTheArea", {18, 14}, {500, 400}, {512, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<PlotLegend::Entry> Entries(int count) {
  std::vector<PlotLegend::Entry> entries;
  for (int i = 0; i < count; ++i) entries.push_back({QString("Ro%1").arg(i * 10), CurvePen(static_cast<std::size_t>(i))});
  return entries;
}

TEST(PlotLegend, ManyEntriesGoIntoColumnsThatFitTheHeight) {
  test::EnsureApplication();
  PlotLegend few(Entries(3), nullptr);
  PlotLegend many(Entries(60), nullptr);
  few.Arrange(300);
  many.Arrange(300);
  EXPECT_LT(few.Size().height(), 100);
  EXPECT_LE(many.Size().height(), 300);
  EXPECT_GT(many.Size().height(), 200);          // columns are filled, not one short row each
  EXPECT_GT(many.Size().width(), 2 * few.Size().width());

  many.Arrange(1);  // no room at all: one entry a column rather than none
  EXPECT_GT(many.Size().width(), 30 * few.Size().width());
}

TEST(PlotLegend, ALongLabelIsCutToTheLongestWidth) {
  test::EnsureApplication();
  PlotLegend legend({{QString(5000, 'W'), CurvePen(0)}}, nullptr);
  PlotLegend shortLabel({{"W", CurvePen(0)}}, nullptr);
  // Both legends have one entry with the same pen, so only the label can make them differ in
  // width.
  EXPECT_LE(legend.Size().width(), shortLabel.Size().width() + PlotLegend::kLongestLabel);
}

}  // namespace
}  // namespace qor::plot
