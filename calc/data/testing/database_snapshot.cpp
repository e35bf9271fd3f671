/*
 * Each helper opens its own connection to the given file, so the helpers share nothing but the
 * database itself. To see what some code wrote, a caller takes a snapshot, runs that code, takes a
 * second snapshot of the same tables and hands both to Changed, which works on the two maps alone.
 */
#include "data/testing/database_snapshot.h"

#include "ado/connection.h"
#include "ado/recordset.h"

namespace qor::calc {

namespace {

void Open(qor::ado::Connection& connection, const std::filesystem::path& database) {
  connection.Open("Data Source=" + database.string() + ";");
}

}  // namespace

void ExecuteSql(const std::filesystem::path& database, const std::string& sql) {
  qor::ado::Connection connection;
  Open(connection, database);
  connection.Execute(sql);
}

double FirstValue(const std::filesystem::path& database, const std::string& sql) {
  qor::ado::Connection connection;
  Open(connection, database);
  qor::ado::Recordset rows;
  rows.Open(connection, sql);
  return rows.GetFields().Item(0).ToDouble();
}

Snapshot TakeSnapshot(const std::filesystem::path& database, const std::vector<SnapshotTable>& tables) {
  qor::ado::Connection connection;
  Open(connection, database);
  Snapshot cells;
  for (const SnapshotTable& t : tables) {
    qor::ado::Recordset rows;
    // The key expression is selected first, so Item(0) is the row key whatever the table's own
    // column order.
    rows.Open(connection, std::string("SELECT ") + t.key + " AS row_key, * FROM " + t.table);
    for (; !rows.Eof(); rows.MoveNext()) {
      const qor::ado::Fields& f = rows.GetFields();
      // Row keys must be unique within a table: rows with equal keys share cell names, and the
      // later row overwrites the earlier.
      const std::string row = std::string(t.table) + "/" + f.Item(0).ToText() + "/";
      for (int i = 1; i < f.Count(); ++i)
        cells.insert_or_assign(row + f.Name(i), f.Item(i).IsNull() ? "NULL" : f.Item(i).ToText());
    }
  }
  return cells;
}

std::set<std::string> Changed(const Snapshot& before, const Snapshot& after) {
  // Both maps are sorted by cell: one walk over the two finds every cell added, changed or gone.
  std::set<std::string> changed;
  auto b = before.begin();
  auto a = after.begin();
  while (b != before.end() || a != after.end()) {
    // With cells a, c before and b, c after: a is gone, b is added, and c is compared by value.
    if (a == after.end() || (b != before.end() && b->first < a->first)) {
      // Cells are found in ascending order, so end() is the right hint for each insertion.
      changed.insert(changed.end(), (b++)->first);
    } else if (b == before.end() || a->first < b->first) {
      changed.insert(changed.end(), (a++)->first);
    } else {
      if (a->second != b->second) changed.insert(changed.end(), a->first);
      ++a;
      ++b;
    }
  }
  return changed;
}

}  // namespace qor::calc
