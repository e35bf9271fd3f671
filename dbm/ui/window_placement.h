#pragma once
// The main window's placement between runs: the normal geometry of the window without its frame (the
// frame is the window manager's and may be known only after the window is shown), as left, top, width
// and height in twips, under "Settings" as "MainLeft", "MainTop", "MainWidth" and "MainHeight". Values
// are written as decimal integers whatever the user's locale; a value that is missing or does not read
// as a number (in any locale) gives that key's default, and the placement is fitted to the screen
// before use.

#include <QRect>

class QSettings;

namespace qor::dbm {

struct WindowPlacement {
  double left = 1000;
  double top = 1000;
  double width = 6500;
  double height = 6500;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

WindowPlacement ReadWindowPlacement(const QSettings& settings);
void WriteWindowPlacement(QSettings& settings, const WindowPlacement& placement);

// The placement's rectangle in pixels, made to lie within the screen's available area: no larger than
// the area, moved inside it where it reaches out.
QRect FitToScreen(const WindowPlacement& placement, const QRect& available);

// The placement of a rectangle in pixels.
WindowPlacement PlacementOf(const QRect& geometry);

}  // namespace qor::dbm
