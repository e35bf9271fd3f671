#pragma once
// The images of the main window's toolbar, keyed like its buttons: "Open", "Copy", "Paste",
// "Delete", "Sort Ascending" and "Sort Descending".

#include <QIcon>
#include <QString>

namespace qor::dbm {

// The image of a button key; an empty icon for a key without one.
QIcon ToolbarImage(const QString& key);

}  // namespace qor::dbm
