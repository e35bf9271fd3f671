#pragma once
// The new file made beside a file for its new text: hidden, and named after the file and the process
// that makes it (".report.tmp.PID.N"), so that one a process left behind when it was ended on the
// way (kill -9) is known as such and removed by a later replacement of the same file.

#include <string>

namespace qor::files {

// A new file beside target for the new text, made for writing: the descriptor, with its name in
// name; -1 with errno when none can be made.
int CreateBeside(const std::string& target, std::string& name);

// Removes the new files beside target that processes which no longer run left behind. Those of a
// running process (its replacement may be under way) and whatever else stands there are left.
void RemoveLeftBehind(const std::string& target);

}  // namespace qor::files
