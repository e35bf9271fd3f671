// Edit > Paste Records: the records of the clipboard into a record set of a Qor database of version
// 3.0.0.

#include "busy_pointer.h"
#include "frm_main.h"
#include "globals.h"
#include "record_paste.h"
#include "records/program_names.h"
#include "ui/message_box.h"

namespace qor::dbm {

using namespace DataSourceType;

std::shared_ptr<datasource> frmMain::GetPasteTarget() const {
  const auto current = MainModule::CurrentDataSource;
  if (!current || current->DataType != Qor300Database || !RecordClipboard.HasRecords()) return current;
  const std::int32_t kind = PasteTargetKind(*RecordClipboard.DataSourcePtr());
  for (const auto& child : current->DataSources())
    if (child->DataType == kind) return child;
  return current;
}

bool frmMain::CanPasteTo(const std::shared_ptr<datasource>& target) {
  const auto refuse = [this](const std::string& reason) {
    ui::MessageBox(this, "Data cannot be copied to this destination. " + reason, kProductName,
                   ui::MB_OK | ui::MB_ICONERROR);
    return false;
  };
  const auto source = RecordClipboard.DataSourcePtr();
  if (target && target == source) return refuse("Source and destination are the same.");
  const auto database = target ? target->Parent() : nullptr;
  if (!database || database->DataType != Qor300Database)
    return refuse("Data can only be copied to a QOR database version 3 or higher.");
  // Records go only into the record set of their own kind.
  const std::int32_t kind = source ? PasteTargetKind(*source) : 0;
  if (target->DataType != kind) {
    const char* recordSet = kind == Qor300Panes ? "Panes" : kind == Qor300Frames ? "Frames" : "Shadings";
    if (kind == 0) return refuse("These records cannot be copied.");
    return refuse(std::string("These records can only be copied to the ") + recordSet + " of a QOR database.");
  }
  return true;
}

void frmMain::PasteRecords() {
  if (!RecordClipboard.HasRecords()) return;
  RunningTask task(*this);
  BusyPointer busy(*this);
  // What the paste works on, taken now: the window's events run while it lasts.
  const auto target = GetPasteTarget();
  const auto current = MainModule::CurrentDataSource;
  if (!CanPasteTo(target)) return;
  const std::string summary = PasteRun(*this, RecordClipboard.Clone(), target).Run();
  ShowAfterTask(current ? current->key : "", summary);
}

}  // namespace qor::dbm
