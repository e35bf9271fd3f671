#include "show_message.h"

#include "ui/window_registry.h"

namespace qor::calc {

int ShowMessage(const std::string& text, const std::string& caption, unsigned boxType) {
  // Looked up at every box: a window created or closed between two boxes is taken into account.
  const qor::ui::WindowHandle owner = qor::ui::FindWindow(kDriverWindowClass, kDriverWindowTitle);
  return qor::ui::MessageBox(owner, text, caption, boxType);
}

}  // namespace qor::calc
