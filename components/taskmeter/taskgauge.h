#pragma once
// tgxProject.TaskGauge: the progress of one long task, as a status text and a percentage shown in a
// small progress window (optionally with a Cancel button) and announced through events. Created by
// class identifier (kTaskGaugeClassId).
//
// The caller sets the window style, calls StartTask, writes StatusText and Percentage as the task goes
// on and calls StopTask. Every write while a window is open repaints it and then processes the pending
// window events of the thread before it returns, so the caller's own event handlers may run in the
// middle of its task; the window is application-modal, so that the user's input reaches only it. All
// calls and all events belong to the one GUI thread; a window style with a window needs the program's
// QApplication.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "automation/automation_error.h"
#include "automation/object.h"

namespace qor::tgxProject {

inline constexpr std::string_view kTaskGaugeClassId = "{A0067D4D-7921-4968-8388-008B9A776CE3}";

enum class tgxWindowStyle : std::int32_t {
  NoWindow = 0,
  WindowNoCancelButton = 1,
  WindowWithCancelButton = 2,
};

inline constexpr char kTaskGaugeSource[] = "TaskGauge";
// StatusText or Percentage written, or StopTask called, while no task runs.
inline constexpr automation::ErrorNumber kTaskNotStarted = automation::InterfaceError(1001);
// WindowStyle written while a task runs.
inline constexpr automation::ErrorNumber kTaskInProgress = automation::InterfaceError(1002);

// The events of a TaskGauge, raised synchronously. The parameters refer to the stored values: a
// handler that assigns to one changes the stored status text or percentage, and the window shows the
// new value at its next update.
class TaskGaugeEvents {
public:
  virtual ~TaskGaugeEvents() = default;
  // After every write of StatusText, with the new text.
  virtual void StatusTextChanged(std::string& NewStatus) = 0;
  // After every write of Percentage, with the new value as written (not clamped).
  virtual void PercentageChanged(float& newPercentage) = 0;
  // The user clicked Cancel; raised once, at the first StatusText or Percentage write after the click.
  virtual void CancelButtonClick() = 0;
};

class TaskGauge : public automation::Object {
public:
  // Position of the progress window in twips (15 to a pixel), applied at once to an open window; a new
  // window stands where the platform places it until one of them is written. A value that is not a
  // number, infinite or beyond the 32-bit range in pixels raises 6 (overflow) and is not stored.
  virtual void SetWindowLeft(float value) = 0;
  virtual float WindowLeft() const = 0;
  virtual void SetWindowTop(float value) = 0;
  virtual float WindowTop() const = 0;
  // Caption of the progress window, applied at once to an open window.
  virtual void SetWindowCaption(std::string value) = 0;
  virtual std::string WindowCaption() const = 0;

  // The last status text; a write while no task runs raises kTaskNotStarted and changes nothing.
  virtual std::string StatusText() const = 0;
  virtual void SetStatusText(const std::string& value) = 0;
  // The last percentage as written; the window's bar shows it clamped to 0..100 (0 for a value that is
  // not a number). A write while no task runs raises kTaskNotStarted and changes nothing.
  virtual float Percentage() const = 0;
  virtual void SetPercentage(float value) = 0;

  // The style of the next StartTask, stored whatever it is (a style other than the three has no
  // window); a write while a task runs raises kTaskInProgress and keeps the old style.
  virtual void SetWindowStyle(tgxWindowStyle value) = 0;
  virtual tgxWindowStyle WindowStyle() const = 0;

  // Starts the task (afresh when one runs): opens or shows the window of the style, then sets the
  // status text to empty and the percentage to 0 with their events. A style with a window in a program
  // without a QApplication raises 429 and starts nothing.
  virtual void StartTask() = 0;
  // Sets the status text to empty and the percentage to 0 with their events, closes the window and
  // ends the task; raises kTaskNotStarted when no task runs.
  virtual void StopTask() = 0;

  // Connects a receiver of the events; it is held until Unadvise with the returned cookie (an unknown
  // cookie is ignored). Receivers are told in the order they were connected; null raises 5.
  virtual std::uint32_t Advise(std::shared_ptr<TaskGaugeEvents> sink) = 0;
  virtual void Unadvise(std::uint32_t cookie) = 0;
};

}  // namespace qor::tgxProject
