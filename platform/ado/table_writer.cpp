/*
 * Stores, reads back and deletes single rows of one table by rowid, and works out the key of the
 * next row. The constructor finds out once whether a shown column is the rowid key and whether the
 * database has a sequence table; NextAutoNumber relies on the latter. Insert keeps one prepared
 * statement for each set of written columns and Read keeps one in all, both rebound on later
 * calls.
 */
#include "ado/table_writer.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "ado/table_object.h"
#include "ado/text_compare.h"

namespace qor::ado::detail {
namespace {

// The one column of the primary key when it is an INTEGER PRIMARY KEY (the rowid itself).
std::string RowIdKeyColumn(Connection& connection, const std::string& table) {
  Statement info(connection, "SELECT name, type FROM pragma_table_info(?) WHERE pk > 0;", {Variant(table)});
  if (!info.Step()) return "";
  const std::string name = info.Column(0).ToText();
  const bool integer = SameIgnoringCase(info.Column(1).ToText(), "INTEGER");
  // The second Step must find no row: a key of several columns is not the rowid, even when its
  // first column is an INTEGER.
  return integer && !info.Step() ? name : "";
}

}  // namespace

TableWriter::TableWriter(Connection& connection, std::string table, std::vector<std::string> columns)
    : connection_(connection), table_(std::move(table)), columns_(std::move(columns)) {
  const std::string key = RowIdKeyColumn(connection_, table_);
  const auto found = std::find_if(columns_.begin(), columns_.end(),
                                  [&key](const std::string& column) { return !key.empty() && SameIgnoringCase(column, key); });
  // Stays -1 when the table has no such key or the recordset does not show it.
  if (found != columns_.end()) autoNumber_ = static_cast<int>(found - columns_.begin());
  Statement sequence(connection_, "SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence';", {});
  hasSequence_ = sequence.Step() && sequence.ColumnInteger(0) > 0;
}

std::int32_t TableWriter::NextAutoNumber(std::int64_t highestPending) {
  // A table with AUTOINCREMENT never reuses a key, not even that of a deleted last row.
  std::string sql = "SELECT max(ifnull((SELECT max(rowid) FROM " + QuotedName(table_) + "), 0)";
  std::vector<Variant> parameters;
  if (hasSequence_) {
    sql += ", ifnull((SELECT seq FROM sqlite_sequence WHERE name = ?), 0)";
    parameters.emplace_back(table_);
  }
  Statement highest(connection_, sql + ", 0);", parameters);
  highest.Step();
  // With 1 the highest rowid, 2 in the sequence and 3 pending, the query gives 2 and the next key
  // is 4.
  const std::int64_t next = std::max(highest.ColumnInteger(0), highestPending) + 1;
  if (next > std::numeric_limits<std::int32_t>::max()) throw Error(kOverflow, CodeMeaning(kOverflow));
  return static_cast<std::int32_t>(next);
}

std::int64_t TableWriter::Insert(const std::vector<Variant>& values, const std::vector<bool>& written) {
  // A set of columns not seen before gets a null entry here, which is filled below once the
  // statement is prepared.
  std::unique_ptr<Statement>& insert = inserts_[written];
  std::vector<Variant> parameters;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (written[i]) parameters.push_back(values[i]);
  }
  if (insert) {
    insert->Rebind(parameters);
  } else {
    std::string names;
    std::string placeholders;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (!written[i]) continue;
      names += (names.empty() ? "" : ", ") + QuotedName(columns_[i]);
      placeholders += placeholders.empty() ? "?" : ", ?";
    }
    // With a and c written out of a, b, c this gives ("a", "c") VALUES (?, ?), matching the order
    // of parameters. With none written, DEFAULT VALUES stands in, as an empty column list is not
    // valid SQL.
    const std::string sql = "INSERT INTO " + QuotedName(table_) +
                            (names.empty() ? " DEFAULT VALUES;" : " (" + names + ") VALUES (" + placeholders + ");");
    insert = std::make_unique<Statement>(connection_, sql, parameters);
  }
  insert->Step();
  // The engine keeps this per connection, so it must be read before another insert runs there.
  return sqlite3_last_insert_rowid(connection_.Handle());
}

std::vector<Variant> TableWriter::Read(std::int64_t rowid) {
  const std::vector<Variant> key{Variant(static_cast<double>(rowid))};
  if (read_) {
    read_->Rebind(key);
  } else {
    read_ = std::make_unique<Statement>(connection_, "SELECT * FROM " + QuotedName(table_) + " WHERE rowid = ?;", key);
  }
  if (!read_->Step()) throw Error(kNoCurrentRecord, CodeMeaning(kNoCurrentRecord));
  std::vector<Variant> values;
  for (int i = 0; i < read_->ColumnCount(); ++i) values.push_back(read_->Column(i));
  return values;
}

void TableWriter::Delete(std::int64_t rowid) {
  Statement erase(connection_, "DELETE FROM " + QuotedName(table_) + " WHERE rowid = ?;", {Variant(static_cast<double>(rowid))});
  erase.Step();
  // Deleting a missing row is no error to the engine; the count of changed rows is what shows it.
  if (sqlite3_changes(connection_.Handle()) != 1) {
    throw Error(kUnspecifiedError, "Row cannot be located for updating. Some values may have been changed since it was last read.");
  }
}

}  // namespace qor::ado::detail
