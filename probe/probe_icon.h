#pragma once
// The driver's icon: a window with four panes of glass in the sun, drawn once.

#include <QPixmap>

namespace probe {

const QPixmap& ProbeIcon();  // 32 x 32 pixels

}  // namespace probe
