#include "show_message.h"

#include "ui/window_registry.h"

namespace qor::calc {

namespace {

thread_local bool outOfMemory = false;

}  // namespace

int ShowMessage(const std::string& text, const std::string& caption, unsigned boxType) {
  if (outOfMemory) return qor::ui::IDOK;
  // Looked up at every box: a window created or closed between two boxes is taken into account.
  const qor::ui::WindowHandle owner = qor::ui::FindWindow(kDriverWindowClass, kDriverWindowTitle);
  return qor::ui::MessageBox(owner, text, caption, boxType);
}

void ShowOutOfMemory() noexcept {
  if (outOfMemory) return;
  try {
    ShowMessage(kOutOfMemoryText, "Error", MB_OK | MB_ICONERROR);
  } catch (...) {
  }
  outOfMemory = true;
}

bool CallOutOfMemory() { return outOfMemory; }

void StartCallMessages() { outOfMemory = false; }

}  // namespace qor::calc
