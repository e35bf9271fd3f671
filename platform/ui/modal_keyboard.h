#pragma once
// While a modal dialog is shown it takes the keyboard. The window system may hand the focus to another
// window of the program that the dialog blocks: a task's progress window or the main window, focused
// before the dialog is on the screen (on a loaded machine), or focused by the user. Qt drops every key
// that a blocked window gets, so the dialog would stand with the focus shown on its button and take no
// key at all. A dialog made to take the keyboard asks for the focus itself once it is on the screen,
// and again whenever the focus goes to a window that it blocks.

class QWidget;

namespace qor::ui {

// For the rest of the dialog's life (it need not be shown yet); its modality is read when it counts.
void TakeKeyboardWhileShown(QWidget& dialog);

}  // namespace qor::ui
