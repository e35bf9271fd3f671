#include "modal_keyboard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace qor::ui {
namespace {

// Owned by the dialog.
class ModalKeyboard : public QObject {
public:
  explicit ModalKeyboard(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog_.winId();  // its window exists from now on
    window_ = dialog_.windowHandle();
    window_->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ModalKeyboard::TakeFocusFrom);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      if (event->type() == QEvent::Hide) {
        onScreen_ = false;
      } else if (event->type() == QEvent::Expose && window_->isExposed() && !onScreen_) {
        // On the screen, as a new dialog is, unless a window of the program that it leaves alone has
        // the focus.
        onScreen_ = true;
        QWindow* focus = QGuiApplication::focusWindow();
        if (!focus || Blocks(*focus)) window_->requestActivate();
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  // The rule by which Qt blocks a window behind a modal one: an application-modal dialog blocks every
  // window but its own (and those it owns); a window-modal one the windows of its owner's family.
  bool Blocks(QWindow& window) const {
    if (&window == window_ || window_->isAncestorOf(&window, QWindow::IncludeTransients)) return false;
    switch (window_->modality()) {
      case Qt::ApplicationModal: return true;
      case Qt::WindowModal:
        for (QWindow* w = &window; w; w = w->parent(QWindow::IncludeTransients))
          if (w->isAncestorOf(window_, QWindow::IncludeTransients)) return true;
        return false;
      case Qt::NonModal: break;
    }
    return false;
  }

  // The focus went to the window; none: to no window of the program, which the dialog leaves so.
  void TakeFocusFrom(QWindow* focus) {
    if (focus && onScreen_ && dialog_.isVisible() && Blocks(*focus)) window_->requestActivate();
  }

  QWidget& dialog_;
  QWindow* window_;
  bool onScreen_ = false;  // exposed since it was last shown
};

}  // namespace

void TakeKeyboardWhileShown(QWidget& dialog) { new ModalKeyboard(dialog); }

}  // namespace qor::ui
