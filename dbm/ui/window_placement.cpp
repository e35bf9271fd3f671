/*
 * Carries the main window's rectangle between pixels on screen and twips in the settings. Reading
 * takes the four keys one by one, so a bad value costs its own default and leaves the other three
 * alone. FitToScreen then turns the twips into a pixel rectangle inside the available area;
 * PlacementOf goes the other way, and its result is what WriteWindowPlacement rounds and stores.
 */
#include "window_placement.h"

#include <QSettings>

#include <algorithm>
#include <cmath>
#include <limits>

#include "format/number_format.h"
#include "ui/twips.h"

namespace qor::dbm {
namespace {

constexpr char kLeftKey[] = "Settings/MainLeft";
constexpr char kTopKey[] = "Settings/MainTop";
constexpr char kWidthKey[] = "Settings/MainWidth";
constexpr char kHeightKey[] = "Settings/MainHeight";

// Twips that fit a window on any screen; anything beyond is garbage.
constexpr double kLargestTwips = 1e7;

// The finite check and the bound also protect ToPixels: a text such as "1e30" is a valid double,
// but its pixel count would not fit an int.
double ReadTwips(const QSettings& settings, const char* key, double fallback) {
  const QVariant value = settings.value(QString::fromLatin1(key));
  if (!value.isValid()) return fallback;
  const std::optional<double> number = fmt::ParseDouble(value.toString().toStdString());
  if (!number || !std::isfinite(*number) || std::fabs(*number) > kLargestTwips) return fallback;
  return *number;
}

void WriteTwips(QSettings& settings, const char* key, double twips) {
  settings.setValue(QString::fromLatin1(key), QString::fromStdString(fmt::Format("%.0f", std::round(twips))));
}

int ToPixels(double twips) { return static_cast<int>(std::lround(twips / ui::kTwipsPerPixel)); }

}  // namespace

WindowPlacement ReadWindowPlacement(const QSettings& settings) {
  const WindowPlacement defaults;
  return {ReadTwips(settings, kLeftKey, defaults.left), ReadTwips(settings, kTopKey, defaults.top),
          ReadTwips(settings, kWidthKey, defaults.width), ReadTwips(settings, kHeightKey, defaults.height)};
}

void WriteWindowPlacement(QSettings& settings, const WindowPlacement& placement) {
  WriteTwips(settings, kLeftKey, placement.left);
  WriteTwips(settings, kTopKey, placement.top);
  WriteTwips(settings, kWidthKey, placement.width);
  WriteTwips(settings, kHeightKey, placement.height);
}

QRect FitToScreen(const WindowPlacement& placement, const QRect& available) {
  // With an empty area the upper bounds below would drop under the lower ones, which std::clamp
  // does not allow, so here the size is just kept at 1 or more.
  if (available.isEmpty())
    return {ToPixels(placement.left), ToPixels(placement.top), std::max(ToPixels(placement.width), 1),
            std::max(ToPixels(placement.height), 1)};
  const int width = std::clamp(ToPixels(placement.width), 1, available.width());
  const int height = std::clamp(ToPixels(placement.height), 1, available.height());
  // The size is settled first because the furthest left edge depends on it: in an area 1280 wide
  // starting at 1920, a window 100 wide may start at 1920 to 3100, and a stored 0 becomes 1920.
  const int left = std::clamp(ToPixels(placement.left), available.left(), available.left() + available.width() - width);
  const int top = std::clamp(ToPixels(placement.top), available.top(), available.top() + available.height() - height);
  return {left, top, width, height};
}

WindowPlacement PlacementOf(const QRect& geometry) {
  const double twips = ui::kTwipsPerPixel;
  return {geometry.left() * twips, geometry.top() * twips, geometry.width() * twips, geometry.height() * twips};
}

}  // namespace qor::dbm
