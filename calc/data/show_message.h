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

// Shows the box and returns the code of the button that closed it; shows nothing (and gives the OK
// code) after the running call has run out of memory.
int ShowMessage(const std::string& text, const std::string& caption, unsigned boxType);

// A call that runs out of memory says so once: the first box that tells it is shown (caption
// "Error"), and after it the call shows nothing more, since every later box would tell only the
// consequences; the call then writes nothing and takes back what it wrote. Per thread, as each call
// runs in its caller's thread; the entry layer starts every call with StartCallMessages.
inline constexpr const char* kOutOfMemoryText = "There is not enough memory for the calculation: nothing is stored.";
// The one text for every allocation that fails, the library's own and the engine's alike (error
// icon). Never throws: a box that cannot be shown for want of memory is left unshown.
void ShowOutOfMemory() noexcept;
bool CallOutOfMemory();
void StartCallMessages();

}  // namespace qor::calc
