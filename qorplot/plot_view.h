#pragma once
// The picture of a graph file: every curve as a line against the x values, with the title, the axis
// titles and the legend beside the plot area. The x axis spans the data's range; the value axis
// holds 0 to 1 at least, so that the transmittances and reflectances of two plots can be compared.
// Ticks lie on round values, with grid lines. The same view is the program's window and the source
// of its PNG pictures.

#include <QChartView>

#include "plot_file.h"

class QValueAxis;

namespace qor::plot {

class PlotLegend;

class PlotView : public QChartView {
public:
  explicit PlotView(const PlotData& data, QWidget* parent = nullptr);

  // The legend's rectangle in the view's coordinates.
  QRectF LegendRect() const;
  // The plot area in the view's coordinates.
  QRectF PlotArea() const;
  QValueAxis* XAxis() const { return xAxis_; }
  QValueAxis* YAxis() const { return yAxis_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // Arranges the legend for the height of the plot area and keeps room for it on the right.
  void FitLegend();
  void PlaceLegendIn(const QRectF& plotArea);

  PlotLegend* legend_;
  LegendPosition legendPosition_;
  QValueAxis* xAxis_;
  QValueAxis* yAxis_;
};

}  // namespace qor::plot
