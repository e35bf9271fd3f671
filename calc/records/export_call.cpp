/*
 * Ties the database connection to the lifetime of an ExportCall; the destructor disconnects only
 * what its own constructor connected, so a refused nested call leaves the running call's database
 * open.
 */
#include "records/export_call.h"

#include "records/library_state.h"
#include "records/show_message.h"

namespace qor::calc {

ExportCall::ExportCall(std::string exportName)
    : exportName_(std::move(exportName)), database_(Connect(DatabaseBaseName)) {}

ExportCall::~ExportCall() {
  if (database_) Disconnect();
}

void ExportCall::CheckWriteBack(int result) const {
  if (result == 0) ShowMessage("Write error in " + exportName_, "Error", MB_OK);
}

void ExportCall::SwitchToFullGrid() { calcContext.Build(2); }

void ExportCall::ShowUnknownId() { ShowMessage("Unknown id", "Error", MB_OK | MB_ICONERROR); }

}  // namespace qor::calc
