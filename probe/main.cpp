// qorprobe: calls the calculation library's exported functions, from its menu or, one call per run,
// from its command line, and owns the window that the library's message boxes use.

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "command_line.h"
#include "probe_window.h"
#include "process/process_environment.h"
#include "ui/message_box.h"
#include "ui/qt_presenter.h"

namespace {

// The text after the program name, as one string (once the application is made, without the options
// that Qt takes out as its own).
std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (!text.empty()) text += ' ';
    text += argv[i];
  }
  return text;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Boxes are modal Qt boxes owned by the window, except when nobody can answer them: off screen (also
// chosen by itself when there is no display), or when QOR_MESSAGES=console asks for them on standard
// error, so that a scripted run never blocks.
void InstallPresenter() {
  const char* messages = std::getenv("QOR_MESSAGES");
  const bool console = QGuiApplication::platformName() == "offscreen" ||
                       (messages && std::string(messages) == "console");
  if (!console) qor::ui::SetPresenter(std::make_shared<qor::ui::QtPresenter>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && probe::AsksForUsage(argv[1])) {
    std::cout << probe::Usage();
    return 0;
  }
  // The window and its menu wait for a user; where none can see them, the program says how a
  // script calls it instead of waiting for ever.
  if (IsBlank(CommandLineText(argc, argv)) && !qor::process::CanShowWindows()) {
    std::cerr << "qorprobe: its window needs a display (set DISPLAY); from a script call qorprobe OBJECT "
                 "FUNCTION ID FLAGS, which needs none (qorprobe --help lists the words)\n";
    return 1;
  }
  qor::process::ChooseOffscreenWithoutDisplay();  // a script or an ssh session has no display
  qor::process::ChooseRuntimeFolder();            // Qt's own choice, without its warning
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // numbers are written with '.' whatever the user's locale
  const std::string commandLine = CommandLineText(argc, argv);
  InstallPresenter();

  auto* window = new probe::ProbeWindow;  // deletes itself when closed
  window->show();
  window->repaint();

  if (IsBlank(commandLine)) {
    window->AttachMenu();
    app.exec();
    return 0;
  }

  const probe::CommandLine line = probe::ReadCommandLine(commandLine);
  if (const auto command = probe::CommandOfPair(line.object, line.function)) {
    window->Execute(*command, probe::CommandParameter(line));
  } else {
    qor::ui::MessageBox(static_cast<QWidget*>(window), probe::UnknownPairText(line.object, line.function),
                        "Warning", qor::ui::MB_OK | qor::ui::MB_ICONWARNING);
    std::cerr << probe::UsageLine();
  }
  window->close();
  return 0;
}
