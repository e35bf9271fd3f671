#include "output_file.h"

#include <locale>
#include <sstream>

#include "files/file_replacement.h"
#include "process/launcher.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// What stands at the name instead of a file needs no reason: the name says where to look.
void ShowCannotWrite(const char* file, const qor::files::FileWrite& failure) {
  std::string text = std::string("Cannot write the file ") + file;
  if (!failure.noFile) text += ": " + qor::files::NotWrittenReason(failure.error);
  ShowMessage(text, "Warning", MB_OK | MB_ICONWARNING);
}

}  // namespace

void WriteOutput(const OutputTarget& target, const std::function<bool(std::ostream&)>& write) {
  // Written in full before the file is touched: a writer that declines (after its box) leaves the
  // file of the last request as it was, so no viewer shows half of a refused one.
  std::ostringstream content;
  content.imbue(std::locale::classic());
  if (!write(content)) return;
  // Only a file is written, never what else stands at its name (a named pipe would keep the call
  // waiting, a device take the text elsewhere), and it is replaced whole or not at all: a full disk
  // leaves the file of the last request as it was rather than cut short as if complete.
  const qor::files::FileWrite written = qor::files::ReplaceRegularFile(target.file, content.view());
  if (!written.written) {
    ShowCannotWrite(target.file, written);
    return;
  }
  StartViewer(target.commandLine);
}

void StartViewer(const std::string& commandLine) {
  if (!qor::process::StartProgram(commandLine))
    ShowMessage("Cannot execute " + qor::process::DescribeStart(commandLine), "Warning", MB_OK | MB_ICONINFORMATION);
}

}  // namespace qor::calc
