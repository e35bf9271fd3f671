#include "plot_view.h"

#include <QChart>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <cmath>

#include "curve_style.h"
#include "png_export.h"
#include "test_support.h"

namespace qor::plot {
namespace {

// Two crossing curves over the whole x range, legend as the file asks.
PlotData CrossingCurves(LegendPosition legend) {
  PlotData data;
  data.title = "Spectral Properties";
  data.xLabel = "Wavelength [nm]";
  data.yLabel = "Transmittance / Reflectance";
  data.curveLabels = {"Transmittance", "Reflectance"};
  data.legendPosition = legend;
  data.x = {300, 800, 1300, 1800, 2500};
  data.curves = {{0.1, 0.3, 0.5, 0.7, 0.9}, {0.9, 0.7, 0.5, 0.3, 0.1}};
  return data;
}

QImage Grab(PlotView& view, const QSize& size) {
  view.resize(size);
  return view.grab().toImage();
}

TEST(PlotView, DrawsEveryCurveOutsideTheLegend) {
  test::EnsureApplication();
  PlotView view(CrossingCurves({18, 10}));
  const QImage image = Grab(view, QSize(640, 480));
  ASSERT_EQ(image.size(), QSize(640, 480));
  const QRect legend = view.LegendRect().toAlignedRect();
  for (std::size_t c = 0; c < 2; ++c)
    EXPECT_GT(test::CountPixelsNear(image, CurvePen(c).color(), legend), 300) << "curve " << c;
}

TEST(PlotView, PutsTheLegendBesideThePlotAreaAtTheHeightTheFileAsks) {
  test::EnsureApplication();
  for (const QSize size : {QSize(1000, 700), QSize(560, 380)}) {
    PlotView low(CrossingCurves({18, 0}));
    PlotView high(CrossingCurves({18, 20}));
    Grab(low, size);
    Grab(high, size);
    for (const PlotView* view : {&low, &high}) {
      const QRectF legend = view->LegendRect(), plot = view->PlotArea();
      EXPECT_FALSE(legend.intersects(plot)) << size.width();
      EXPECT_GT(legend.left(), plot.right());
      EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(legend)) << size.width();
      EXPECT_GT(plot.width(), size.width() / 2.0);  // the legend takes the smaller part
    }
    EXPECT_GT(low.LegendRect().center().y(), high.LegendRect().center().y());
  }
}

TEST(PlotView, TheXAxisSpansTheDataAndTheValueAxisHoldsZeroToOne) {
  test::EnsureApplication();
  PlotView view(CrossingCurves({18, 10}));
  Grab(view, QSize(640, 480));
  EXPECT_EQ(view.XAxis()->min(), 300);
  EXPECT_EQ(view.XAxis()->max(), 2500);
  EXPECT_EQ(view.XAxis()->tickInterval(), 500);
  EXPECT_EQ(view.YAxis()->min(), 0);
  EXPECT_EQ(view.YAxis()->max(), 1);

  PlotData above = CrossingCurves({18, 10});
  above.curves[0][2] = 1.37;  // beyond 1, the value axis grows to hold it
  PlotView grown(above);
  EXPECT_EQ(grown.YAxis()->min(), 0);
  EXPECT_NEAR(grown.YAxis()->max(), 1.4, 1e-12);
}

// Ranges of no width, one denormal wide, or up to the largest value a plot shows: finite axes.
TEST(PlotView, DegenerateAndExtremeRangesGetFiniteAxes) {
  test::EnsureApplication();
  const std::vector<std::pair<std::vector<double>, std::vector<double>>> cases = {
      {{0}, {0.5}},                                   // one point
      {{0, 5e-324}, {0, 5e-324}},                     // one denormal wide
      {{-1e300, 1e300}, {-1e300, 1e300}},             // the largest values a plot shows
      {{1e300, 1e300}, {1e300, 1e300}}};
  for (const auto& [x, values] : cases) {
    PlotData data = CrossingCurves({18, 10});
    data.curveLabels = {"a"};
    data.x = x;
    data.curves = {values};
    PlotView view(data);
    const QImage image = Grab(view, QSize(400, 300));
    for (const auto& [axis, shown] : {std::pair{view.XAxis(), x}, {view.YAxis(), values}}) {
      EXPECT_TRUE(std::isfinite(axis->min()) && std::isfinite(axis->max())) << x.back();
      EXPECT_LT(axis->min(), axis->max()) << x.back();
      EXPECT_LE(axis->min(), *std::min_element(shown.begin(), shown.end())) << x.back();
      EXPECT_GE(axis->max(), *std::max_element(shown.begin(), shown.end())) << x.back();
    }
    EXPECT_GT(test::DistinctColours(image), 2u);
  }
}

// Qt Charts fits a title to its room in time that grows with the square of its length: a title or
// label of 100 kB took more than a minute. Shown cut, it draws at once.
TEST(PlotView, LongTextsAreShownCut) {
  test::EnsureApplication();
  PlotData data = CrossingCurves({18, 10});
  data.title = std::string(100'000, 'T');
  data.xLabel = std::string(100'000, 'x');
  data.yLabel = std::string(100'000, 'y');
  data.curveLabels[0] = std::string(100'000, 'c');
  PlotView view(data);
  const QImage image = Grab(view, QSize(640, 480));
  EXPECT_LT(view.chart()->title().size(), 400);
  EXPECT_LT(view.XAxis()->titleText().size(), 400);
  EXPECT_LT(view.windowTitle().size(), 420);
  EXPECT_GT(view.PlotArea().width(), 640 / 2);  // the long legend label leaves room for the curves
  EXPECT_GT(test::CountPixelsNear(image, CurvePen(1).color(), view.LegendRect().toAlignedRect()), 300);
}

}  // namespace
}  // namespace qor::plot
