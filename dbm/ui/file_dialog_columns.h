#pragma once
// The columns of the open dialog's detail view, each shown whole: Size, Type and Date Modified as
// wide as what they show, the names in the room left, never narrower than a name of 16 letters (the
// view then scrolls sideways). The dialog opens wide enough for all of it as far as its screen has
// room, and no larger than its screen.
// Qt's own widths are fixed ones, for a date and a size shorter than many locales write them.

class QFileDialog;

namespace qor::dbm {

// Once for each dialog; later calls do nothing.
void ShowColumnsWhole(QFileDialog& dialog);

}  // namespace qor::dbm
