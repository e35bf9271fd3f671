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
#include "program_icon.h"
#include "qt_prompter.h"

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Whether the platform Qt is told to use (or would pick) has a screen to start on.
bool CanShowWindows() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || !*platform) return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  const std::string name(platform);
  if (name.rfind("xcb", 0) == 0) return IsSet("DISPLAY");
  if (name.rfind("wayland", 0) == 0) return IsSet("WAYLAND_DISPLAY");
  return true;  // offscreen, minimal, vnc, ...
}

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
  if (!CanShowWindows()) {
    std::cerr << "qordbm: there is no display to show the database manager on (set DISPLAY)\n";
    return 1;
  }
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // numbers are read and written with '.' whatever the user's locale
  QApplication::setWindowIcon(qor::dbm::ProgramIcon());
  InstallPrompter();
  qor::dbm::HelpKey help(application);
  if (const int failed = qor::dbm::MainModule::Main()) return failed;
  return QApplication::exec();
}
