// qorplot: the plot program of the calculation library. Started with no argument in the folder of
// "qorplot.tmp", it shows the graph in a window; with --png it writes the same picture to a file.

#include <QApplication>
#include <iostream>

#include "command_line.h"
#include "plot_window.h"
#include "png_export.h"
#include "process/process_environment.h"
#include "ui/qt_presenter.h"

namespace {

int ExportPng(const qor::plot::Options& options) {
  try {
    qor::plot::WritePlotPng(qor::plot::ReadPlotFile(qor::plot::kGraphFileName), QSize(options.width, options.height),
                            options.pngFile);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "qorplot: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  qor::plot::Options options;
  try {
    options = qor::plot::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const qor::plot::UsageError& error) {
    std::cerr << "qorplot: " << error.what() << "\n" << qor::plot::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << qor::plot::Usage();
    return 0;
  }
  if (options.toPng) {
    // A picture needs no display: without a platform chosen, draw off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  } else if (!qor::process::HasDisplay()) {
    std::cerr << "qorplot: there is no display to show the graph on; qorplot --png FILE writes it as a picture\n";
    return 1;
  }
  qor::process::ChooseRuntimeFolder();  // Qt's own choice, without its warning
  // The arguments are the program's own; the platform is chosen through QT_QPA_PLATFORM.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  if (options.toPng) return ExportPng(options);

  qor::ui::SetPresenter(std::make_shared<qor::ui::QtPresenter>());
  const auto window = qor::plot::OpenPlotWindow(qor::plot::kGraphFileName);
  if (!window) return 1;
  window->show();
  return QApplication::exec();
}
