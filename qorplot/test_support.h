#pragma once
// Helpers of the plot program's tests: the Qt application they run in (off screen) and counting the
// pixels of a colour in a picture.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>
#include <set>

namespace qor::plot::test {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "qorplot_test";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
  }
}

// Pixels within a few levels of the colour (antialiasing blends line edges), outside the excluded rect.
inline int CountPixelsNear(const QImage& image, const QColor& colour, const QRect& excluded = QRect()) {
  constexpr int kTolerance = 12;
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (excluded.contains(x, y)) continue;
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) <= kTolerance && std::abs(pixel.green() - colour.green()) <= kTolerance &&
          std::abs(pixel.blue() - colour.blue()) <= kTolerance)
        ++count;
    }
  return count;
}

inline std::size_t DistinctColours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return colours.size();
}

}  // namespace qor::plot::test
