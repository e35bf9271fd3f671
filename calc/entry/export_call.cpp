#include "entry/export_call.h"

#include "data/database_wait.h"
#include "data/library_state.h"
#include "data/show_message.h"
#include "format/number_format.h"
#include "matrix/matrix_error.h"

namespace qor::calc {

ExportCall::ExportCall(std::string exportName)
    : exportName_(std::move(exportName)), database_(ConnectOnTenAngles()) {
  // The matrix library shows its zero-pivot box once per call.
  ResetMatrixMessages();
  qor::ado::Connection* connection = database_ ? database_->Connection() : nullptr;
  // Without an open connection every read and write of the call fails with its own boxes.
  if (!connection || !connection->IsOpen()) return;
  try {
    transaction_.emplace(*connection, static_cast<int>(DatabaseWait().count()));
  } catch (const qor::ado::Error& error) {
    // Without its transaction the call could neither wait for other writers nor keep its writes
    // together: it ends here.
    ShowErrors(error);
    Disconnect();
    database_ = nullptr;
  } catch (...) {
    // The destructor of a call that was not made does not run: it disconnects here.
    Disconnect();
    throw;
  }
}

ExportCall::~ExportCall() {
  if (!database_) return;
  if (transaction_) {
    try {
      transaction_->Rollback();
    } catch (...) {
      // Closing the connection takes back whatever is left.
    }
    transaction_.reset();
  }
  Disconnect();
}

void ExportCall::CheckWriteBack(int result) const {
  if (result != 0) return;
  database_->NoteFailedWrite();
  ShowWriteError(exportName_);
}

bool ExportCall::Finish() {
  if (!transaction_) return false;
  bool kept = false;
  try {
    if (database_->WriteFailed() || CallOutOfMemory()) {
      transaction_->Rollback();
    } else {
      transaction_->Commit();
      kept = true;
    }
  } catch (const qor::ado::Error& error) {
    ShowErrors(error);
  }
  transaction_.reset();
  return kept;
}

QorDB* ExportCall::ConnectOnTenAngles() {
  StartCallMessages();
  calcContext.Build(1);
  return Connect(DatabaseBaseName);
}

void ExportCall::SwitchToFullGrid() { calcContext.Build(2); }

// Names the record looked for: a caller that passed no id of its own sees which default it got.
void ExportCall::ShowUnknownId(const char* kind, std::int32_t id) {
  ShowMessage(qor::fmt::Format("Unknown id: no %s %d", kind, static_cast<int>(id)), "Error", MB_OK | MB_ICONERROR);
}

}  // namespace qor::calc
