/*
 * Shows the progress of a run over records and carries out the run itself. RecordTaskProgress
 * sends each status text to both the gauge and the main window. RunRecordByRecord calls the
 * caller's step for one record at a time, turns what it throws into a CommandError and lets the
 * user decide how to go on. The two do not call each other; the caller's step links them.
 */
#include "record_task.h"

#include "automation/create_object.h"
#include "dbinterface/database_interface_errors.h"
#include "frm_main.h"
#include "records/program_names.h"
#include "taskmeter/taskgauge.h"
#include "ui/message_box.h"

namespace qor::dbm {

RecordTaskProgress::RecordTaskProgress(frmMain& window, const std::string& caption)
    : window_(window), gauge_(automation::CreateObject<tgxProject::TaskGauge>(tgxProject::kTaskGaugeClassId)) {
  gauge_->SetWindowCaption(caption);
  gauge_->SetWindowStyle(tgxProject::tgxWindowStyle::WindowNoCancelButton);
  gauge_->StartTask();
  running_ = true;
  gauge_->SetPercentage(0);
  Status("Opening database...");
}

RecordTaskProgress::~RecordTaskProgress() {
  // May run while an exception unwinds the stack, so a failure of StopTask is caught by TryStep
  // and dropped.
  if (running_) TryStep([this] { gauge_->StopTask(); });
}

void RecordTaskProgress::Record(std::int32_t i, std::int32_t count, const std::string& text) {
  // The casts keep the fraction, which integer division would cut to 0: record 3 of 3 gives 75.
  gauge_->SetPercentage(static_cast<float>(i) / static_cast<float>(count + 1) * 100.0f);
  Status(text);
}

void RecordTaskProgress::Status(const std::string& text) {
  gauge_->SetStatusText(text);
  window_.SetStatusText(text);
}

void RecordTaskProgress::Finish(const std::string& text) {
  Status(text);
  // Cleared before StopTask, so the destructor does not stop the task a second time if this call
  // raises.
  running_ = false;
  gauge_->StopTask();
}

namespace {

// Whether the failure is of a database that no record can change; its box, shown here, ends the run.
bool EndsTheRun(frmMain& window, const CommandError& failure) {
  // Number and source must both match, as another component may use the same number for something
  // else.
  if (failure.number != kDatabaseUnwritable || failure.source != kProductName) return false;
  ui::MessageBox(&window, failure.description, kProductName, ui::MB_OK | ui::MB_ICONERROR);
  return true;
}

}  // namespace

std::int32_t RunRecordByRecord(frmMain& window, ado::Connection* database, RecordChange change, std::int32_t count,
                               const std::function<void(std::int32_t)>& step,
                               const std::function<std::string(std::int32_t, const CommandError&)>& failureText) {
  if (database) {
    const auto failure = TryStep([&] { RefuseAnUnwritableDatabase(*database, change); });
    // Any other failure of this check is dropped, and the records are tried.
    if (failure && EndsTheRun(window, *failure)) return 0;
  }
  std::int32_t done = 0;
  // The index advances in the body, because Retry has to run the same record again.
  for (std::int32_t i = 1; i <= count;) {
    std::optional<CommandError> failure;
    try {
      step(i);
    } catch (const EndOfRun&) {
      break;
    } catch (...) {
      failure = ErrorOf(std::current_exception());
    }
    if (!failure) {
      ++done;
      ++i;
      continue;
    }
    if (EndsTheRun(window, *failure)) break;
    const int answer = ui::MessageBox(&window, failureText(i, *failure), kProductName, ui::MB_ABORTRETRYIGNORE);
    if (answer == ui::IDABORT) break;
    if (answer != ui::IDRETRY) ++i;
  }
  return done;
}

std::string RunSummary(std::int32_t done, std::int32_t count, const std::string& verb) {
  return "Ready: " + std::to_string(done) + " of " + std::to_string(count) + " records " + verb + ".";
}

}  // namespace qor::dbm
