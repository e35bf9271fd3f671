#pragma once
// The picture of a graph file: every curve as a line against the x values, on value axes with round
// ticks and grid lines, with the title, the axis labels and the legend where the file places it.
// The same view is the program's window and the source of its PNG pictures.

#include <QChartView>

#include "plot_file.h"

namespace qor::plot {

class PlotLegend;

class PlotView : public QChartView {
public:
  explicit PlotView(const PlotData& data, QWidget* parent = nullptr);

  // The legend's rectangle in the view's coordinates.
  QRectF LegendRect() const;

private:
  void PlaceLegendIn(const QRectF& plotArea);

  PlotLegend* legend_;
  LegendPosition legendPosition_;
};

}  // namespace qor::plot
