#pragma once
// The database manager's picture: a window of four panes in front of a database drum. The splash
// window shows it large, the About window and the window icons small.

#include <QIcon>
#include <QPixmap>

namespace qor::dbm {

QPixmap ProgramLogo(int size);
QIcon ProgramIcon();

}  // namespace qor::dbm
