#include "dbinterface/table_columns.h"

#include "ado/recordset.h"

namespace qor::dbm {

bool HasColumn(ado::Connection& connection, const std::string& table, const std::string& column) {
  ado::Recordset rows;  // a static recordset reads its rows only when they are first needed
  rows.OpenTable(connection, table, ado::CursorType::Static, ado::LockType::ReadOnly);
  return rows.GetFields().IndexOf(column) >= 0;
}

}  // namespace qor::dbm
