/*
 * Words the box for an exception that ended an export, and holds the one hook shared by the whole
 * process.
 */
#include "entry/export_guard.h"

#include <string>

#include "data/show_message.h"

namespace qor::calc {

namespace {

std::function<void(const char*)>& TestHook() {
  static std::function<void(const char*)> hook;
  return hook;
}

}  // namespace

void ShowUnexpectedError(const char* exportName, const char* what) noexcept {
  // Building the text can itself throw; leaving a noexcept function that way would terminate the
  // process.
  try {
    std::string text = std::string("Unexpected error in ") + exportName;
    if (what && *what) text += std::string(": ") + what;
    ShowMessage(text, "Error", MB_OK | MB_ICONERROR);
  } catch (...) {
    // Nothing more can be shown.
  }
}

void SetExportTestHook(std::function<void(const char* exportName)> hook) { TestHook() = std::move(hook); }

void RunExportTestHook(const char* exportName) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (TestHook()) TestHook()(exportName);
}

}  // namespace qor::calc
