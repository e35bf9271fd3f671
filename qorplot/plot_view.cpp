#include "plot_view.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

#include "axis_scale.h"
#include "curve_style.h"
#include "plot_legend.h"

namespace qor::plot {
namespace {

// Curves with no more points than this show a marker at each point (a single point shows nothing else).
constexpr std::size_t kMarkedPointCount = 20;

QValueAxis* MakeAxis(const std::string& title, double low, double high) {
  const AxisScale scale = NiceScale(low, high);
  auto* axis = new QValueAxis;
  axis->setTitleText(QString::fromStdString(title));
  axis->setRange(scale.min, scale.max);
  axis->setTickCount(scale.tickCount);
  axis->setMinorTickCount(1);
  axis->setLabelFormat(QString("%.%1f").arg(scale.decimals));
  axis->setGridLineVisible(true);
  axis->setMinorGridLineVisible(true);
  return axis;
}

std::pair<double, double> RangeOfCurves(const std::vector<std::vector<double>>& curves) {
  double low = curves.front().front();
  double high = low;
  for (const auto& curve : curves) {
    const auto [min, max] = std::minmax_element(curve.begin(), curve.end());
    low = std::min(low, *min);
    high = std::max(high, *max);
  }
  return {low, high};
}

}  // namespace

PlotView::PlotView(const PlotData& data, QWidget* parent)
    : QChartView(parent), legendPosition_(data.legendPosition) {
  auto* chart = new QChart;
  setChart(chart);  // the view owns the chart and with it the series, axes and legend
  setRenderHint(QPainter::Antialiasing);
  setWindowTitle(data.title.empty() ? QString("qorplot") : "qorplot - " + QString::fromStdString(data.title));

  chart->setTitle(QString::fromStdString(data.title));
  QFont titleFont = chart->titleFont();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
  chart->setTitleFont(titleFont);
  chart->legend()->hide();
  chart->setBackgroundRoundness(0);
  chart->layout()->setContentsMargins(0, 0, 0, 0);

  const auto [xMin, xMax] = std::minmax_element(data.x.begin(), data.x.end());
  const auto [yMin, yMax] = RangeOfCurves(data.curves);
  QValueAxis* xAxis = MakeAxis(data.xLabel, *xMin, *xMax);
  QValueAxis* yAxis = MakeAxis(data.yLabel, yMin, yMax);
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);

  std::vector<PlotLegend::Entry> entries;
  for (std::size_t c = 0; c < data.curves.size(); ++c) {
    auto* series = new QLineSeries;
    series->setName(QString::fromStdString(data.curveLabels[c]));
    for (std::size_t p = 0; p < data.x.size(); ++p) series->append(data.x[p], data.curves[c][p]);
    chart->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
    // After addSeries, which would otherwise give the series the theme's pen.
    series->setPen(CurvePen(c));
    series->setPointsVisible(data.x.size() <= kMarkedPointCount);
    entries.push_back({series->name(), series->pen()});
  }

  legend_ = new PlotLegend(std::move(entries), chart);
  legend_->setZValue(1000);  // above the curves
  connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& plotArea) { PlaceLegendIn(plotArea); });
  PlaceLegendIn(chart->plotArea());
}

void PlotView::PlaceLegendIn(const QRectF& plotArea) {
  legend_->Arrange(plotArea.height());
  legend_->setPos(PlaceLegend(plotArea, legend_->Size(), legendPosition_).topLeft());
}

QRectF PlotView::LegendRect() const {
  return mapFromScene(legend_->mapRectToScene(legend_->boundingRect())).boundingRect();
}

}  // namespace qor::plot
