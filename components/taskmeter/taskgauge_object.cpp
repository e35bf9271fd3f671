// The component library Taskmeter: the progress of a long task.

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "automation/component_server.h"
#include "automation/long_conversion.h"
#include "automation/property_check.h"
#include "frm_progress.h"
#include "taskmeter/taskgauge.h"
#include "ui/twips.h"

namespace qor::tgxProject {
namespace {

const automation::PropertyChecker& Checks() {
  static const automation::PropertyChecker checker(
      kTaskGaugeSource, {{kTaskNotStarted, "Task has not been started or has been stopped."},
                         {kTaskInProgress, "Property or method not available when task is in progress."}});
  return checker;
}

void RaiseUnless(bool condition, automation::ErrorNumber number) { Checks().CheckProperty(condition, number); }

bool HasWindow(tgxWindowStyle style) {
  return style == tgxWindowStyle::WindowNoCancelButton || style == tgxWindowStyle::WindowWithCancelButton;
}

// A window position in pixels; raises 6 for a value in twips that gives no 32-bit pixel position.
int WindowPixels(float twips) {
  return automation::RoundToLong(static_cast<double>(twips) / ui::kTwipsPerPixel, kTaskGaugeSource);
}

// The position handed to the window, within what Qt's geometry accepts.
int OnScreen(int pixels) { return std::clamp(pixels, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }

// The window the task is started from: the active window of the program, else its one main window
// on show (a window that is neither a dialog nor a tool window); none when it has no such window.
QWidget* CallerWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* main = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->windowType() != Qt::Window) continue;
    if (main) return nullptr;
    main = window;
  }
  return main;
}

class TaskGaugeObject final : public TaskGauge {
public:
  ~TaskGaugeObject() override { CloseWindow(); }

  void SetWindowLeft(float value) override {
    const int pixels = WindowPixels(value);
    windowLeft_ = value;
    if (window_) {
      window_->move(OnScreen(pixels), window_->y());
      window_->repaint();
    }
  }
  float WindowLeft() const override { return windowLeft_; }

  void SetWindowTop(float value) override {
    const int pixels = WindowPixels(value);
    windowTop_ = value;
    if (window_) {
      window_->move(window_->x(), OnScreen(pixels));
      window_->repaint();
    }
  }
  float WindowTop() const override { return windowTop_; }

  void SetWindowCaption(std::string value) override {
    windowCaption_ = std::move(value);
    if (window_) {
      window_->setWindowTitle(QString::fromStdString(windowCaption_));
      window_->repaint();
    }
  }
  std::string WindowCaption() const override { return windowCaption_; }

  std::string StatusText() const override { return statusText_; }
  void SetStatusText(const std::string& value) override {
    RaiseUnless(running_, kTaskNotStarted);
    statusText_ = value;
    UpdateWindow();
    for (const auto& sink : Sinks()) sink->StatusTextChanged(statusText_);
    RaiseCancelIfPending();
  }

  float Percentage() const override { return percentage_; }
  void SetPercentage(float value) override {
    RaiseUnless(running_, kTaskNotStarted);
    percentage_ = value;
    UpdateWindow();
    for (const auto& sink : Sinks()) sink->PercentageChanged(percentage_);
    RaiseCancelIfPending();
  }

  void SetWindowStyle(tgxWindowStyle value) override {
    RaiseUnless(!running_, kTaskInProgress);
    windowStyle_ = value;
  }
  tgxWindowStyle WindowStyle() const override { return windowStyle_; }

  void StartTask() override {
    // A widget made without the application object would end the process.
    if (HasWindow(windowStyle_) && !qobject_cast<QApplication*>(QCoreApplication::instance())) {
      throw automation::AutomationError(automation::kCannotCreateObject,
                                        "A progress window needs the program's QApplication.", kTaskGaugeSource);
    }
    running_ = true;
    cancelPending_ = false;
    ApplyWindowStyle();
    SetStatusText("");
    SetPercentage(0);
    UpdateWindow();
  }

  void StopTask() override {
    RaiseUnless(running_, kTaskNotStarted);
    SetStatusText("");
    SetPercentage(0);
    UpdateWindow();
    CloseWindow();
    running_ = false;
  }

  std::uint32_t Advise(std::shared_ptr<TaskGaugeEvents> sink) override {
    if (!sink) throw automation::PlatformError(automation::kInvalidProcedureCall, kTaskGaugeSource);
    sinks_.emplace_back(nextCookie_, std::move(sink));
    return nextCookie_++;
  }

  void Unadvise(std::uint32_t cookie) override {
    std::erase_if(sinks_, [cookie](const auto& entry) { return entry.first == cookie; });
  }

private:
  // The receivers at the moment an event is raised, so that handlers may connect and disconnect.
  std::vector<std::shared_ptr<TaskGaugeEvents>> Sinks() const {
    std::vector<std::shared_ptr<TaskGaugeEvents>> sinks;
    for (const auto& entry : sinks_) sinks.push_back(entry.second);
    return sinks;
  }

  void RaiseCancelIfPending() {
    if (!cancelPending_) return;
    cancelPending_ = false;
    for (const auto& sink : Sinks()) sink->CancelButtonClick();
  }

  // Opens the window of the style (or shows it again when the user hid it), or closes it for a style
  // without one; then applies the stored caption. A new window stands centred over the window the
  // task is started from, clear of that window's title bar and its buttons; the stored position
  // waits for its next write.
  void ApplyWindowStyle() {
    if (!HasWindow(windowStyle_)) {
      CloseWindow();
    } else {
      const bool opened = !window_;
      if (opened) window_ = std::make_unique<frmProgress>([this] { cancelPending_ = true; });
      window_->SetCancelButtonShown(windowStyle_ == tgxWindowStyle::WindowWithCancelButton);
      if (QWidget* caller = CallerWindow(); opened && caller) {
        window_->PlaceOver(*caller);
        caller_ = caller;
      }
      window_->show();
    }
    SetWindowCaption(windowCaption_);
  }

  // Shows the stored values, then lets the thread's pending window events run; this is where a click
  // on Cancel is seen, and where the caller's own handlers may run (even this object's StopTask).
  void UpdateWindow() {
    if (!window_) return;
    window_->ShowProgress(statusText_, percentage_);
    QCoreApplication::processEvents();
  }

  // The window goes, and the window the task was started from is shown again should it have been
  // minimised meanwhile (with the progress window, some window managers minimise the windows it
  // stands for): the program never stays out of sight once its task has ended. When the progress
  // window had the keyboard, that window takes it back, so that a keyboard user goes on where the task
  // was started (a window manager may leave the focus nowhere).
  void CloseWindow() {
    const bool hadKeyboard = window_ && window_->windowHandle() &&
                             QGuiApplication::focusWindow() == window_->windowHandle();
    window_.reset();
    if (caller_ && caller_->isMinimized()) {
      caller_->setWindowState((caller_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
      caller_->show();
    }
    if (caller_ && hadKeyboard) caller_->activateWindow();
    caller_.clear();
  }

  bool running_ = false;
  std::string statusText_;
  float percentage_ = 0;
  tgxWindowStyle windowStyle_ = tgxWindowStyle::NoWindow;
  std::string windowCaption_;
  float windowTop_ = 0;
  float windowLeft_ = 0;
  bool cancelPending_ = false;
  std::unique_ptr<frmProgress> window_;
  QPointer<QWidget> caller_;  // the window the progress window stands over
  std::vector<std::pair<std::uint32_t, std::shared_ptr<TaskGaugeEvents>>> sinks_;
  std::uint32_t nextCookie_ = 1;
};

std::unique_ptr<automation::Object> NewTaskGauge() { return std::make_unique<TaskGaugeObject>(); }

constexpr std::array<automation::ComponentClass, 1> kClasses{{
    {kTaskGaugeClassId, "tgxProject.TaskGauge", &NewTaskGauge},
}};

}  // namespace
}  // namespace qor::tgxProject

QOR_COMPONENT_SERVER(qor::tgxProject::kClasses);
