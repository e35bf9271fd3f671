#pragma once
// Tests: runs trigger, which opens a modal dialog, and works on the dialog with act once it is up. A
// dialog that act leaves open is a failure and is hidden, so that the trigger returns. True when a
// modal dialog came up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace qor::ui {

inline bool WhileModal(const std::function<void()>& trigger, const std::function<void(QDialog&)>& act) {
  bool opened = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    opened = true;
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog->hide();
    }
  });
  trigger();
  return opened;
}

}  // namespace qor::ui
