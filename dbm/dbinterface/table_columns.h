#pragma once
// Whether a table of a database has a column, for the columns that older databases of a schema lack.

#include <string>

#include "ado/connection.h"

namespace qor::dbm {

// The column's name compares without regard to letter case. Reads no row; a table that the database
// lacks raises the database's error.
bool HasColumn(ado::Connection& connection, const std::string& table, const std::string& column);

}  // namespace qor::dbm
