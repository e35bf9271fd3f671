#pragma once
// The calculation library's one way to show an error, warning or note: a modal box owned by the test
// driver's window when it exists, else without owner.

#include <string>

#include "ui/message_box.h"

namespace qor::calc {

using qor::ui::MB_ICONERROR;
using qor::ui::MB_ICONINFORMATION;
using qor::ui::MB_ICONWARNING;
using qor::ui::MB_OK;

// The owner window the library's boxes look for, by window class and title (both must match).
inline constexpr const char* kDriverWindowClass = "QorWClass";
inline constexpr const char* kDriverWindowTitle = "Calculating Window Properties";

// Shows the box and returns the code of the button that closed it.
int ShowMessage(const std::string& text, const std::string& caption, unsigned boxType);

}  // namespace qor::calc
