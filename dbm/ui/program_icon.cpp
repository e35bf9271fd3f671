/*
 * Paints the logo with vector calls in a 64 by 64 coordinate space scaled to the requested pixel
 * size, so one set of coordinates serves the icon and larger pictures alike. The drum goes down
 * first and the window over it, because later strokes cover earlier ones. The icon repeats the
 * painting once per size instead of shrinking one bitmap.
 */
#include "program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qor::dbm {

QPixmap ProgramLogo(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Pen widths scale too: at size 16 the factor is 0.25, so the 3.5 wide frame becomes 0.875
  // pixels.
  p.scale(size / 64.0, size / 64.0);

  // The database drum behind the window, lower right.
  const QRectF drum(30, 26, 30, 34);
  QLinearGradient metal(drum.topLeft(), drum.topRight());
  metal.setColorAt(0, QColor(150, 150, 160));
  metal.setColorAt(0.5, QColor(225, 225, 232));
  metal.setColorAt(1, QColor(120, 120, 130));
  p.setPen(QPen(QColor(70, 70, 80), 1.2));
  p.setBrush(metal);
  QPainterPath body;
  body.moveTo(drum.left(), drum.top() + 4);
  body.lineTo(drum.left(), drum.bottom() - 4);
  // Angles are degrees counter-clockwise from the right end, so this sweeps from left to right
  // through the bottom.
  body.arcTo(QRectF(drum.left(), drum.bottom() - 8, drum.width(), 8), 180, 180);
  body.lineTo(drum.right(), drum.top() + 4);
  body.arcTo(QRectF(drum.left(), drum.top(), drum.width(), 8), 0, -180);
  p.drawPath(body);
  p.setBrush(QColor(200, 200, 210));
  p.drawEllipse(QRectF(drum.left(), drum.top(), drum.width(), 8));
  // Unlike arcTo, drawArc counts in sixteenths of a degree, hence the factor 16.
  for (double y : {38.0, 48.0}) p.drawArc(QRectF(drum.left(), y, drum.width(), 8), 180 * 16, 180 * 16);

  // The window: four panes of sky-blue glass with a reflection, in a wooden frame.
  const QRectF window(4, 4, 40, 40);
  QLinearGradient sky(window.topLeft(), window.bottomLeft());
  sky.setColorAt(0, QColor(90, 160, 230));
  sky.setColorAt(1, QColor(190, 225, 250));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRect(window);
  p.setPen(QPen(QColor(255, 255, 255, 190), 2));
  p.drawLine(QPointF(9, 20), QPointF(19, 8));
  p.drawLine(QPointF(29, 40), QPointF(40, 27));
  p.setPen(QPen(QColor(120, 75, 35), 3.5));
  p.setBrush(Qt::NoBrush);
  p.drawRect(window);
  p.drawLine(QPointF(24, 4), QPointF(24, 44));
  p.drawLine(QPointF(4, 24), QPointF(44, 24));
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(ProgramLogo(size));
  return icon;
}

}  // namespace qor::dbm
