#pragma once
// QOR_DatabaseInterface: the database manager's one way into a database, one object for the whole
// run. It keeps no connection: every operation takes the open connection of a data source, opens the
// record sets it needs on it and closes them before it returns.
//
// Errors: the class's own (database_interface_errors.h) and those of the records it fills are
// automation::AutomationError; errors of the database reach the caller as ado::Error, number and
// description unchanged. A write that fails leaves the database as it was: each record is written,
// or deleted with all its rows, in one transaction.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "ado/connection.h"
#include "sashset/sashset.h"

namespace qor::dbm {

class QOR_DatabaseInterface {
public:
  // Makes a new connection, stores it in the caller's variable and opens it on the database file at
  // path with the database password. After a failed open the caller holds a connection that is not
  // open. A missing file is not created. Throws ado::Error.
  void OpenDatabase(const std::filesystem::path& path, const std::string& password,
                    std::shared_ptr<ado::Connection>& connection);
  // Closes the connection; a variable without one is left alone.
  void CloseDatabase(std::shared_ptr<ado::Connection>& connection);
  // The version text of a Qor product database as stored in the last row of QORdata_version.
  // No row: 1005 "The database's version info has no entries!"; a Null version: invalid use of Null.
  std::string LookupDatabaseVersion(ado::Connection& connection);

  // The identifier of the group, frame type or supplier of that name (letter case aside), added
  // first when the database has none.
  std::int32_t InsertGroup(const std::string& name, ado::Connection& connection);
  std::int32_t InsertFrameType(const std::string& name, ado::Connection& connection);
  std::int32_t InsertSupplier(const std::string& name, ado::Connection& connection);

  // Stores the frame as a new Frame row with its product name. An empty supplier, group or frame
  // type becomes "Unknown" in the record; on success the record's FrameID is the new row's. Refused
  // before anything is written: an empty name (kDataRetrievalFailed, with a text that says so), a
  // name that its group already has (kRecordExists). Names, groups and the row land together.
  void InsertFrame(SashsetClass::Sashset& frame, ado::Connection& connection);

  // The frame of a version 3.0.0 or 2.0.1 database with that identifier (when above 0), else with
  // that name (and, in version 3.0.0, group when not empty) in a new record; null when there is
  // none. Neither a name nor an identifier above 0: kDataRetrievalFailed.
  std::shared_ptr<SashsetClass::Sashset> RetrieveFrameQOR_30(ado::Connection& connection, std::int32_t id,
                                                             const std::string& name, const std::string& group);
  std::shared_ptr<SashsetClass::Sashset> RetrieveFrameQOR_20(ado::Connection& connection, std::int32_t id,
                                                             const std::string& name);

  // Delete a pane with its angle and spectral rows, a shading with its angle and spectral rows, or
  // a frame, from a version 3.0.0 database: all of the record's rows or, on any failure, none. A
  // record that is not there: kRecordNotFound with "Pane could not be found!" and its twins.
  void DeleteGlazing(std::int32_t id, ado::Connection& connection);
  void DeleteShading(std::int32_t id, ado::Connection& connection);
  void DeleteFrame(std::int32_t id, ado::Connection& connection);
};

}  // namespace qor::dbm
