#pragma once
// The scratch files that reports, tables and graph data are written to, and the viewers started on
// them. Each file has a fixed bare name, so it lies in the current directory, which every exported
// call sets to the folder of the calling program.

#include <functional>
#include <ostream>
#include <string>

namespace qor::calc {

struct OutputTarget {
  const char* file;
  const char* commandLine;  // what is started on the written file
};

inline constexpr OutputTarget kReportOutput{"report.tmp", "notepad.exe report.tmp"};
inline constexpr OutputTarget kTableOutput{"qortable.tmp", "notepad.exe qortable.tmp"};
inline constexpr OutputTarget kGraphOutput{"qorplot.tmp", "qorplot.exe "};

// When write returns true, replaces the target's file with what it wrote and starts the target's
// viewer; when it returns false (a refusal, whose box it has shown), the file stays as it was and no
// viewer is started. Numbers in the file use '.' whatever the locale. A file that cannot be written
// whole (a full disk), or a name at which a folder, a named pipe, a device or a socket stands, shows
// "Cannot write the file <name>" (with the reason, unless something else stands there), keeps the
// file of the last request as it was and starts no viewer, so no viewer shows a stale or cut file.
void WriteOutput(const OutputTarget& target, const std::function<bool(std::ostream&)>& write);

// Starts the command line without waiting; a failed start shows "Cannot execute " and what the
// launcher tried to start for the line (the program and the file's full path).
void StartViewer(const std::string& commandLine);

}  // namespace qor::calc
