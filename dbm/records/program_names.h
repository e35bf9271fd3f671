#pragma once
// The database manager's names, as its boxes and errors show them.

namespace qor::dbm {

// Product name: main window caption, title of failure boxes, source of the database interface's errors.
inline constexpr char kProductName[] = "QOR database manager";
// Title: settings entry, splash and About windows, confirmations, questions and the Retry/Cancel box.
inline constexpr char kProgramTitle[] = "QOR Database Manager";
// Source of the errors the program's own modules raise.
inline constexpr char kProjectSource[] = "QorDBM";

}  // namespace qor::dbm
