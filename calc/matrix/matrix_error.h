#pragma once
// Fatal and informational boxes of the vector and matrix library. Misuse of a vector or matrix (an
// index out of range, dimensions that do not fit) is a fault of the code and cannot be recovered
// from: the box is shown without owner and the process ends with exit code 3. Storage that cannot be
// had is no misuse: it throws std::bad_alloc, which fails the exported call.

namespace qor::calc {

// Formats the text (printf rules, at most 256 characters), shows it as "Matrix Error" and ends the
// process with exit code 3. Never returns.
[[noreturn]] void MatrixError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Ends the process after an internal error has been shown: the runtime's abnormal-termination notice on
// standard error, then exit code 3. Never returns.
[[noreturn]] void EndAbnormally();

// Formats the text (at most 256 characters) and shows it as "Matrix Message"; then returns.
void MatrixMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The boxes of a zero pivot met by a solve: "\nSingular matrix", then " and incompatible system" when
// the right-hand side there is not 0. Shown for the first zero pivot of an exported call only: a
// stack solved face by face would otherwise show a box per solve, and the caller reports the failed
// solve in its own words.
void SingularMatrixMessage(bool incompatible);
// Starts the boxes of a new exported call: its first zero pivot is shown again.
void ResetMatrixMessages();

// The class and kind lines of the fatal messages.
inline constexpr const char* kVectorErrorLine = "\n========>>> Vector error!!!!!!\n";
inline constexpr const char* kMatrixErrorLine = "\n========>>> Matrix error!!!!!!\n";
inline constexpr const char* kFactoredErrorLine = "\n========>>> Factored error!!!!!!\n";
inline constexpr const char* kIndexOutOfRange = "\nIndex out of range\n";
inline constexpr const char* kDimensionCheckFailure = "\nDimension check failure\n";

}  // namespace qor::calc
