/*
 * Splits a parameterised UPDATE at its SET and WHERE by plain text search and builds two
 * statements from the pieces. UnlessUnchanged cuts out the table name, the assignment list and the
 * keys as views into the given text, and passes each assignment to AssignedColumn while it
 * collects the comparison of old and new values. Text of another shape gives nullopt before either
 * statement is built.
 */
#include "data/write_back_statement.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace qor::calc {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  // The closing semicolon goes too, because the key text is later put inside parentheses.
  while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == ';'))
    text.remove_suffix(1);
  return text;
}

bool IsName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The column of one "column = ?" of a SET list; empty when the item is of another shape.
std::string_view AssignedColumn(std::string_view item) {
  item = Trimmed(item);
  const std::size_t equals = item.find('=');
  // A literal or a computed value such as n + ? is turned down: only a lone ? can be compared by
  // binding its value a second time.
  if (equals == std::string_view::npos || Trimmed(item.substr(equals + 1)) != "?") return {};
  const std::string_view column = Trimmed(item.substr(0, equals));
  return IsName(column) ? column : std::string_view();
}

}  // namespace

std::optional<WriteBackStatements> UnlessUnchanged(const BoundStatement& update) {
  const std::string_view sql = update.sql;
  constexpr std::string_view kUpdate = "UPDATE ";
  if (sql.substr(0, kUpdate.size()) != kUpdate) return std::nullopt;
  const std::size_t set = sql.find(" SET ");
  const std::size_t where = sql.find(" WHERE ", set == std::string_view::npos ? 0 : set);
  if (set == std::string_view::npos || where == std::string_view::npos) return std::nullopt;
  const std::string_view name = Trimmed(sql.substr(kUpdate.size(), set - kUpdate.size()));
  const std::string_view keys = Trimmed(sql.substr(where + 7));
  if (!IsName(name) || keys.empty()) return std::nullopt;

  std::string unchanged;
  std::size_t values = 0;
  std::string_view list = sql.substr(set + 5, where - set - 5);
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view column = AssignedColumn(list.substr(0, comma));
    if (column.empty()) return std::nullopt;
    // IS treats two Nulls as equal. With = a Null could make the whole NOT (...) Null, and a row
    // that differs would be skipped.
    unchanged += (values++ == 0 ? "" : " AND ") + std::string(column) + " IS ?";
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  // The iterator arithmetic below steps past this many values, so there must be at least as many.
  if (update.parameters.size() < values) return std::nullopt;

  WriteBackStatements statements;
  const std::string keyText(keys);
  // The parentheses hold keys joined by OR together before AND NOT applies.
  statements.update.sql = std::string(sql.substr(0, where)) + " WHERE (" + keyText + ") AND NOT (" + unchanged + ");";
  statements.update.parameters = update.parameters;
  // The comparison's marks follow those of the keys, so the SET values are bound again at the end:
  // with two columns and one key, (1, 2, 3) becomes (1, 2, 3, 1, 2), and the count gets (3).
  statements.update.parameters.insert(statements.update.parameters.end(), update.parameters.begin(),
                                      update.parameters.begin() + static_cast<std::ptrdiff_t>(values));
  statements.count.sql = "SELECT count(*) FROM " + std::string(name) + " WHERE " + keyText + ";";
  statements.count.parameters.assign(update.parameters.begin() + static_cast<std::ptrdiff_t>(values),
                                     update.parameters.end());
  return statements;
}

}  // namespace qor::calc
