#pragma once
// Tests: a column dropped from a table under a view that selects it. The engine refuses to drop a
// column that a view uses, so the views that use it go first; the one named is made again as it was,
// and now fails when it is used ("no such column: p.thickness").

#include <string>

#include "ado/connection.h"
#include "ado/recordset.h"

namespace qor::dbm::testing {

inline void DropColumnUnder(ado::Connection& connection, const std::string& view, const std::string& table,
                            const std::string& column, const std::string& otherViews = "") {
  ado::Recordset rows;
  rows.Open(connection, "SELECT sql FROM sqlite_master WHERE name = ?;", {ado::Variant(view)});
  const std::string sql = rows.GetFields().Item(0).ToText();
  rows.Close();
  connection.Execute("DROP VIEW " + view + ";");
  if (!otherViews.empty()) connection.Execute("DROP VIEW " + otherViews + ";");
  connection.Execute("ALTER TABLE " + table + " DROP COLUMN " + column + ";");
  connection.Execute(sql);
}

}  // namespace qor::dbm::testing
