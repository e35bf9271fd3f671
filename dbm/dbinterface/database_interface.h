#pragma once
// QOR_DatabaseInterface: the database manager's one way into a database, one object for the whole
// run. It keeps no connection: every operation takes the open connection of a data source, opens the
// record sets it needs on it and closes them before it returns.
//
// Errors: the class's own (database_interface_errors.h) and those of the records it fills are
// automation::AutomationError; errors of the database reach the caller as ado::Error, number and
// description unchanged, except that a stored value that cannot be converted (type mismatch,
// invalid use of Null, overflow) also names its column, the value and the row (source_row.h), and a
// database held by another program beyond the wait, or one whose disk is full, is named so with its
// path (database_refusal.h). A write that fails leaves the database as it was: each record is written,
// or deleted with all its rows, in one transaction.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "coatgrade/coatgrade.h"
#include "records/glazing_data.h"
#include "sashset/sashset.h"
#include "umbraset/umbraset.h"

namespace qor::dbm {

class QOR_DatabaseInterface {
public:
  // How long one query on a connection that OpenDatabase made may run in the database engine before
  // it is stopped with an ado::Error that names the database: a broken or hostile source (a view that
  // never ends) fails instead of hanging the program.
  static constexpr std::chrono::milliseconds kDefaultQueryTimeLimit{10000};
  std::chrono::milliseconds QueryTimeLimit = kDefaultQueryTimeLimit;
  // How long a statement on a connection that OpenDatabase made waits for a database that another
  // program holds, before it fails with an ado::Error that says so.
  static constexpr std::chrono::milliseconds kDefaultLockWait{ado::Connection::kDefaultBusyTimeoutMs};
  std::chrono::milliseconds LockWait = kDefaultLockWait;

  // Makes a new connection, stores it in the caller's variable and opens it on the database file at
  // path with the database password, its queries bounded by QueryTimeLimit. After a failed open the
  // caller holds a connection that is not open. A missing file is not created, and a file with a log
  // beside it that is not its own is not opened (database_journal.h). Throws ado::Error; a missing
  // file and one that another program holds beyond the wait with the number kDatabaseUnavailable. When
  // the last holder lets go of the connection, the database is closed as one file in the rollback
  // journal.
  void OpenDatabase(const std::filesystem::path& path, const std::string& password,
                    std::shared_ptr<ado::Connection>& connection);
  // Closes the connection, the database as one file in the rollback journal; a variable without one
  // is left alone.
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

  // Stores the shading as a new Shading row with its 20 angle rows (-90 to 90 degrees and 1000) and
  // one spectral row per point in nanometres, all of them or, on any failure, none. An empty supplier
  // or group becomes "Unknown" in the record; on success the record's ShadingId is the new row's.
  // The slat optical columns take the record's optical values at the front face for the outdoor side
  // and for the transmittance, at the back face for the indoor side: beam-diffuse in the plain
  // columns, beam-beam in those ending in _BB. A failure of a step is raised with its number, the
  // program's title as source and the step's text, CR LF and the failure's own description.
  void InsertShading(UmbrasetClass::Umbraset& data, ado::Connection& connection);

  // Stores the pane at its angle: its Pane row (the row of the same name and group when there is one,
  // else a new row), its angle row and its spectral rows in nanometres, all of them or, on any
  // failure, none. Checked before anything is written: an empty file name (kDataRetrievalFailed), an
  // angle that the pane already has (kRecordExists), and the spectrum (ValidatePaneSpectralData),
  // which may ask whether to store the pane without its substrate. An empty supplier or group becomes
  // "Unknown" in the record; on success the record's id is the pane's.
  void InsertPane(GlazingData& data, ado::Connection& connection);

  // The pane of a version 3.0.0 or 2.0.1 database with that identifier (when above 0), else the first
  // with that name (and, in version 3.0.0, group when not empty), in a new record with its angle row
  // and its spectrum at the angle; null when there is none. Neither a name nor an identifier above 0:
  // kDataRetrievalFailed. The spectrum is that of the direction asked for, or with direction 0 that
  // of the one direction the pane has at the angle; spectral rows of several directions at the angle
  // are refused with kDataRetrievalFailed. A version 2.0.1 table of spectral rows without an angle
  // column holds the spectrum at normal incidence: it is read at angle 0 only.
  std::shared_ptr<GlazingData> RetrievePaneQOR_30(ado::Connection& connection, std::int32_t id, const std::string& name,
                                                  const std::string& group, std::int16_t angle, std::int32_t direction);
  std::shared_ptr<GlazingData> RetrievePaneQOR_20(ado::Connection& connection, std::int32_t id, const std::string& name,
                                                  std::int16_t angle, std::int32_t direction);
  // The distinct angles of the pane's angle rows, ascending.
  std::vector<std::int16_t> RetrieveAnglesOfPaneDataQOR_30(std::int32_t id, ado::Connection& connection);
  std::vector<std::int16_t> RetrieveAnglesOfPaneDataQOR_20(std::int32_t id, ado::Connection& connection);

  // The glazing product of an IGDB or Optics5 database with that file name, with its values at normal
  // incidence, its spectrum in micrometres and its substrate; null when there is none.
  std::shared_ptr<GlazingData> RetrievePaneIGDB(ado::Connection& connection, const std::string& fileName);

  // Whether the user chose to store every later pane whose substrate does not fit without it.
  bool IgnoreIncompatibleSubstrates() const { return ignoreIncompatibleSubstrates_; }

  // Delete a pane with its angle and spectral rows, a shading with its angle and spectral rows, or
  // a frame, from a version 3.0.0 database: all of the record's rows or, on any failure, none. A
  // record that is not there: kRecordNotFound with "Pane could not be found!" and its twins.
  void DeleteGlazing(std::int32_t id, ado::Connection& connection);
  void DeleteShading(std::int32_t id, ado::Connection& connection);
  void DeleteFrame(std::int32_t id, ado::Connection& connection);

private:
  // "XX", the class of a pane that has none on record, from a coating-class object of the component
  // CoatGrade, created by class identifier when first needed (its AutomationError when it cannot be).
  std::string UnknownCoatingClass();

  std::shared_ptr<const CoatGrade::CoatGrade_Class> coatingClassifier_;
  bool ignoreIncompatibleSubstrates_ = false;
};

}  // namespace qor::dbm
