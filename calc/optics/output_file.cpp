#include "output_file.h"

#include <fstream>
#include <locale>
#include <sstream>

#include "process/launcher.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

void ShowCannotWrite(const char* file) {
  ShowMessage(std::string("Cannot write the file ") + file, "Warning", MB_OK | MB_ICONWARNING);
}

}  // namespace

void WriteOutput(const OutputTarget& target, const std::function<bool(std::ostream&)>& write) {
  // Written in full before the file is touched: a writer that declines (after its box) leaves the
  // file of the last request as it was, so no viewer shows half of a refused one.
  std::ostringstream content;
  content.imbue(std::locale::classic());
  if (!write(content)) return;
  std::ofstream file(target.file, std::ios::out | std::ios::trunc);
  if (!file.is_open()) {
    ShowCannotWrite(target.file);
    return;
  }
  file << content.view();
  file.close();
  if (file.fail()) {
    ShowCannotWrite(target.file);
    return;
  }
  StartViewer(target.commandLine);
}

void StartViewer(const std::string& commandLine) {
  if (!qor::process::StartProgram(commandLine))
    ShowMessage("Cannot execute " + qor::process::DescribeStart(commandLine), "Warning", MB_OK | MB_ICONINFORMATION);
}

}  // namespace qor::calc
