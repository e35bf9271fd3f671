#pragma once
// Top-level windows by window class and title, in place of the platform's window lookup. A program
// registers its main window; boxes that look for an owner find it afresh at every lookup.

#include <string>

namespace qor::ui {

using WindowHandle = void*;  // the program's own window object (a QWidget* in the Qt programs)

// Registers a window for the lifetime of the object.
class WindowRegistration {
public:
  WindowRegistration(WindowHandle window, std::string windowClass, std::string title);
  ~WindowRegistration();
  WindowRegistration(const WindowRegistration&) = delete;
  WindowRegistration& operator=(const WindowRegistration&) = delete;
  void SetTitle(std::string title);

private:
  WindowHandle window_;
};

// The first registered window whose class and title both match exactly; null when there is none.
WindowHandle FindWindow(const std::string& windowClass, const std::string& title);

}  // namespace qor::ui
