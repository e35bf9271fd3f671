/*
 * Opens the calculation database, runs the reads and writes of the tables on it and turns engine
 * errors into message boxes. A Database takes over a kept connection or opens a new one, and Close
 * hands it back to be kept. A Table is read with RecordsetOpen, then GetRowFields and GetNextRow
 * in turn until the rows end, then RecordsetClose; ReadEachRow, QueryNumber and UpdateRow need no
 * Table. Errors caught here meet in ShowErrors, which first lets the Database concerned treat them
 * as a refusal.
 */
#include "data/database.h"

#include <filesystem>
#include <optional>

#include "format/number_format.h"
#include "process/process_environment.h"
#include "data/database_wait.h"
#include "data/file_snapshot.h"
#include "data/kept_connection.h"
#include "data/show_message.h"
#include "data/table.h"
#include "ado/statement.h"

namespace qor::calc {

using qor::ado::Error;
using qor::ado::Variant;

// The free functions reach their connection through this pointer, and while it is null they show a
// message and return 0. The constructor of Database does not set it.
Database* CurrentDatabase = nullptr;

namespace {

qor::ado::Connection* CurrentConnection() { return CurrentDatabase ? CurrentDatabase->Connection() : nullptr; }

std::string RefusalText(qor::ado::FileRefusal refusal, const std::string& path) {
  using qor::ado::FileRefusal;
  switch (refusal) {
    case FileRefusal::HeldByAnotherProgram:
      // The wait is held in milliseconds, and %g drops needless zeros: 2000 reads as 2 seconds,
      // 1500 as 1.5.
      return "The database " + path + " is held by another program and did not become free within " +
             qor::fmt::Format("%g", static_cast<double>(DatabaseWait().count()) / 1000.0) +
             " seconds: nothing is stored.";
    case FileRefusal::HeldByThisProgram: {
      const std::optional<std::string> program = qor::process::ExecutablePath();
      return "The database " + path + " is held by this program itself" + (program ? " (" + *program + ")" : "") +
             ", in a statement or transaction of its own that it has not ended: it must end it (finish or reset the "
             "statement, commit or roll back the transaction) before it calls. Nothing is stored.";
    }
    case FileRefusal::ReadOnly: return "The database " + path + " is read-only: nothing is stored.";
    case FileRefusal::DiskFull: return "The disk of the database " + path + " is full: nothing is stored.";
    case FileRefusal::DiskError:
      return "The disk of the database " + path + " reported an input/output error: nothing is stored.";
    case FileRefusal::FolderReadOnly:
      return "The database " + path + " cannot be changed: its folder " +
             std::filesystem::path(path).parent_path().string() +
             " is read-only, so its journal cannot be created there. Nothing is stored.";
    case FileRefusal::JournalNotCreated:
      return "The database " + path + " cannot be changed: its journal cannot be created in its folder " +
             std::filesystem::path(path).parent_path().string() + ". Nothing is stored.";
    case FileRefusal::NotADatabase: {
      std::error_code error;
      // The overload with an error code does not throw. A size that cannot be read counts as not
      // empty and gets the second text.
      const bool empty = std::filesystem::file_size(path, error) == 0 && !error;
      return path + " is not a database: " +
             (empty ? "the file is empty." : "its contents are not in the format of a database, or are damaged.");
    }
    case FileRefusal::None: break;
  }
  return {};
}

}  // namespace

Database::Database(const std::string& path) {
  const char separator = qor::process::UserDecimalSeparator();
  // An unusual separator only brings a warning; the database is opened all the same.
  if (separator != '.' && separator != ',') {
    ShowMessage(std::string("Unknown decimal seperator : ") + separator + " \n Change your international settings",
                "Warning", MB_OK | MB_ICONWARNING);
  }
  Open(path);
}

Database::~Database() {
  // After an explicit Close there may be no connection left, and a second Close would show "No
  // connection to close".
  if (connection_) Close();
}

int Database::Open(const std::string& path) {
  path_ = path;
  absolutePath_ = AbsoluteFilePath(path);
  connectionString_ = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";";
  const int waitMs = static_cast<int>(DatabaseWait().count());
  // Looked up by the absolute path, the same key under which Close keeps the connection, so that
  // the result does not depend on how the caller wrote the path.
  connection_ = TakeKeptConnection(absolutePath_);
  if (connection_) {
    // ShowRefusal may have set the timeout to 0 during an earlier use of this connection, so the
    // wait is set again.
    connection_->SetBusyTimeout(waitMs);
    return 1;
  }
  connection_ = std::make_unique<qor::ado::Connection>(waitMs);
  // A database that the calling program holds itself is refused at once, not waited for.
  connection_->WaitOnlyForOtherPrograms(true);
  try {
    connection_->Open(connectionString_);
    // The engine writes through a view by first copying the view's row into a temporary table. In a
    // temporary store on disk each such table gets a page cache that takes room for 20 pages (about
    // 85 KiB) at once; with the C library's default heap thresholds that block grows the heap and
    // is handed back to the system at the end of every statement (20 times in a shading's
    // write-back), and its pages fault in again at the next. In memory the table takes its few
    // pages one by one, from memory the heap keeps.
    connection_->Execute("PRAGMA temp_store = MEMORY;");
  } catch (const Error& error) {
    // Passes this object, because CurrentDatabase may still be null or another database while the
    // constructor runs.
    ShowErrors(error, this);
    return 0;
  }
  return 1;
}

int Database::Close() {
  if (!connection_) {
    ShowComError(Error(qor::ado::kInvalidPointer, "No connection to close", "Database::Close"));
    return 0;
  }
  KeepConnection(std::move(connection_), absolutePath_);
  path_.clear();
  return 1;
}

int RecordsetOpen(Table& table, const std::string& sql, const std::vector<Variant>& parameters) {
  qor::ado::Connection* connection = CurrentConnection();
  if (!connection) {
    ShowMessage("No connection available for RecordsetOpen", "Error", MB_OK | MB_ICONWARNING);
    return 0;
  }
  std::unique_ptr<qor::ado::Recordset>& recordset = table.OpenRecordset();
  // Replacing an open recordset would drop the rows the table is still reading, so a second open
  // is refused.
  if (recordset) {
    ShowMessage("Recordset is already open, so not available for RecordsetOpen", "Error", MB_OK | MB_ICONWARNING);
    return 0;
  }
  recordset = std::make_unique<qor::ado::Recordset>();
  try {
    recordset->Open(*connection, sql, parameters);
  } catch (const Error& error) {
    ShowErrors(error);
    // Without the reset, the next attempt would be turned away as already open.
    recordset.reset();
    return 0;
  } catch (...) {
    recordset.reset();  // the table can read again
    throw;
  }
  return 1;
}

void RecordsetClose(Table& table) { table.OpenRecordset().reset(); }

const qor::ado::Fields* GetRowFields(Table& table) {
  const std::unique_ptr<qor::ado::Recordset>& recordset = table.OpenRecordset();
  if (!recordset) {
    ShowMessage("No recordset available for GetNextRow", "Error", MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  // Null without a message means the rows have ended; null after a message means the table was not
  // open. GetRowFields does not move, so the first row is read before any GetNextRow.
  return recordset->Eof() ? nullptr : &recordset->GetFields();
}

// False at the end of the rows, on an error and without a recordset, so a reading loop stops in
// each case.
bool GetNextRow(Table& table) {
  const std::unique_ptr<qor::ado::Recordset>& recordset = table.OpenRecordset();
  if (!recordset) {
    ShowMessage("No recordset available for GetNextRow", "Error", MB_OK | MB_ICONWARNING);
    return false;
  }
  try {
    recordset->MoveNext();
  } catch (const Error& error) {
    ShowErrors(error);
    return false;
  }
  return !recordset->Eof();
}

// Calls take once for each row while the statement is still running. An Error thrown by take
// itself is also shown here and ends the reading with 0; rows taken before it stay taken.
int ReadEachRow(const std::string& sql, const std::vector<Variant>& parameters,
                const std::function<void(const qor::ado::Statement& row)>& take) {
  qor::ado::Connection* connection = CurrentConnection();
  if (!connection) {
    ShowMessage("No connection available for RecordsetOpen", "Error", MB_OK | MB_ICONWARNING);
    return 0;
  }
  try {
    qor::ado::Statement query(*connection, sql, parameters);
    while (query.Step()) take(query);
  } catch (const Error& error) {
    ShowErrors(error);
    return 0;
  }
  return 1;
}

// NULL becomes an empty text, which FieldAsLong and FieldAsDouble turn into 0 and FieldAsText
// returns as it is. A text that is not empty goes on to the conversion of Variant.
Variant GetFieldValue(const qor::ado::Fields& fields, int columnIndex) {
  const Variant& value = fields.Item(columnIndex);
  return value.IsNull() ? Variant("") : value;
}

std::int32_t FieldAsLong(const qor::ado::Fields& fields, int columnIndex) {
  const Variant value = GetFieldValue(fields, columnIndex);
  return value.IsText() && value.ToText().empty() ? 0 : value.ToLong();
}

double FieldAsDouble(const qor::ado::Fields& fields, int columnIndex) {
  const Variant value = GetFieldValue(fields, columnIndex);
  return value.IsText() && value.ToText().empty() ? 0.0 : value.ToDouble();
}

std::string FieldAsText(const qor::ado::Fields& fields, int columnIndex) {
  return GetFieldValue(fields, columnIndex).ToText();
}

int UpdateRow(const std::string& sql, const std::vector<Variant>& parameters, std::int64_t* changedRows) {
  qor::ado::Connection* connection = CurrentConnection();
  if (!connection) {
    ShowMessage("No connection available for UpdateRow", "Error", MB_OK | MB_ICONWARNING);
    return 0;
  }
  // What a call computed after it ran out of memory is not to be trusted.
  if (CallOutOfMemory()) return 0;
  try {
    const std::int64_t changed = connection->Execute(sql, parameters);
    // Written only when the statement succeeded, so on a return of 0 the caller's count keeps its
    // old value.
    if (changedRows) *changedRows = changed;
  } catch (const Error& error) {
    ShowErrors(error);
    return 0;
  }
  return 1;
}

int QueryNumber(const std::string& sql, const std::vector<Variant>& parameters, std::int64_t& number) {
  qor::ado::Connection* connection = CurrentConnection();
  if (!connection) {  // asked within a write-back, whose UpdateRow it completes
    ShowMessage("No connection available for UpdateRow", "Error", MB_OK | MB_ICONWARNING);
    return 0;
  }
  try {
    qor::ado::Statement query(*connection, sql, parameters);
    // A query without rows gives 0 and still counts as a success; after an error number is left as
    // it was.
    number = query.Step() ? query.ColumnInteger(0) : 0;
  } catch (const Error& error) {
    ShowErrors(error);
    return 0;
  }
  return 1;
}

void ShowProviderErrors(const qor::ado::Connection& connection) {
  for (const qor::ado::ProviderError& entry : connection.Errors()) {
    ShowMessage(qor::fmt::Format("\t Error number: %lx\t%s", static_cast<unsigned long>(entry.number), entry.description.c_str()),
                "ADO provider error", MB_OK);
  }
}

void ShowComError(const Error& error) {
  const std::string text = qor::fmt::Format("\tCode = %08lx\n", static_cast<unsigned long>(error.Code())) +
                           qor::fmt::Format("\tCode meaning = %s\n", qor::ado::CodeMeaning(error.Code()).c_str()) +
                           qor::fmt::Format("\tSource = %s\n", error.Source().c_str()) +
                           qor::fmt::Format("\tDescription = %s\n", error.Description().c_str());
  ShowMessage(text, "COM error", MB_OK);
}

// Returns true when the error needs no further message from ShowErrors. It looks at the first
// entry of the connection's error list: an ended transaction is only noted, lack of memory goes to
// ShowOutOfMemory, and a file refusal gets its own text. Errors from another source, or without an
// entry, are left to the caller.
bool Database::ShowRefusal(const Error& error) {
  // The engine's failures leave their number in the connection's error list.
  if (!connection_ || connection_->Errors().empty() || error.Source() != "SQLite") return false;
  if (connection_->Errors().front().number == qor::ado::kTransactionEnded) {
    transactionEnded_ = true;
    return true;
  }
  if (qor::ado::OutOfMemory(connection_->Errors().front())) {
    ShowOutOfMemory();
    return true;
  }
  const qor::ado::FileRefusal refusal = qor::ado::RefusalOf(connection_->Errors().front());
  if (refusal == qor::ado::FileRefusal::None) return false;
  // Only the first refusal is shown and remembered; later ones still return true, so one locked
  // file does not bring a box for every statement that fails on it.
  if (refusal_ == qor::ado::FileRefusal::None) {
    refusal_ = refusal;
    ShowMessage(RefusalText(refusal, absolutePath_), "Error", MB_OK | MB_ICONERROR);
  }
  // The call has waited once: what it still runs on the database on its way out does not wait again.
  if (refusal == qor::ado::FileRefusal::HeldByAnotherProgram || refusal == qor::ado::FileRefusal::HeldByThisProgram)
    connection_->SetBusyTimeout(0);
  return true;
}

// Without a database given, the current one is meant. If it does not recognise a refusal, its
// provider errors are shown one by one, then the error itself.
void ShowErrors(const Error& error, Database* concerned) {
  if (!concerned) concerned = CurrentDatabase;
  if (concerned && concerned->ShowRefusal(error)) return;
  if (concerned && concerned->Connection()) ShowProviderErrors(*concerned->Connection());
  ShowComError(error);
}

void ShowWriteError(const std::string& where) {
  // Once writes are refused, the general "Write error in" box is left out.
  if (CurrentDatabase && CurrentDatabase->WritesRefused()) return;
  ShowMessage("Write error in " + where, "Error", MB_OK);
}

}  // namespace qor::calc
