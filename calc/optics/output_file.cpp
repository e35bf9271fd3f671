#include "output_file.h"

#include <fstream>
#include <locale>

#include "process/launcher.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

void ShowCannotWrite(const char* file) {
  ShowMessage(std::string("Cannot write the file ") + file, "Warning", MB_OK | MB_ICONWARNING);
}

}  // namespace

void WriteOutput(const OutputTarget& target, const std::function<bool(std::ostream&)>& write) {
  std::ofstream file(target.file, std::ios::out | std::ios::trunc);
  if (!file.is_open()) {
    ShowCannotWrite(target.file);
    return;
  }
  file.imbue(std::locale::classic());
  const bool start = write(file);
  file.close();
  if (file.fail()) {
    ShowCannotWrite(target.file);
    return;
  }
  if (start) StartViewer(target.commandLine);
}

void StartViewer(const std::string& commandLine) {
  if (!qor::process::StartProgram(commandLine))
    ShowMessage("Cannot execute " + qor::process::DescribeStart(commandLine), "Warning", MB_OK | MB_ICONINFORMATION);
}

}  // namespace qor::calc
