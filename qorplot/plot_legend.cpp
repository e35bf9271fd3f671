/*
 * Draws the legend as a framed box of pen samples and labels, set in as many columns as a given
 * height calls for, and works out where that box goes to the right of the plot area. The
 * constructor settles font, row height and shortened labels, then Arrange derives the rows per
 * column and column widths that sizing and painting share. A new arrangement can change the size,
 * so the box has to be placed after it.
 */
#include "plot_legend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace qor::plot {
namespace {

constexpr qreal kPadding = 6;      // inside the box
constexpr qreal kSampleLength = 28; // stretch of the curve's pen before each label
constexpr qreal kSampleGap = 6;    // between the stretch and the label
constexpr qreal kColumnGap = 14;
constexpr qreal kPlotGap = 12;     // between the plot area and the legend, and after the legend
constexpr long kLegendGrid = 20;   // the legend position counts in twentieths of the plot area

}  // namespace

PlotLegend::PlotLegend(std::vector<Entry> entries, QGraphicsItem* parent)
    : QGraphicsItem(parent), entries_(std::move(entries)) {
  font_.setPointSizeF(font_.pointSizeF() * 0.9);
  const QFontMetricsF metrics(font_);
  rowHeight_ = metrics.height() + 2;
  for (Entry& entry : entries_) entry.label = metrics.elidedText(entry.label, Qt::ElideRight, kLongestLabel);
  // Room for every row, so the legend starts out as a single column.
  Arrange(rowHeight_ * static_cast<qreal>(entries_.size()) + 2 * kPadding);
}

void PlotLegend::Arrange(qreal maxHeight) {
  // Must come before the members change: the scene has to learn that boundingRect is about to
  // differ.
  prepareGeometryChange();
  // At least one, so that an empty legend still has a column and neither the division below nor
  // the gap count in Size goes wrong.
  const std::size_t count = std::max<std::size_t>(entries_.size(), 1);
  // At least one row, even when maxHeight has no room for it; the box is then taller than asked.
  const auto fitting = static_cast<std::size_t>(std::max(1.0, std::floor((maxHeight - 2 * kPadding) / rowHeight_)));
  // Both divisions round up. With 22 entries and room for 10 rows, this gives 3 columns of up to 8
  // rows, filled 8, 8 and 6 rather than 10, 10 and 2.
  const std::size_t columns = (count + fitting - 1) / fitting;
  rowsPerColumn_ = (count + columns - 1) / columns;  // balanced columns

  const QFontMetricsF metrics(font_);
  columnWidths_.assign(columns, 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    qreal& width = columnWidths_[i / rowsPerColumn_];
    width = std::max(width, kSampleLength + kSampleGap + metrics.horizontalAdvance(entries_[i].label));
  }
}

QSizeF PlotLegend::Size() const {
  const qreal columnsWidth = std::accumulate(columnWidths_.begin(), columnWidths_.end(), 0.0);
  const qreal gaps = kColumnGap * static_cast<qreal>(columnWidths_.size() - 1);
  return {columnsWidth + gaps + 2 * kPadding, rowHeight_ * static_cast<qreal>(rowsPerColumn_) + 2 * kPadding};
}

QRectF PlotLegend::boundingRect() const { return QRectF(QPointF(0, 0), Size()); }

QPointF PlotLegend::EntryOrigin(std::size_t index) const {
  const std::size_t column = index / rowsPerColumn_;
  const std::size_t row = index % rowsPerColumn_;
  qreal x = kPadding;
  for (std::size_t c = 0; c < column; ++c) x += columnWidths_[c] + kColumnGap;
  return {x, kPadding + rowHeight_ * static_cast<qreal>(row)};
}

void PlotLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  painter->setBrush(QColor(255, 255, 255, 235));
  // Inset by half the pen's width, so the border stays inside boundingRect.
  painter->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
  painter->setFont(font_);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const QPointF origin = EntryOrigin(i);
    const qreal middle = origin.y() + rowHeight_ / 2;
    painter->setPen(entries_[i].pen);
    painter->drawLine(QPointF(origin.x(), middle), QPointF(origin.x() + kSampleLength, middle));
    painter->setPen(Qt::black);
    const QRectF textRect(origin.x() + kSampleLength + kSampleGap, origin.y(),
                          columnWidths_[i / rowsPerColumn_] - kSampleLength - kSampleGap, rowHeight_);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, entries_[i].label);
  }
  painter->restore();
}

qreal LegendRoom(qreal legendWidth) { return std::ceil(legendWidth + 2 * kPlotGap); }

QRectF PlaceLegend(const QRectF& plotArea, const QSizeF& legendSize, LegendPosition position) {
  // Counted from the bottom: 0 puts the legend lowest, 20 at the top. For y = 14 the share is 0.7,
  // so with 200 of free height the box starts 60 below the top. The x of the position is not used.
  const qreal share = static_cast<qreal>(std::clamp(position.y, 0L, kLegendGrid)) / static_cast<qreal>(kLegendGrid);
  // A legend taller than the plot area has no free height and starts at its top.
  const qreal freeHeight = std::max<qreal>(0, plotArea.height() - legendSize.height());
  return {QPointF(plotArea.right() + kPlotGap, plotArea.top() + (1 - share) * freeHeight), legendSize};
}

}  // namespace qor::plot
