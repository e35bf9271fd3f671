/*
 * Turns column descriptors into statement templates, runs them, and keeps the rows read as records
 * owned by the table. Reads go through the table's single recordset: open, make records with the
 * virtual CreateInstance, close. Hold stores each kept record and indexes it by its full key, so
 * later lookups give the same object without a query. Updates take the opposite path, from
 * UpdateBuffer's values through Write to a bound statement. Database errors and refused rows
 * caught here end in a message box and a null, zero or shortened result.
 */
#include "data/table.h"

#include <unordered_set>

#include "ado/ado_error.h"
#include "data/column_fault.h"
#include "data/database.h"
#include "data/show_message.h"
#include "data/write_back_statement.h"

namespace qor::calc {

using qor::ado::Error;
using qor::ado::Variant;

namespace {

bool Read(const TableColumn& column) { return column.readFlag != 0; }
bool Written(const TableColumn& column) { return column.writeFlag != 0; }
bool Any(const TableColumn&) { return true; }

void ShowNotConnected() { ShowMessage("Not connected to a database", "Error", MB_OK); }

}  // namespace

Table::Table(Database* owner, std::string name) : name_(std::move(name)), owner_(owner) {}

Table::~Table() { recordset_.reset(); }

void Table::AddColumn(TableColumn column) {
  columns_.push_back(std::move(column));
  columnCount_ = static_cast<int>(columns_.size());
}

// Walks the columns in the order they were added, so that order also fixes the order of the SET
// values UpdateBuffer must give. With formats, columns k (%d) and a (%g) give "k = %d, a = %g".
std::string Table::JoinedColumns(bool (*wanted)(const TableColumn&), bool withFormat, const char* separator) const {
  std::string text;
  for (const TableColumn& column : columns_) {
    if (!wanted(column)) continue;
    if (!text.empty()) text += separator;
    text += column.name;
    if (withFormat) text += " = " + column.format;
  }
  return text;
}

// The virtual operations.

template <typename Take>
void Table::ReadRows(Take take) {
  // A null from GetRowFields means there is no row to read. The same fields pointer serves every
  // row, so take gets its record before GetNextRow moves on. Records taken before a failure stay
  // with the table.
  try {
    const qor::ado::Fields* fields = GetRowFields(*this);
    while (fields) {
      take(CreateInstance(*fields));
      if (!GetNextRow(*this)) break;
    }
  } catch (const RecordRefused& refusal) {
    ShowRefusal(refusal);
  } catch (const Error& error) {
    ShowErrors(error);
  }
  // Reached after a normal end and after both caught failures, so the table's one recordset is
  // free for the next query.
  RecordsetClose(*this);
}

// The result tells whether there was a connection, not whether rows came: a query that does not
// open still gives 1. Held records, even a single one from FindById, make it return without
// reading.
int Table::Load() {
  if (!records_.empty()) return 1;
  if (!IsConnected()) {
    ShowNotConnected();
    return 0;
  }
  if (RecordsetOpen(*this, LoadStatement())) {
    ReadRows([this](std::unique_ptr<TableRecord> record) {
      if (record) Hold(std::move(record));
    });
  }
  // Links wait until the read is closed, since a lookup in this table would use the same
  // recordset. An override of ResolveLinks must not add records to this table here: growing
  // records_ would invalidate the loop.
  for (const auto& record : records_) ResolveLinks(*record);
  return 1;
}

// The index holds plain pointers into records_, so both must be emptied together. Record pointers
// handed out earlier dangle afterwards, and refused keys may be queried again.
void Table::Clear() {
  refused_.clear();
  heldByKey_.clear();
  records_.clear();
  columns_.clear();
}

std::string Table::ColumnList() const { return JoinedColumns(Read, false, ", "); }
std::string Table::SetList() const { return JoinedColumns(Written, true, ", "); }
std::string Table::NameValueList() const { return JoinedColumns(Any, true, "\r"); }
std::string Table::SelectClause() const { return "SELECT " + ColumnList() + " FROM " + name_; }
std::string Table::UpdateClause() const { return "UPDATE " + name_ + " SET " + SetList(); }

std::string Table::WhereClause() const {
  if (columns_.empty()) return " WHERE ";
  return " WHERE " + columns_.front().name + " = " + columns_.front().format;
}

// The qualified call bypasses overrides of WhereClause: a table of several keys still lists by its
// first column alone, which suits the single id that is bound.
std::string Table::ListWhereClause() const { return Table::WhereClause(); }

int Table::Update(const TableRecord& record) {
  if (!IsConnected()) {
    ShowNotConnected();
    return 0;
  }
  const std::string templ = UpdateStatement();
  std::vector<Variant> values;
  UpdateBuffer(values, templ, record);
  return Write(templ, values);
}

// Checks the connection itself because derived tables call it directly. Without a connection it
// returns before the failure is noted at CurrentDatabase.
int Table::Write(const std::string& templ, const std::vector<Variant>& values) {
  if (!IsConnected()) {
    ShowNotConnected();
    return 0;
  }
  const int written = WriteRow(templ, values);
  if (!written && CurrentDatabase) CurrentDatabase->NoteFailedWrite();
  return written;
}

int Table::WriteRow(const std::string& templ, const std::vector<Variant>& values) {
  BoundStatement bound;
  try {
    bound = BindTemplate(templ, values);
  } catch (const Error& error) {
    ShowErrors(error);
    return 0;
  }
  // A write-back is for one existing row: a statement that changes no row did not write it, unless
  // the row holds the values already.
  std::int64_t changed = 0;
  // With a write-back pair, an update that changes nothing is followed by the count query. A row
  // already holding the values gives changed 0 and rows 1, so the result is 1; a missing row gives
  // 0 and 0, so 0.
  const std::optional<WriteBackStatements> writeBack = UnlessUnchanged(bound);
  if (!writeBack) return UpdateRow(bound.sql, bound.parameters, &changed) && changed > 0 ? 1 : 0;
  if (!UpdateRow(writeBack->update.sql, writeBack->update.parameters, &changed)) return 0;
  if (changed > 0) return 1;
  std::int64_t rows = 0;
  return QueryNumber(writeBack->count.sql, writeBack->count.parameters, rows) && rows > 0 ? 1 : 0;
}

void Table::UpdateBuffer(std::vector<Variant>&, const std::string&, const TableRecord&) {
  ShowMessage("Called virtual function UpdateBuffer()", "Error", MB_OK);
}

std::vector<int> Table::ID(const TableRecord&, int) {
  ShowMessage("Called virtual function ID(record, icID)", "Error", MB_OK);
  return {};
}

// Callers skip the null, so a table without an override holds no records.
std::unique_ptr<TableRecord> Table::CreateInstance(const qor::ado::Fields&) {
  ShowMessage("Called virtual function CreateInstance", "Error", MB_OK);
  return nullptr;
}

void Table::ResolveLinks(TableRecord&) {}

std::string Table::OrderClause() const { return ""; }

// Lookups.

TableRecord* Table::FindById(int id) { return FindById(std::vector<int>{id}); }

// Asks in order of cost: refused keys, held records, then the database. Refusal goes by the first
// key alone, so one refused row {5, 1} also hides {5, 2}.
TableRecord* Table::FindById(const std::vector<int>& key) {
  if (!key.empty() && Refused(key.front())) return nullptr;
  // keyLength_ is 0 until a first record is held; a key then falls through to the query, as there
  // is nothing to search.
  if (key.size() == keyLength_) {
    if (TableRecord* held = HeldRecord(key)) return held;
  } else {
    // A part of the key: the first held record that agrees in it.
    for (const auto& record : records_)
      if (ID(*record, static_cast<int>(key.size())) == key) return record.get();
  }
  const std::string templ = FindByIdStatement();
  // A partial key can only be met from held records: {5} against a clause with two placeholders
  // ends here, before anything is bound.
  if (PlaceholderCount(WhereClause()) != static_cast<int>(key.size())) {
    ShowMessage("Incomplete key for FindById in " + name_, "Error", MB_OK);
    return nullptr;
  }
  BoundStatement bound;
  try {
    bound = BindTemplate(templ, std::vector<Variant>(key.begin(), key.end()));
  } catch (const Error& error) {
    ShowErrors(error);
    return nullptr;
  }
  if (!RecordsetOpen(*this, bound.sql, bound.parameters)) return nullptr;
  TableRecord* found = nullptr;
  try {
    if (const qor::ado::Fields* fields = GetRowFields(*this)) {
      std::unique_ptr<TableRecord> record = CreateInstance(*fields);
      if (record) {
        // Held before its links are resolved, so that a link leading back to this full key finds
        // the record instead of querying again.
        found = Hold(std::move(record));
        ResolveLinks(*found);
      }
    }
  } catch (const RecordRefused& refusal) {
    ShowRefusal(refusal);
  } catch (const Error& error) {
    ShowErrors(error);
    // An error after the record was held leaves it found and returned; only a row that gave no
    // record is marked.
    if (!found && !key.empty()) refused_.insert(key.front());
  }
  RecordsetClose(*this);
  return found;
}

bool Table::Refused(int firstKey) const { return refused_.count(firstKey) != 0; }

void Table::ShowRefusal(const RecordRefused& refusal) {
  refused_.insert(refusal.Key());
  ShowMessage(refusal.Description(), "QOR error message", MB_OK | MB_ICONWARNING);
}

// Starting from the length sets {0} apart from {0, 0}. The multiplication binds before the xor:
// {5} gives 1 * 1000003 ^ 5 = 1000006. The cast through unsigned keeps a negative key from filling
// the upper bits.
std::size_t Table::KeyHash::operator()(const std::vector<int>& key) const {
  std::size_t hash = key.size();
  for (int value : key) hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(value));
  return hash;
}

// emplace keeps an existing entry: a second record with the same key is stored, but lookups by
// full key go on giving the first.
TableRecord* Table::Hold(std::unique_ptr<TableRecord> record) {
  std::vector<int> key = ID(*record, -1);
  keyLength_ = key.size();
  TableRecord* held = record.get();
  records_.push_back(std::move(record));
  heldByKey_.emplace(std::move(key), held);
  return held;
}

TableRecord* Table::HeldRecord(const std::vector<int>& key) const {
  const auto found = heldByKey_.find(key);
  return found == heldByKey_.end() ? nullptr : found->second;
}

std::vector<TableRecord*> Table::FindAllById(int id) {
  std::vector<TableRecord*> result;
  if (!IsConnected()) {
    ShowNotConnected();
    return result;
  }
  BoundStatement bound;
  try {
    bound = BindTemplate(FindAllByIdStatement(), {Variant(id)});
  } catch (const Error& error) {
    ShowErrors(error);
    return result;
  }
  if (RecordsetOpen(*this, bound.sql, bound.parameters)) {
    // Rows with keys {3, 1}, {3, 2}, {3, 1} give two entries. For a key already held, the new
    // record is dropped and the held one listed, so earlier pointers stay valid.
    std::unordered_set<const TableRecord*> listed;
    ReadRows([this, &result, &listed](std::unique_ptr<TableRecord> record) {
      if (!record) return;
      TableRecord* held = HeldRecord(ID(*record, -1));
      if (!held) held = Hold(std::move(record));
      if (listed.insert(held).second) result.push_back(held);
    });
  }
  // Records held before this call are resolved again, so ResolveLinks must bear repeated calls.
  for (TableRecord* record : result) ResolveLinks(*record);
  return result;
}

int Table::ReadColumnsById(int id, const std::string& columnList,
                           const std::function<void(const qor::ado::Statement& row)>& take) {
  if (!IsConnected()) {
    ShowNotConnected();
    return 0;
  }
  BoundStatement bound;
  try {
    bound = BindTemplate("SELECT " + columnList + " FROM " + name_ + " " + ListWhereClause() + ";", {Variant(id)});
  } catch (const Error& error) {
    ShowErrors(error);
    return 0;
  }
  return ReadEachRow(bound.sql, bound.parameters, take);
}

// Statement templates.

std::string Table::LoadStatement() const { return SelectClause() + ";"; }
// OrderClause follows with no separator, so an override must begin with a blank.
std::string Table::FindByIdStatement() const { return SelectClause() + " " + WhereClause() + OrderClause() + ";"; }
std::string Table::FindAllByIdStatement() const { return SelectClause() + " " + ListWhereClause() + ";"; }
std::string Table::UpdateStatement() const { return UpdateClause() + WhereClause() + ";"; }

bool Table::IsConnected() const { return owner_ && !owner_->Path().empty(); }

bool TableAvailable(const Table* table, const std::string& className) {
  if (table) return true;
  ShowMessage(className + " not available", "Error", MB_OK);
  return false;
}

}  // namespace qor::calc
