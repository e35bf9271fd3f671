#pragma once
// The presenter of the Qt programs: each box is a modal QMessageBox whose parent is the box's owner
// window (a QWidget*), or a box without parent when there is no owner. The box runs in the thread of
// the application object, where Qt's widgets live: a box asked for from another thread is shown there
// (the application's event loop must be running) while the asking thread waits for its answer.

#include "ui/message_box.h"

namespace qor::ui {

class QtPresenter : public Presenter {
public:
  int Show(const Box& box) override;

private:
  static int ShowHere(const Box& box);
};

}  // namespace qor::ui
