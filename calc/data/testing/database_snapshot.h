#pragma once
// Test support of the exports' write-backs: a statement run on a database file, the first value a
// query gives, every cell of some tables, and the cells that differ between two such snapshots.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"

namespace qor::calc {

inline void ExecuteSql(const std::filesystem::path& database, const std::string& sql) {
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  connection.Execute(sql);
}

// The first column of the first row the query gives, as a number.
inline double FirstValue(const std::filesystem::path& database, const std::string& sql) {
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  qor::ado::Recordset rows;
  rows.Open(connection, sql);
  return rows.GetFields().Item(0).ToDouble();
}

// Every cell as "table/row key/column" -> value text ("NULL" for a Null).
using Snapshot = std::map<std::string, std::string>;

// A table and the SQL expression of its row key.
struct SnapshotTable {
  const char* table;
  const char* key;
};

inline Snapshot TakeSnapshot(const std::filesystem::path& database, const std::vector<SnapshotTable>& tables) {
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  Snapshot cells;
  for (const SnapshotTable& t : tables) {
    qor::ado::Recordset rows;
    rows.Open(connection, std::string("SELECT ") + t.key + " AS row_key, * FROM " + t.table);
    for (; !rows.Eof(); rows.MoveNext()) {
      const qor::ado::Fields& f = rows.GetFields();
      for (int i = 1; i < f.Count(); ++i)
        cells[std::string(t.table) + "/" + f.Item(0).ToText() + "/" + f.Name(i)] =
            f.Item(i).IsNull() ? "NULL" : f.Item(i).ToText();
    }
  }
  return cells;
}

// The cells added, changed or gone.
inline std::set<std::string> Changed(const Snapshot& before, const Snapshot& after) {
  std::set<std::string> changed;
  for (const auto& [cell, value] : after)
    if (!before.count(cell) || before.at(cell) != value) changed.insert(cell);
  for (const auto& [cell, value] : before)
    if (!after.count(cell)) changed.insert(cell);
  return changed;
}

}  // namespace qor::calc
