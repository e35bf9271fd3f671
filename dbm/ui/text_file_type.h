#pragma once
// The question the database manager asks before it opens spectral text files: are they pane files or
// shading files? A plain function, free of Qt, so that callers (and the stand-ins that answer prompts
// in tests) need nothing of the dialog behind it.

#include "ui/window_registry.h"

namespace qor::dbm {

// The answers.
inline constexpr int kNoTextFileType = 0;    // cancelled: open nothing
inline constexpr int kPaneTextFiles = 1;     // spectral pane data
inline constexpr int kShadingTextFiles = 2;  // spectral shading data

// Shows the dialog dlgTextFileOptions modally over owner (a QWidget*, or null for none) and returns
// the answer once it has closed. Needs the program's QApplication and runs in its thread.
int TextFileType(ui::WindowHandle owner);

}  // namespace qor::dbm
