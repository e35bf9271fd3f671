#include "plot_view.h"

#include <gtest/gtest.h>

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

TEST(PlotView, PlacesTheLegendAsTheFileAsks) {
  test::EnsureApplication();
  PlotView lowerLeft(CrossingCurves({0, 0}));
  PlotView upperRight(CrossingCurves({20, 20}));
  const QSize size(800, 600);
  Grab(lowerLeft, size);
  Grab(upperRight, size);
  const QRectF a = lowerLeft.LegendRect();
  const QRectF b = upperRight.LegendRect();
  EXPECT_LT(a.center().x(), size.width() / 3.0);
  EXPECT_GT(a.center().y(), size.height() * 2 / 3.0);
  EXPECT_GT(b.center().x(), size.width() * 2 / 3.0);
  EXPECT_LT(b.center().y(), size.height() / 3.0);
  EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(a));
  EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(b));
}

TEST(PlotView, OnePointAndFlatCurvesStillGiveAPicture) {
  test::EnsureApplication();
  PlotData data = CrossingCurves({18, 10});
  data.x = {0};
  data.curves = {{0.5}, {0.5}};
  const QImage image = RenderPlot(data, QSize(400, 300));
  EXPECT_EQ(image.size(), QSize(400, 300));
  EXPECT_GT(test::DistinctColours(image), 2u);
}

}  // namespace
}  // namespace qor::plot
