#pragma once
// Names and identifiers of the small name tables of a Qor product database of version 3.0.0 (groups,
// suppliers, frame types), and the identifier of a glazing product of an IGDB or Optics5 database by
// its file name. Each call searches the whole table from its first row, names without regard to
// letter case; the first matching row counts. A Null in a name or identifier that is returned fails
// with invalid use of Null (ado::Error kInvalidUseOfNull); every database error reaches the caller.

#include <cstdint>
#include <string>

#include "ado/connection.h"

namespace qor::dbm {

struct NameTable {
  const char* table;
  const char* idColumn;
  const char* nameColumn;
};

inline constexpr NameTable kGroups{"Groups", "GroupID", "GroupName"};
inline constexpr NameTable kSuppliers{"Suppliers", "SupplierID", "SupplierName"};
inline constexpr NameTable kFrameTypes{"FrameTypes", "FrameTypeID", "FrameTypeName"};

// The identifier of the row with the name, after adding the row when there is none.
std::int32_t FindOrAddName(ado::Connection& connection, const NameTable& names, const std::string& name);

std::int32_t LookupId(ado::Connection& connection, const NameTable& names, const std::string& name);  // -1: none
std::string LookupName(ado::Connection& connection, const NameTable& names, std::int32_t id);          // "": none

// The GlazingID of the GlazingProperties row with the file name; -1 when there is none.
std::int32_t LookupGlazingID(ado::Connection& connection, const std::string& fileName);

}  // namespace qor::dbm
