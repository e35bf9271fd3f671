#pragma once
// The presenter of the Qt programs: each box is a modal QMessageBox whose parent is the box's owner
// window (a QWidget*), or a box without parent when there is no owner. Runs in the GUI thread.

#include "ui/message_box.h"

namespace qor::ui {

class QtPresenter : public Presenter {
public:
  int Show(const Box& box) override;
};

}  // namespace qor::ui
