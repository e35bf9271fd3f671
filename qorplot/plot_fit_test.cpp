// The least size of a picture: there the title, the axis titles and every tick label are shown whole.

#include "plot_fit.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <algorithm>
#include <string>
#include <vector>

#include "plot_view.h"
#include "test_support.h"

namespace qor::plot {
namespace {

// The angular-spectral graph of a pane as the library writes it: 22 curves over the solar band.
PlotData AngularSpectralGraph() {
  PlotData data;
  data.title = "Angular Spectral Properties";
  data.xLabel = "Wavelength [nm]";
  data.yLabel = "Transmittance / Reflectance ";
  for (int angle = 90; angle >= 0; angle -= 10)
    for (const char* quantity : {"T", "R"}) data.curveLabels.push_back(quantity + std::to_string(angle));
  data.curveLabels.insert(data.curveLabels.end(), {"Tdiff", "Rdiff"});
  data.legendPosition = {18, 14};
  for (int i = 0; i < 56; ++i) data.x.push_back(300 + 40 * i);
  for (std::size_t c = 0; c < data.curveLabels.size(); ++c) {
    std::vector<double> curve;
    for (std::size_t i = 0; i < data.x.size(); ++i) curve.push_back(0.04 * static_cast<double>(c) + 0.001 * i);
    data.curves.push_back(curve);
  }
  return data;
}

// The texts a view shows, sorted.
std::vector<std::string> ShownTexts(const PlotView& view) {
  std::vector<std::string> texts;
  for (const QGraphicsItem* item : view.scene()->items())
    if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible())
      if (const QString shown = text->toPlainText(); !shown.isEmpty()) texts.push_back(shown.toStdString());
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Sizes at which such a graph was once drawn with its title cut to "Ang...", its labels "..." and no
// axis titles are refused; at the least size named the picture shows the title, the axis titles and
// every tick label, each whole, and nothing else; the legend lies within it.
TEST(PlotFit, AtTheLeastSizeTheTitlesAndEveryTickLabelAreWhole) {
  test::EnsureApplication();
  const PlotData data = AngularSpectralGraph();
  std::vector<std::string> expected = {"Angular Spectral Properties", "Wavelength [nm]", "Transmittance / Reflectance",
                                       "500", "1000", "1500", "2000", "2500"};
  for (int tenths = 0; tenths <= 10; ++tenths) expected.push_back(tenths == 10 ? "1.0" : "0." + std::to_string(tenths));
  std::sort(expected.begin(), expected.end());
  for (const QSize asked : {QSize(868, 150), QSize(179, 700), QSize(64, 64)}) {
    SCOPED_TRACE(asked.width() * 100000 + asked.height());
    PlotView view(data);
    LayOutAt(view, asked);
    EXPECT_NE(ShownTexts(view), expected);  // cut or left out

    const QSize least = LeastWholeSize(view, asked);
    ASSERT_FALSE(least.isEmpty());
    EXPECT_NE(least, asked);
    EXPECT_EQ(view.size(), least);
    EXPECT_EQ(ShownTexts(view), expected);
    EXPECT_TRUE(QRectF(view.rect()).contains(view.LegendRect()));
  }
}

}  // namespace
}  // namespace qor::plot
