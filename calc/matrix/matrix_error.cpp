/*
 * Shows the library's fatal and informational boxes. Both kinds are formatted and cut to length in
 * one place; the fatal path then ends the process, while the other returns to the solve. One flag,
 * shared by all threads, holds back further singular-matrix boxes until ResetMatrixMessages clears
 * it.
 */
#include "matrix_error.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "format/number_format.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

constexpr std::size_t kMaxMessageLength = 256;

// Whether the current call has shown its zero-pivot boxes.
std::atomic<bool> singularShown{false};

std::string FormatMessage(const char* format, va_list args) {
  std::string text = qor::fmt::FormatV(format, args);
  if (text.size() > kMaxMessageLength) text.resize(kMaxMessageLength);
  return text;
}

}  // namespace

void MatrixError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatMessage(format, args);
  va_end(args);
  qor::ui::MessageBox(nullptr, text, "Matrix Error", qor::ui::MB_OK | qor::ui::MB_ICONERROR);
  EndAbnormally();
}

void EndAbnormally() {
  std::fputs("This application has requested the Runtime to terminate it in an unusual way.\n", stderr);
  std::fflush(stderr);
  // _Exit runs no destructors or exit handlers, hence the explicit flush before it.
  std::_Exit(3);
}

void MatrixMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatMessage(format, args);
  va_end(args);
  qor::ui::MessageBox(nullptr, text, "Matrix Message", qor::ui::MB_OK | qor::ui::MB_ICONINFORMATION);
}

void SingularMatrixMessage(bool incompatible) {
  // exchange tests and sets in one step, so two threads cannot both show the boxes. An
  // incompatible pivot after a compatible one stays unreported.
  if (singularShown.exchange(true)) return;
  MatrixMessage("\nSingular matrix");
  if (incompatible) MatrixMessage(" and incompatible system");
}

void ResetMatrixMessages() { singularShown = false; }

}  // namespace qor::calc
