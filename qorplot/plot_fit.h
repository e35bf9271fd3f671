#pragma once
// Whether a picture of a graph holds it whole, and the least picture that does. A picture holds the
// graph when the title, the axis titles and every tick label are shown uncut (Qt Charts cuts a text
// that has no room to "..." and hides tick labels that would overlap), the legend lies within it
// and the plot area is at least kLeastPlotArea.

#include <QSize>

namespace qor::plot {

class PlotView;

inline constexpr QSize kLeastPlotArea{160, 120};
// The largest side of a picture, and of the sizes searched.
inline constexpr int kLargestSide = 10000;

// Lays the view out at that size, as drawing it would, without drawing it. The view keeps as its
// minimum size what its last layout needed (it grows to it when resized smaller): that is set afresh.
void LayOutAt(PlotView& view, const QSize& size);

// Whether the view, laid out at its present size, shows the graph whole.
bool ShowsGraphWhole(const PlotView& view);

// The least size of at least `asked` each way at which the view shows the graph whole: the least
// height that holds it at some width, then the least width at that height. The view is left laid
// out at the size returned. An empty size when no picture up to kLargestSide each way holds it.
QSize LeastWholeSize(PlotView& view, const QSize& asked);

}  // namespace qor::plot
