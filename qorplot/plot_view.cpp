/*
 * Builds the whole chart once in the constructor; after that only the legend is fitted to the
 * size. Qt Charts draws the title, axes and curves, while its own legend is hidden in favour of a
 * PlotLegend that is a child item of the chart. Each resize runs FitLegend, which arranges the
 * legend for the height of the plot area, reserves its width as the chart's right margin and
 * places it. The plotAreaChanged signal places it again whenever the layout moves the plot area.
 */
#include "plot_view.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

#include "axis_scale.h"
#include "curve_style.h"
#include "plot_legend.h"
#include "plot_text.h"

namespace qor::plot {
namespace {

// Curves with no more points than this show a marker at each point (a single point shows nothing else).
constexpr std::size_t kMarkedPointCount = 20;

QValueAxis* MakeAxis(const QString& title, const AxisScale& scale) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setRange(scale.min, scale.max);
  axis->setTickType(QValueAxis::TicksDynamic);  // ticks on the whole multiples of the step
  // Counting from 0 and not from the minimum, a range of 300 to 2500 with step 500 has its ticks
  // at 500, 1000 and so on, not at 800 and 1300.
  axis->setTickAnchor(0);
  axis->setTickInterval(scale.step);
  axis->setMinorTickCount(1);
  axis->setLabelFormat(QString::fromStdString(scale.labelFormat));
  axis->setGridLineVisible(true);
  axis->setMinorGridLineVisible(true);
  return axis;
}

// Needs at least one curve and no empty one, as it starts from the first value and dereferences
// each curve's extremes.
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
  const QString title = ShownText(data.title);
  setWindowTitle(title.isEmpty() ? QString("qorplot") : "qorplot - " + title);

  chart->setTitle(title);
  QFont titleFont = chart->titleFont();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
  chart->setTitleFont(titleFont);
  chart->legend()->hide();
  chart->setBackgroundRoundness(0);
  chart->layout()->setContentsMargins(0, 0, 0, 0);

  const auto [xMin, xMax] = std::minmax_element(data.x.begin(), data.x.end());
  const auto [yMin, yMax] = RangeOfCurves(data.curves);
  xAxis_ = MakeAxis(AxisTitle(data.xLabel), SpanScale(*xMin, *xMax));
  // Curves from 0.1 to 0.9 still get an axis from 0 to 1, while a value of 1.37 raises its top to
  // 1.4.
  yAxis_ = MakeAxis(AxisTitle(data.yLabel), NiceScale(std::min(yMin, 0.0), std::max(yMax, 1.0)));
  chart->addAxis(xAxis_, Qt::AlignBottom);
  chart->addAxis(yAxis_, Qt::AlignLeft);

  const std::vector<QPen> pens = CurvePens(data.curveLabels);
  std::vector<PlotLegend::Entry> entries;
  for (std::size_t c = 0; c < data.curves.size(); ++c) {
    auto* series = new QLineSeries;
    series->setName(ShownText(data.curveLabels[c]));
    // The x values set the count, so each curve must have at least as many values.
    for (std::size_t p = 0; p < data.x.size(); ++p) series->append(data.x[p], data.curves[c][p]);
    chart->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis_);
    // After addSeries, which would otherwise give the series the theme's pen.
    series->setPen(pens[c]);
    series->setPointsVisible(data.x.size() <= kMarkedPointCount);
    // Read back from the series once its name and pen are set, so that the legend matches the line
    // drawn.
    entries.push_back({series->name(), series->pen()});
  }

  legend_ = new PlotLegend(std::move(entries), chart);
  // Connected only once legend_ exists, because the handler uses it.
  connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& plotArea) { PlaceLegendIn(plotArea); });
}

void PlotView::resizeEvent(QResizeEvent* event) {
  // The base class must first give the chart its new size, from which FitLegend takes the height.
  QChartView::resizeEvent(event);
  FitLegend();
}

void PlotView::FitLegend() {
  legend_->Arrange(chart()->plotArea().height());
  QMargins margins = chart()->margins();
  const int room = static_cast<int>(LegendRoom(legend_->Size().width()));
  // An unchanged margin is left alone, which spares a second layout.
  if (margins.right() != room) {
    margins.setRight(room);
    chart()->setMargins(margins);
    chart()->layout()->activate();  // the plot area at once, so that a picture taken now has it
  }
  // Needed even when the margin stays, since a new arrangement can change the legend's height
  // without any change of the plot area.
  PlaceLegendIn(chart()->plotArea());
}

void PlotView::PlaceLegendIn(const QRectF& plotArea) {
  legend_->setPos(PlaceLegend(plotArea, legend_->Size(), legendPosition_).topLeft());
}

QRectF PlotView::LegendRect() const {
  // Mapping a rectangle from the scene gives a polygon, hence the bounding rectangle.
  return mapFromScene(legend_->mapRectToScene(legend_->boundingRect())).boundingRect();
}

QRectF PlotView::PlotArea() const { return mapFromScene(chart()->mapRectToScene(chart()->plotArea())).boundingRect(); }

}  // namespace qor::plot
