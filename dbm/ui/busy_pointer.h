#pragma once
// The hourglass pointer over a window for the life of the object; the pointer the window had before
// comes back however the scope ends.

#include <QCursor>
#include <QWidget>

namespace qor::dbm {

class BusyPointer {
public:
  explicit BusyPointer(QWidget& window)
      : window_(window), hadCursor_(window.testAttribute(Qt::WA_SetCursor)), previous_(window.cursor()) {
    window_.setCursor(Qt::WaitCursor);
  }
  ~BusyPointer() {
    if (hadCursor_)
      window_.setCursor(previous_);
    else
      window_.unsetCursor();
  }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

private:
  QWidget& window_;
  bool hadCursor_;
  QCursor previous_;
};

}  // namespace qor::dbm
