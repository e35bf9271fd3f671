// qordbm: the database manager. Opens product databases and spectral text files as data sources,
// shows them as a tree beside a grid of records and copies records into a product database.

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "help.h"
#include "main_module.h"
#include "process/process_environment.h"
#include "program_icon.h"
#include "qt_prompter.h"

namespace {

// Questions go to Qt dialogs, except when nobody can answer them: off screen, or when
// QOR_MESSAGES=console asks for them on standard error, so that a scripted run never waits.
void InstallPrompter() {
  const char* messages = std::getenv("QOR_MESSAGES");
  const QString platform = QGuiApplication::platformName();
  const bool console = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
                       (messages && std::string(messages) == "console");
  if (!console) qor::dbm::SetPrompter(std::make_shared<qor::dbm::QtPrompter>());
}

}  // namespace

int main(int argc, char** argv) {
  if (!qor::process::CanShowWindows()) {
    std::cerr << "qordbm: there is no display to show the database manager on (set DISPLAY)\n";
    return 1;
  }
  qor::process::ChooseRuntimeFolder();  // Qt's own choice, without its warning
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // numbers are read and written with '.' whatever the user's locale
  QApplication::setWindowIcon(qor::dbm::ProgramIcon());
  InstallPrompter();
  qor::dbm::HelpKey help(application);
  if (const int failed = qor::dbm::MainModule::Main()) return failed;
  return QApplication::exec();
}
