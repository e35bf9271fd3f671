/*
 * Paints the toolbar's images in code instead of loading them from files. ToolbarImage picks a
 * painting function by key and passes it to Draw, which prepares the canvas and makes the icon.
 * The painting functions share no state and set their own pens and brushes; later shapes cover
 * earlier ones, so the order of the calls is part of the picture.
 */
#include "toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace qor::dbm {
namespace {

constexpr int kSize = 24;

QIcon Draw(const std::function<void(QPainter&)>& paint) {
  QPixmap pixmap(kSize, kSize);
  // A new QPixmap has undefined contents, so without this the unpainted parts would not be
  // transparent.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p);
  return QIcon(pixmap);
}

// A written page: its paper, its edge and its lines.
void Page(QPainter& p, const QRectF& page, const QColor& paper = Qt::white, const QColor& edge = QColor(80, 80, 90),
          const QColor& lines = QColor(140, 150, 170)) {
  p.setPen(QPen(edge, 1));
  p.setBrush(paper);
  p.drawRect(page);
  p.setPen(QPen(lines, 1));
  // A page from 3.5 to 16.5 gets its lines at 6.5, 9, 11.5 and 14; the next, at 16.5, would lie on
  // the edge.
  for (double y = page.top() + 3; y < page.bottom() - 1; y += 2.5)
    p.drawLine(QPointF(page.left() + 2, y), QPointF(page.right() - 2, y));
}

// Two pages on tinted paper in blue ink: white and grey alone look disabled also when the command is
// enabled.
void Copies(QPainter& p) {
  const QColor paper(200, 222, 250), edge(30, 70, 150), lines(40, 110, 210);
  // The rear page comes first: the other lies 6 to the right and 4 down, and its opaque paper
  // hides the overlap.
  Page(p, QRectF(3.5, 3.5, 11, 13), paper, edge, lines);
  Page(p, QRectF(9.5, 7.5, 11, 13), paper, edge, lines);
}

void Folder(QPainter& p) {
  // A pen 1 wide centred on a half coordinate fills exactly one row or column of pixels, which
  // keeps the straight edges sharp despite antialiasing.
  p.setPen(QPen(QColor(150, 110, 20), 1));
  p.setBrush(QColor(240, 200, 80));
  QPainterPath back;
  back.moveTo(2.5, 6.5);
  back.lineTo(9, 6.5);
  back.lineTo(11, 8.5);
  back.lineTo(19.5, 8.5);
  back.lineTo(19.5, 19.5);
  back.lineTo(2.5, 19.5);
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(QColor(252, 222, 120));
  // The front shares the back's bottom edge, 2.5 to 19.5, while its top is shifted 3 to the right,
  // so the folder looks open.
  QPainterPath front;
  front.moveTo(5.5, 11.5);
  front.lineTo(22.5, 11.5);
  front.lineTo(19.5, 19.5);
  front.lineTo(2.5, 19.5);
  front.closeSubpath();
  p.drawPath(front);
}

void Clipboard(QPainter& p) {
  p.setPen(QPen(QColor(100, 70, 30), 1));
  p.setBrush(QColor(190, 140, 80));
  p.drawRoundedRect(QRectF(3.5, 4.5, 14, 17), 1.5, 1.5);
  p.setBrush(QColor(170, 170, 180));
  p.drawRect(QRectF(7.5, 2.5, 6, 4));
  // Last, because the page covers the board's lower right part and sticks out beyond it, to 21.5
  // against 17.5.
  Page(p, QRectF(10.5, 9.5, 11, 12));
}

void Cross(QPainter& p) {
  p.setPen(QPen(QColor(200, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 6), QPointF(18, 18));
  p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

// Bars growing downwards (ascending) or shrinking, with an arrow beside them.
void Sort(QPainter& p, bool ascending) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 90, 170));
  for (int i = 0; i < 4; ++i) {
    // Ascending gives the lengths 3, 6, 9 and 12 from the top down, descending 12, 9, 6 and 3.
    const int length = ascending ? 3 + 3 * i : 12 - 3 * i;
    p.drawRect(QRectF(3, 4 + 4.5 * i, length, 2.8));
  }
  p.setPen(QPen(QColor(30, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 4), QPointF(19, 20));
  // The arrow points down for ascending and up for descending, its barbs reaching back 4.5 from
  // the tip either way.
  const double tip = ascending ? 20 : 4;
  const double back = ascending ? 15.5 : 8.5;
  p.drawLine(QPointF(19, tip), QPointF(15.5, back));
  p.drawLine(QPointF(19, tip), QPointF(22.5, back));
}

}  // namespace

// Keys are compared whole and with their case, so "open" gets the empty icon. Each call paints its
// image anew.
QIcon ToolbarImage(const QString& key) {
  if (key == QLatin1String("Open")) return Draw(Folder);
  if (key == QLatin1String("Copy")) return Draw(Copies);
  if (key == QLatin1String("Paste")) return Draw(Clipboard);
  if (key == QLatin1String("Delete")) return Draw(Cross);
  if (key == QLatin1String("Sort Ascending")) return Draw([](QPainter& p) { Sort(p, true); });
  if (key == QLatin1String("Sort Descending")) return Draw([](QPainter& p) { Sort(p, false); });
  return {};
}

}  // namespace qor::dbm
