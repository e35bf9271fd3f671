#pragma once
// The driver's one top-level window. The calculation library finds it by window class and title and
// makes it the owner of its message boxes, so it is registered under both for its whole life. It
// shows the icon and a one-line status text naming the running operation.

#include <QMainWindow>
#include <QString>

#include <cstdint>

#include "data/show_message.h"
#include "ui/window_registry.h"

namespace probe {

class ProbeWindow : public QMainWindow {
  Q_OBJECT
  Q_PROPERTY(QString statusText READ StatusText)

public:
  ProbeWindow();

  // Gives the window the menu "CalculateMenu"; its items run their commands with the parameter 0.
  void AttachMenu();

  // Runs a command of the menu or the command line synchronously; unknown commands are ignored.
  void Execute(int command, std::uint32_t parameter);

  QString StatusText() const { return status_; }

private:
  void SetStatus(const std::string& text);

  qor::ui::WindowRegistration registration_;
  QString status_;
};

}  // namespace probe
