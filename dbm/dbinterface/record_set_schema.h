#pragma once
// Whether the grid can read a record set of a source database (a table, or a stored query over its
// tables), and if not, what the database lacks. A stored query fails as a whole when one of its tables
// lacks a column it selects; the engine then names the column by the query's own alias for the table
// ("no such column: p.thickness"), which is resolved here to the table.

#include <string>

#include "ado/connection.h"

namespace qor::dbm {

// Whether the last failure on the connection was a statement that the database's schema refused: a
// table, view or column it lacks ("no such table: QORdata_version").
bool SchemaRefused(const ado::Connection& connection);

// Opens the record set and reads its first row. When the database's schema refuses it (a table or
// column missing), raises ado::Error naming the database and what it lacks:
//   The database PATH lacks the column thickness of Pane, which the manager reads (its record set
//   qryPaneImport cannot be read without it).
//   The database PATH lacks the table Suppliers, which the manager reads.
//   The database PATH lacks the record set qryOptics5Grid, which the manager reads.
// or, where that cannot be told, the record set and the engine's words. Every other failure (a held
// database, a query stopped at the time limit) passes unchanged.
void RequireReadableRecordSet(ado::Connection& connection, const std::string& recordSet);

}  // namespace qor::dbm
