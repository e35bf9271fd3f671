#include "plot_fit.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QValueAxis>
#include <algorithm>
#include <functional>

#include "plot_view.h"

namespace qor::plot {
namespace {

// A title as its text item shows it uncut: Qt Charts sets titles as rich text.
QString AsShown(const QString& title) {
  QTextDocument document;
  document.setHtml(title);
  return document.toPlainText();
}

// The least value in [low, high] at which holds is true, given that it is true at high and that
// it stays true above any value where it is.
int LeastHolding(int low, int high, const std::function<bool(int)>& holds) {
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (holds(middle))
      high = middle;
    else
      low = middle + 1;
  }
  return high;
}

}  // namespace

void LayOutAt(PlotView& view, const QSize& size) {
  view.setMinimumSize(0, 0);
  view.resize(size);
  view.grab(QRect(0, 0, 1, 1));
}

bool ShowsGraphWhole(const PlotView& view) {
  const QRectF plot = view.PlotArea();
  if (plot.width() < kLeastPlotArea.width() || plot.height() < kLeastPlotArea.height()) return false;
  if (!QRectF(view.rect()).contains(view.LegendRect())) return false;

  QStringList titles;
  for (const QString& title : {view.chart()->title(), view.XAxis()->titleText(), view.YAxis()->titleText()})
    if (const QString shown = AsShown(title); !shown.isEmpty()) titles.append(shown);
  // Every text item is a title or a tick label (the curves' point labels are empty).
  for (const QGraphicsItem* item : view.scene()->items()) {
    const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
    if (!text) continue;
    const QString shown = text->toPlainText();
    if (shown.isEmpty()) continue;
    if (!text->isVisible()) return false;
    if (titles.removeOne(shown)) continue;
    if (shown.endsWith(QStringLiteral("..."))) return false;  // a title or a label cut to its room
  }
  return titles.isEmpty();  // a title with no item of its own was left out
}

QSize LeastWholeSize(PlotView& view, const QSize& asked) {
  const auto holdsAt = [&view](int width, int height) {
    const QSize size(width, height);
    LayOutAt(view, size);
    return view.size() == size && ShowsGraphWhole(view);
  };
  if (holdsAt(asked.width(), asked.height())) return asked;  // the view stays laid out at that size
  const int widest = std::max(kLargestSide, asked.width());
  const int highest = std::max(kLargestSide, asked.height());
  if (!holdsAt(widest, highest)) return {};
  const int height = LeastHolding(asked.height(), highest, [&](int h) { return holdsAt(widest, h); });
  const int width = LeastHolding(asked.width(), widest, [&](int w) { return holdsAt(w, height); });
  LayOutAt(view, {width, height});
  return {width, height};
}

}  // namespace qor::plot
