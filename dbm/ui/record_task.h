#pragma once
// What the paste and the delete of records share: their progress window, whose status texts also go to
// the main window's status bar, and the run over the records with Abort, Retry and Ignore for a record
// that fails.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ado/connection.h"
#include "command_error.h"
#include "dbinterface/database_refusal.h"

namespace qor::tgxProject {
class TaskGauge;
}

namespace qor::dbm {

class frmMain;

class RecordTaskProgress {
public:
  // Creates the progress object and starts its window with that caption and no Cancel button, at 0
  // percent and "Opening database...". Raises when the component cannot be created or started.
  RecordTaskProgress(frmMain& window, const std::string& caption);
  // Closes a window that Finish did not close (a run that ended by an error).
  ~RecordTaskProgress();
  RecordTaskProgress(const RecordTaskProgress&) = delete;
  RecordTaskProgress& operator=(const RecordTaskProgress&) = delete;

  // A status text of record i of count, with the percentage i / (count + 1) x 100, so that the bar
  // never reaches 100 while the run lasts.
  void Record(std::int32_t i, std::int32_t count, const std::string& text);
  // The last status text; the window closes.
  void Finish(const std::string& text);

private:
  void Status(const std::string& text);

  frmMain& window_;
  std::shared_ptr<tgxProject::TaskGauge> gauge_;
  bool running_ = false;
};

// Thrown by a record's step to end the whole run at once; the record is not counted.
struct EndOfRun {};

// Runs step(i) for the records i = 1 to count, whose changes (of the kind given) go into the
// database (none: null). A record whose step fails shows failureText(i, error) with the buttons
// Abort, Retry and Ignore (no icon, the program's product name as caption): Retry runs record i
// again, Ignore goes on with the next record, Abort ends the run. A database that cannot be written
// fails every record alike: found before the first record (RefuseAnUnwritableDatabase) or by a record
// (kDatabaseUnwritable), it is named in one box with OK and the critical icon, which ends the run.
// Returns how many records succeeded.
std::int32_t RunRecordByRecord(frmMain& window, ado::Connection* database, RecordChange change, std::int32_t count,
                               const std::function<void(std::int32_t)>& step,
                               const std::function<std::string(std::int32_t, const CommandError&)>& failureText);

// The last status text of a run: how many of the records were copied or deleted ("copied", "deleted").
std::string RunSummary(std::int32_t done, std::int32_t count, const std::string& verb);

}  // namespace qor::dbm
