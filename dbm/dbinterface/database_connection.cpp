// Opening and closing a database, and the version of a Qor product database.

#include <system_error>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/database_journal.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/record_set_schema.h"
#include "dbinterface/source_row.h"
#include "records/error_text.h"
#include "records/program_names.h"
#include "records/utility_error_code.h"

namespace qor::dbm {

void QOR_DatabaseInterface::OpenDatabase(const std::filesystem::path& path, const std::string& password,
                                         std::shared_ptr<ado::Connection>& connection) {
  // Whoever lets go of the connection last closes the database as one file.
  const auto closeAsOneFile = [](ado::Connection* opened) {
    // The journal step works on the connection, so it has to come before the delete.
    ReturnToRollbackJournal(*opened);
    delete opened;
  };
  // The assignment drops whatever connection the variable held; if that was the last hold, the old
  // database closes here, before the new one is opened.
  connection = std::shared_ptr<ado::Connection>(new ado::Connection(static_cast<int>(LockWait.count())), closeAsOneFile);
  connection->SetQueryTimeLimit(QueryTimeLimit);
  // Runs before the file is opened and outside the try block, so its refusal reaches the caller
  // unaltered.
  RefuseForeignLog(path);
  try {
    connection->OpenFile(path.string(), password);
  } catch (const ado::Error& error) {
    // Nothing is known then of what the file holds.
    if (HeldByAnotherProgram(*connection)) {
      throw ado::Error(kDatabaseUnavailable,
                       HeldDatabaseText(path.string(), connection->BusyTimeout(), "it is not opened"), kProductName);
    }
    std::error_code unknown;
    // The overload with an error code does not throw. When the system cannot tell whether the file
    // exists, the original error goes on instead of a claim that it is missing.
    if (!std::filesystem::exists(path, unknown) && !unknown)
      throw ado::Error(kDatabaseUnavailable, error.Description(), kProductName);
    throw;
  }
}

void QOR_DatabaseInterface::CloseDatabase(std::shared_ptr<ado::Connection>& connection) {
  if (!connection) return;
  // Needs the connection still open, so it precedes Close.
  ReturnToRollbackJournal(*connection);
  connection->Close();
}

std::string QOR_DatabaseInterface::LookupDatabaseVersion(ado::Connection& connection) {
  ado::Recordset versions;
  try {
    versions.OpenTable(connection, "QORdata_version", ado::CursorType::Static, ado::LockType::ReadOnly);
  } catch (const ado::Error& error) {
    // Only a refusal of the schema is reworded, with code and source kept; other failures pass
    // through unchanged.
    if (!SchemaRefused(connection)) throw;
    throw ado::Error(error.Code(),
                     "The file " + connection.DataSource() + " is not a QOR product database: " + error.Description(),
                     error.Source());
  }
  // Must come before MoveLast, since an empty set has no last row.
  Utility::AssertCode(versions.RecordCount() > 0, UtilityErrorCode::kNoVersionInfo);
  versions.MoveLast();
  return SourceRow(versions.GetFields(), connection, "QORdata_version", {}).Text("version");  // as stored
}

}  // namespace qor::dbm
