/*
 * Reads the configured command line, trims it and starts it; a setting that is missing or only
 * blanks goes to the message box without a start.
 */
#include "system_info.h"

#include "process/launcher.h"
#include "program_settings.h"
#include "records/program_names.h"
#include "ui/message_box.h"

namespace qor::dbm {

void StartSysInfo(ui::WindowHandle owner) {
  const std::string command =
      ProgramSettings()->value(QString::fromLatin1(kSystemInfoCommandKey)).toString().trimmed().toStdString();
  if (!command.empty() && process::StartProgram(command)) return;
  ui::MessageBox(owner, kSystemInfoUnavailable, kProgramTitle, ui::MB_OK);
}

}  // namespace qor::dbm
