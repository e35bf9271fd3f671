// Edit > Delete Records: the selected records out of a record set of a Qor database of version 3.0.0.

#include "ado/connection.h"
#include "automation/automation_error.h"
#include "busy_pointer.h"
#include "dbinterface/database_interface.h"
#include "frm_main.h"
#include "globals.h"
#include "record_task.h"
#include "records/program_names.h"
#include "ui/message_box.h"

namespace qor::dbm {

using namespace DataSourceType;

bool frmMain::AllowsDelete(const datasource* node) {
  const auto parent = node ? node->Parent() : nullptr;
  return parent && parent->DataType == Qor300Database;
}

void frmMain::DeleteCommand() {
  if (!Selection.HasRecords()) return;
  // The records are deleted from the selection's node, which must be the one on show.
  const auto node = Selection.DataSourcePtr();
  if (node != MainModule::CurrentDataSource || !AllowsDelete(node.get())) {
    ui::MessageBox(this, "This datasource does not allow deleting any records.", kProductName,
                   ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  if (ui::MessageBox(this, "Are you sure you want to remove these records? This action cannot be undone.",
                     kProgramTitle, ui::MB_YESNOCANCEL) != ui::IDYES)
    return;
  BusyPointer busy(*this);
  DeleteRecords();
}

void frmMain::DeleteRecords() {
  // Only the record sets of a Qor database of version 3.0.0 have records to delete.
  if (!Selection.HasRecords() || !AllowsDelete(Selection.DataSourcePtr().get())) return;
  RunningTask task(*this);
  // What the delete works on, taken now: the window's events run while it lasts.
  const RecordSelection records = Selection.Clone();
  const auto node = records.DataSourcePtr();
  const auto connection = node ? node->ADOConnection : nullptr;
  const auto current = MainModule::CurrentDataSource;
  const std::int32_t count = records.RecordsCount();

  RecordTaskProgress progress(*this, "Deleting records...");
  const auto deleteRecord = [&](std::int32_t i) {
    const std::string& identifier = records.SelectedRecordID(i);
    progress.Record(i, count, "Deleting " + identifier + "...");
    void (QOR_DatabaseInterface::*operation)(std::int32_t, ado::Connection&) = nullptr;
    switch (node->DataType) {
      case Qor300Panes: operation = &QOR_DatabaseInterface::DeleteGlazing; break;
      case Qor300Frames: operation = &QOR_DatabaseInterface::DeleteFrame; break;
      case Qor300Shadings: operation = &QOR_DatabaseInterface::DeleteShading; break;
      default: return;
    }
    if (!connection) throw automation::PlatformError(automation::kObjectNotSet, kProjectSource);
    (MainModule::DatabaseInterface.get()->*operation)(NumericRecordID(identifier), *connection);
  };
  const std::int32_t deleted = RunRecordByRecord(
      *this, connection.get(), RecordChange::Delete, count, deleteRecord,
      [&](std::int32_t i, const CommandError& error) {
        return "The record " + records.SelectedRecordID(i) + " could not be deleted: " + error.description;
      });
  const std::string summary = RunSummary(deleted, count, "deleted");
  progress.Finish(summary);
  ShowAfterTask(current ? current->key : "", summary);
}

}  // namespace qor::dbm
