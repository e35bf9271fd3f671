#pragma once
// A table or stored query (view) of a database, found by its name without regard to letter case,
// and the statement that reads its rows.

#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/variant.h"

namespace qor::ado {

// A row filter of a table recordset: the column's value equals the value, compared as the engine
// compares (texts without regard to letter case where the column says so). The value is bound.
struct Criterion {
  std::string column;
  Variant value;
};

namespace detail {

struct TableObject {
  std::string name;     // as the database spells it; the name asked for when there is no such object
  bool isView = false;
  bool exists = false;
};

// Throws Error only when the database cannot be read.
TableObject FindTableObject(Connection& connection, const std::string& name);

// The name between double quotes, each double quote in it doubled.
std::string QuotedName(const std::string& name);

// SELECT of all columns of the object with the criteria joined by AND, each value a '?' placeholder
// in the criteria's order, and the rowid in front when asked for (tables only). A table's rows come
// in the order they were added; a view's rows come in its own order.
std::string SelectAllSql(const TableObject& object, const std::vector<Criterion>& where, bool withRowId);
std::vector<Variant> CriterionValues(const std::vector<Criterion>& where);

}  // namespace detail
}  // namespace qor::ado
