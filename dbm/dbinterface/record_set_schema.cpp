#include "dbinterface/record_set_schema.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "ado/recordset.h"
#include "dbinterface/source_row.h"
#include "dbinterface/table_columns.h"
#include "records/program_names.h"
#include "records/text_utility.h"

namespace qor::dbm {
namespace {

using ado::Variant;

// The engine's words for what a schema lacks.
constexpr std::string_view kNoSuchColumn = "no such column: ";
constexpr std::string_view kNoSuchTable = "no such table: ";

// A name as the engine gives it, without the schema in front ("main.Pane").
std::string WithoutSchema(std::string_view name) {
  constexpr std::string_view kMain = "main.";
  if (name.size() > kMain.size() && Utility::LowerAscii(name.substr(0, kMain.size())) == kMain)
    name.remove_prefix(kMain.size());
  return std::string(name);
}

// The words and names of an SQL text, a quoted name as the name, and its punctuation one by one.
std::vector<std::string> Tokens(std::string_view sql) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < sql.size();) {
    const char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '"' || c == '[' || c == '`') {
      const char close = c == '[' ? ']' : c;
      const std::size_t end = sql.find(close, i + 1);
      tokens.emplace_back(sql.substr(i + 1, (end == std::string_view::npos ? sql.size() : end) - i - 1));
      i = end == std::string_view::npos ? sql.size() : end + 1;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t end = i;
      while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
      tokens.emplace_back(sql.substr(i, end - i));
      i = end;
    } else {
      tokens.emplace_back(1, c);
      ++i;
    }
  }
  return tokens;
}

bool IsClauseWord(const std::string& token) {
  static const char* const kWords[] = {"ON",    "WHERE", "LEFT",  "RIGHT",   "INNER", "OUTER", "CROSS", "FULL",
                                       "JOIN",  "ORDER", "GROUP", "HAVING",  "LIMIT", "UNION", "USING", "NATURAL",
                                       "EXCEPT", "INTERSECT", "WINDOW"};
  const std::string upper = Utility::UpperAscii(token);
  for (const char* word : kWords)
    if (upper == word) return true;
  return false;
}

bool IsName(const std::string& token) {
  return !token.empty() && (std::isalnum(static_cast<unsigned char>(token[0])) || token[0] == '_' ||
                            static_cast<unsigned char>(token[0]) >= 0x80) && !IsClauseWord(token);
}

// The tables of a query's FROM clauses by the names the query calls them (the alias, and the table's
// own name), letter case aside.
std::map<std::string, std::string> TablesByName(const std::string& sql) {
  const std::vector<std::string> tokens = Tokens(sql);
  std::map<std::string, std::string> tables;
  bool inFrom = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string word = Utility::UpperAscii(tokens[i]);
    if (word == "FROM") inFrom = true;
    if (word == "WHERE" || word == "GROUP" || word == "ORDER" || word == "HAVING" || word == "LIMIT") inFrom = false;
    if (!(word == "FROM" || word == "JOIN" || (inFrom && word == ","))) continue;
    std::size_t next = i + 1;
    while (next < tokens.size() && tokens[next] == "(") ++next;
    if (next >= tokens.size() || !IsName(tokens[next])) continue;
    const std::string table = tokens[next];
    tables[Utility::LowerAscii(table)] = table;
    std::size_t alias = next + 1;
    if (alias < tokens.size() && Utility::UpperAscii(tokens[alias]) == "AS") ++alias;
    if (alias < tokens.size() && IsName(tokens[alias])) tables[Utility::LowerAscii(tokens[alias])] = table;
  }
  return tables;
}

// The SQL of the stored query of that name; none for a table.
std::optional<std::string> QuerySql(ado::Connection& connection, const std::string& name) {
  ado::Recordset rows;
  rows.Open(connection, "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE;",
            {Variant(name)});
  if (rows.Eof()) return std::nullopt;
  return rows.GetFields().Item(0).ToText();
}

// The table of the query that lacks the column the engine names ("p.thickness", or "thickness" in a
// query of one table); none where that cannot be told.
std::optional<std::string> TableLacking(ado::Connection& connection, const std::string& recordSet,
                                        const std::string& qualified, std::string& column) {
  const std::size_t dot = qualified.rfind('.');
  column = dot == std::string::npos ? qualified : qualified.substr(dot + 1);
  const std::optional<std::string> sql = QuerySql(connection, recordSet);
  if (!sql) return std::nullopt;
  const auto tables = TablesByName(*sql);
  std::optional<std::string> table;
  if (dot != std::string::npos) {
    const auto found = tables.find(Utility::LowerAscii(qualified.substr(0, dot)));
    if (found != tables.end()) table = found->second;
  } else if (!tables.empty() &&
             std::all_of(tables.begin(), tables.end(), [&](const auto& t) { return t.second == tables.begin()->second; })) {
    table = tables.begin()->second;
  }
  if (!table || HasColumn(connection, *table, column)) return std::nullopt;
  return table;
}

// The words that name what the database lacks, for the engine's description of the refusal.
std::string RefusalText(ado::Connection& connection, const std::string& recordSet, const std::string& engineText) {
  const std::string& database = connection.DataSource();
  if (engineText.starts_with(kNoSuchTable)) {
    const std::string table = WithoutSchema(engineText.substr(kNoSuchTable.size()));
    return "The database " + database + " lacks the " +
           (Utility::SameText(table, recordSet) ? "record set " : "table ") + table + ", which the manager reads.";
  }
  if (engineText.starts_with(kNoSuchColumn)) {
    std::string column;
    std::optional<std::string> table;
    try {
      table = TableLacking(connection, recordSet, engineText.substr(kNoSuchColumn.size()), column);
    } catch (const ado::Error&) {  // the engine's own words then
    }
    if (table) {
      std::string text = MissingColumnText(database, *table, column);
      text.pop_back();  // its full stop
      return text + " (its record set " + recordSet + " cannot be read without it).";
    }
  }
  return "The database " + database + " cannot show its record set " + recordSet + ": " + engineText + ".";
}

}  // namespace

bool SchemaRefused(const ado::Connection& connection) {
  // The engine's number for a statement it cannot run on this database's schema.
  constexpr long kSchemaMismatch = 1;
  return !connection.Errors().empty() && (connection.Errors().front().number & 0xFF) == kSchemaMismatch;
}

void RequireReadableRecordSet(ado::Connection& connection, const std::string& recordSet) {
  try {
    ado::Recordset rows;  // reads its first row, so that a query that never gives one runs into the time limit
    rows.OpenTable(connection, recordSet, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly);
  } catch (const ado::Error& error) {
    if (!SchemaRefused(connection)) throw;
    const std::string engineText = error.Description();
    throw ado::Error(error.Code(), RefusalText(connection, recordSet, engineText), kProductName);
  }
}

}  // namespace qor::dbm
