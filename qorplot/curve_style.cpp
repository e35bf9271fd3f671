#include "curve_style.h"

#include <array>

namespace qor::plot {

QPen CurvePen(std::size_t curveIndex) {
  static const std::array<QColor, 12> colours = {
      QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
      QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf),
      QColor(0xbc, 0xbd, 0x22), QColor(0x1a, 0x1a, 0x1a), QColor(0x7b, 0x41, 0x73), QColor(0x63, 0x79, 0x39)};
  static const std::array<Qt::PenStyle, 5> styles = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                     Qt::DashDotDotLine};
  QPen pen(colours[curveIndex % colours.size()]);
  pen.setStyle(styles[(curveIndex / colours.size()) % styles.size()]);
  pen.setWidthF(2);
  return pen;
}

}  // namespace qor::plot
