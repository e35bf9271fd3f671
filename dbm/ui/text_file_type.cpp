/*
 * Builds a new dialog for each question, so no earlier choice carries over.
 */
#include "text_file_type.h"

#include <QWidget>

#include "text_file_options_dialog.h"

namespace qor::dbm {

int TextFileType(ui::WindowHandle owner) {
  dlgTextFileOptions dialog(static_cast<QWidget*>(owner));
  return dialog.TextFileType();
}

}  // namespace qor::dbm
