/*
 * Looks up a table or view in sqlite_master and builds the SELECT for its rows, with names quoted
 * into the text and values left to be bound from CriterionValues in the same order.
 */
#include "ado/table_object.h"

#include "ado/statement.h"

namespace qor::ado::detail {

TableObject FindTableObject(Connection& connection, const std::string& name) {
  Statement find(connection,
                 "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE;",
                 {Variant(name)});
  // A missing object is no error here: the caller gets the name back with exists false.
  if (!find.Step()) return {name, false, false};
  return {find.Column(0).ToText(), find.Column(1).ToText() == "view", true};
}

// For example, a"b becomes "a""b", so a quote cannot end the name early.
std::string QuotedName(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string SelectAllSql(const TableObject& object, const std::vector<Criterion>& where, bool withRowId) {
  std::string sql = withRowId ? "SELECT rowid, * FROM " : "SELECT * FROM ";
  sql += QuotedName(object.name);
  for (std::size_t i = 0; i < where.size(); ++i) {
    sql += (i == 0 ? " WHERE " : " AND ") + QuotedName(where[i].column) + " = ?";
  }
  // A view has no rowid of its own to order by.
  if (!object.isView) sql += " ORDER BY rowid";
  return sql + ";";
}

std::vector<Variant> CriterionValues(const std::vector<Criterion>& where) {
  std::vector<Variant> values;
  for (const Criterion& criterion : where) values.push_back(criterion.value);
  return values;
}

}  // namespace qor::ado::detail
