/*
 * Maps names to identifiers and back by scanning an opened table with Find, with a new recordset
 * for each call. The lookups share one read-only template that reports a missing row as nullopt,
 * which each caller replaces by its own default. FindOrAddName opens an updatable recordset
 * instead and appends the name when the scan finds no match; the Insert methods only choose its
 * table.
 */
#include "dbinterface/name_lookups.h"

#include <optional>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/source_row.h"

namespace qor::dbm {
namespace {

using ado::CursorType;
using ado::LockType;
using ado::Variant;

// The returned column, read as read gives it, of the first row of the table whose searched column
// matches the value.
template <class Value>
std::optional<Value> Lookup(ado::Connection& connection, const char* table, const char* searched,
                            const Variant& value, const char* returned,
                            Value (SourceRow::*read)(std::string_view) const) {
  ado::Recordset rows;
  rows.OpenTable(connection, table, CursorType::Static, LockType::ReadOnly);
  rows.Find(searched, value);
  if (rows.Eof()) return std::nullopt;
  // The member pointer decides the conversion and with it the type Value: RequiredLong for
  // identifiers, Text for names.
  return (SourceRow(rows.GetFields(), connection, table, {searched}).*read)(returned);
}

}  // namespace

std::int32_t FindOrAddName(ado::Connection& connection, const NameTable& names, const std::string& name) {
  ado::Recordset rows;
  rows.OpenTable(connection, names.table, CursorType::Dynamic, LockType::Optimistic);
  rows.Find(names.nameColumn, Variant(name));
  if (rows.Eof()) {
    rows.AddNew();
    rows.SetField(names.nameColumn, Variant(name));
  }
  // Read before Update, while an added row is still pending, so its identifier must already be
  // assigned here. With groups 1 and 2 present, a new name gives 3.
  const std::int32_t id = rows.GetFields().Item(names.idColumn).ToLong();
  rows.Update();  // a row that was found has not changed: nothing is written
  return id;
}

// -1 stands for no row, so a stored identifier of -1 could not be told from a miss.
std::int32_t LookupId(ado::Connection& connection, const NameTable& names, const std::string& name) {
  return Lookup(connection, names.table, names.nameColumn, Variant(name), names.idColumn, &SourceRow::RequiredLong)
      .value_or(-1);
}

// An empty result means no row or a row whose name is empty.
std::string LookupName(ado::Connection& connection, const NameTable& names, std::int32_t id) {
  return Lookup(connection, names.table, names.idColumn, Variant(id), names.nameColumn, &SourceRow::Text).value_or("");
}

std::int32_t LookupGlazingID(ado::Connection& connection, const std::string& fileName) {
  return Lookup(connection, "GlazingProperties", "FileName", Variant(fileName), "GlazingID", &SourceRow::RequiredLong)
      .value_or(-1);
}

std::int32_t QOR_DatabaseInterface::InsertGroup(const std::string& name, ado::Connection& connection) {
  return FindOrAddName(connection, kGroups, name);
}

std::int32_t QOR_DatabaseInterface::InsertFrameType(const std::string& name, ado::Connection& connection) {
  return FindOrAddName(connection, kFrameTypes, name);
}

std::int32_t QOR_DatabaseInterface::InsertSupplier(const std::string& name, ado::Connection& connection) {
  return FindOrAddName(connection, kSuppliers, name);
}

}  // namespace qor::dbm
