#pragma once
// The legend of a plot: a boxed list of curve labels, each after a short stretch of its curve's pen,
// in as many columns as it takes to stay within the height of the plot area. It shows dashes and dots
// as the curves have them, which a list of colour squares would not. A label wider than
// kLongestLabel pixels is shown cut with an ellipsis.

#include <QFont>
#include <QGraphicsItem>
#include <QPen>
#include <QString>
#include <vector>

#include "plot_file.h"

namespace qor::plot {

class PlotLegend : public QGraphicsItem {
public:
  static constexpr qreal kLongestLabel = 160;

  struct Entry {
    QString label;
    QPen pen;
  };

  PlotLegend(std::vector<Entry> entries, QGraphicsItem* parent);

  // Splits the entries into columns no taller than maxHeight (one entry a column at least).
  void Arrange(qreal maxHeight);
  QSizeF Size() const;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  QPointF EntryOrigin(std::size_t index) const;

  std::vector<Entry> entries_;
  QFont font_;
  qreal rowHeight_ = 0;
  std::size_t rowsPerColumn_ = 1;
  std::vector<qreal> columnWidths_;
};

// The room kept free on the right of the plot area for a legend of that width.
qreal LegendRoom(qreal legendWidth);

// The legend's rectangle beside the plot area, on its right, where it hides no curve. Its height
// follows the legend position's y, in twentieths of the plot area's height from its bottom: 0 puts
// the legend at the bottom, 20 at the top, values beyond are taken as the edge; x is not used. The
// legend stays within the height of the plot area unless it is taller, when it starts at the top.
QRectF PlaceLegend(const QRectF& plotArea, const QSizeF& legendSize, LegendPosition position);

}  // namespace qor::plot
