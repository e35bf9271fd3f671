/*
 * Appends the events of a recording run to a text file and reads from the driver's window what
 * those events report. The status and menu readers look the window up anew through DriverWindow on
 * each call, so a window that is not there yet or already gone gives an empty status or "menu
 * none".
 */
#include "record_file.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <cstdlib>
#include <fstream>

#include "data/show_message.h"

namespace probe::testing {

void Record(const std::string& line) {
  const char* path = std::getenv("QOR_RECORD_FILE");
  if (!path) return;
  std::string escaped;  // one event, one line
  for (char c : line) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
  // The stream is a temporary, opened for appending and closed at the end of the statement, so
  // each event has left the program's buffers before the next one starts.
  std::ofstream(path, std::ios::app) << escaped << '\n';
}

QWidget* DriverWindow() {
  if (!qApp) return nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == qor::calc::kDriverWindowClass) return widget;
  return nullptr;
}

std::string Describe(const QWidget* window) {
  if (!window) return "none";
  return window->objectName().toStdString() + " '" + window->windowTitle().toStdString() + "'";
}

std::string DriverStatus() {
  const QWidget* window = DriverWindow();
  return window ? window->property("statusText").toString().toStdString() : "";
}

void RecordMenu() {
  QWidget* window = DriverWindow();
  QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
  if (!bar) return Record("menu none");
  for (QAction* popup : bar->actions()) {
    QStringList items;
    for (QAction* item : popup->menu()->actions()) items << item->text();
    Record("menu " + popup->text().toStdString() + ": " + items.join('|').toStdString());
  }
}

}  // namespace probe::testing
