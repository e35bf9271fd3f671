#include "probe_icon.h"

#include <QPainter>

namespace probe {
namespace {

QPixmap DrawIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The sun behind the top right corner.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 200, 40));
  p.drawEllipse(QPointF(25, 7), 6, 6);
  // Four panes of glass, each with a light reflection across it.
  const QRectF panes[] = {{5, 5, 10, 10}, {17, 5, 10, 10}, {5, 17, 10, 10}, {17, 17, 10, 10}};
  for (const QRectF& pane : panes) {
    p.setBrush(QColor(120, 180, 235, 220));
    p.drawRect(pane);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.drawLine(pane.bottomLeft() + QPointF(2, -4), pane.topLeft() + QPointF(6, 2));
    p.setPen(Qt::NoPen);
  }
  // The frame and its cross bars.
  p.setPen(QPen(QColor(110, 70, 30), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(4, 4, 24, 24));
  p.drawLine(QPointF(16, 4), QPointF(16, 28));
  p.drawLine(QPointF(4, 16), QPointF(28, 16));
  return pixmap;
}

}  // namespace

const QPixmap& ProbeIcon() {
  static const QPixmap icon = DrawIcon();
  return icon;
}

}  // namespace probe
