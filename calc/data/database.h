#pragma once
// The connection of one exported call to the calculation database, and the row operations through
// which the tables run their statements: open a read for a statement, step through its rows, read a
// field by column index, close it, and run a statement that writes. Every failure of the database
// layer is shown where it happens (the provider's error list, then the error itself) and turned into
// the operation's failure value; nothing is thrown to the callers, except by GetFieldValue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ado/ado_error.h"
#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/statement.h"
#include "ado/variant.h"

namespace qor::calc {

class Table;

class Database {
public:
  // Checks the user's decimal separator and opens the file; whatever goes wrong is shown, and the
  // object exists with or without a usable connection.
  explicit Database(const std::string& path);
  virtual ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  int Open(const std::string& path);  // 1 when open, 0 after a failure (shown)
  int Close();                        // 1 when closed, 0 after a failure (shown)

  const std::string& Path() const { return path_; }  // empty: not connected
  const std::string& ConnectionString() const { return connectionString_; }
  qor::ado::Connection* Connection() const { return connection_.get(); }  // null: no connection object

  // A write-back of the call failed: its writes are taken back when the call ends.
  void NoteFailedWrite() { writeFailed_ = true; }
  bool WriteFailed() const { return writeFailed_; }

  // The refusal of the database file that the call has shown in its own words (held by another
  // program beyond the wait or, at once, by the calling program itself, read-only, in a read-only
  // folder, its journal not created, on a full disk or one that failed), once per call; None before.
  qor::ado::FileRefusal Refusal() const { return refusal_; }
  // Whether the call has said why its writes are not stored: a refusal of the file, or a failure
  // after which the engine ended the call's transaction, so that its later writes were not run.
  bool WritesRefused() const { return refusal_ != qor::ado::FileRefusal::None || transactionEnded_; }
  // Shows the refusal that a failure of the engine on this connection stands for, unless the call
  // has shown one already; true, without a box, for a write not run after the engine ended the
  // call's transaction (the failure that ended it was shown where it happened); true also for the
  // engine running out of memory, which the call says once (ShowOutOfMemory); false otherwise.
  bool ShowRefusal(const qor::ado::Error& error);

private:
  bool writeFailed_ = false;
  bool transactionEnded_ = false;
  qor::ado::FileRefusal refusal_ = qor::ado::FileRefusal::None;
  std::string path_;
  // Of the file at path_ when it was opened, found once: the folder does not change within a call.
  std::string absolutePath_;
  std::string connectionString_;
  std::unique_ptr<qor::ado::Connection> connection_;
};

// The database object of the running exported call, null between calls: the row operations below
// reach the connection through it. While it is set, every further exported call is refused.
extern Database* CurrentDatabase;

// Row operations on the connection of CurrentDatabase (the read belongs to the table).
int RecordsetOpen(Table& table, const std::string& sql, const std::vector<qor::ado::Variant>& parameters = {});
void RecordsetClose(Table& table);
const qor::ado::Fields* GetRowFields(Table& table);  // null at the end of the rows or on failure
bool GetNextRow(Table& table);                        // true when a row is current after the move

// Runs a query on the connection of CurrentDatabase and hands each of its rows, as the statement
// standing on it, to take, in order: for lists read column by column into flat arrays, without a
// recordset or records. 1 when every row was read; 0 after a failure of the query (shown as the
// operations above show theirs), which ends the reading: the rows handed on before stay taken.
int ReadEachRow(const std::string& sql, const std::vector<qor::ado::Variant>& parameters,
                const std::function<void(const qor::ado::Statement& row)>& take);

// The value of the field with the 0-based index in the current row; a Null value is given as an
// empty text. Throws qor::ado::Error (no such column, no current row): record readers let it reach
// the table, which shows it.
qor::ado::Variant GetFieldValue(const qor::ado::Fields& fields, int columnIndex);

// The conversions of the record readers: a field read as an empty text (a Null) is the number 0.
// Throw qor::ado::Error for a value that is not a number.
std::int32_t FieldAsLong(const qor::ado::Fields& fields, int columnIndex);
double FieldAsDouble(const qor::ado::Fields& fields, int columnIndex);
std::string FieldAsText(const qor::ado::Fields& fields, int columnIndex);

// Runs a statement that returns no rows. 1 when it ran (however many rows it changed, which is
// given in changedRows when asked for), 0 after a failure (shown), and 0 without running it once the
// call has run out of memory.
int UpdateRow(const std::string& sql, const std::vector<qor::ado::Variant>& parameters = {},
              std::int64_t* changedRows = nullptr);

// Runs a query whose first column of its first row is a whole number, given in number (0 when it
// gives no row). 1 when it ran, 0 after a failure (shown).
int QueryNumber(const std::string& sql, const std::vector<qor::ado::Variant>& parameters, std::int64_t& number);

// One box per entry of the connection's provider error list.
void ShowProviderErrors(const qor::ado::Connection& connection);
// One box for the error itself.
void ShowComError(const qor::ado::Error& error);
// Both, for the database concerned (null: CurrentDatabase); or, when the failure is a refusal of the
// database file, the one message that says so (Database::ShowRefusal).
void ShowErrors(const qor::ado::Error& error, Database* concerned = nullptr);

// Shows "Write error in <where>" for a write-back that failed, unless the call has already said why
// the database refused it.
void ShowWriteError(const std::string& where);

}  // namespace qor::calc
