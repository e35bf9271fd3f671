#pragma once
// Tests: the one Qt application of a test binary, off screen unless QT_QPA_PLATFORM names another
// platform. Kept to the end of the process: destroying it among the static objects at exit is not safe.

#include <QApplication>
#include <QByteArray>

namespace qor::ui {

inline QApplication& TestApplication() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "qor_test";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace qor::ui
