// A database that another program holds beyond the wait, that cannot be written, or whose disk is
// full or fails, is named so by the operations that meet it, with its path, and the record leaves
// nothing behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ado/recordset.h"
#include "ado/testing/failing_disk.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/testing/open_database.h"
#include "dbinterface/testing/unwritable_database.h"

namespace qor::dbm {
namespace {

using GlazingWavelengthUnit::Nanometres;

// Pane 1 at 0 degrees, for the reads and the delete.
const char kPane[] =
    "INSERT INTO Pane (PaneID, name, groupID) VALUES (1, 'float', 1);"
    "INSERT INTO Pane_integrated_data (PaneID, angle) VALUES (1, 0);";

// A spectral pane of 300 points: its rows take more than the pages a new database has free.
std::shared_ptr<GlazingData> LargePane(const std::string& name) {
  std::vector<SpectralRow> points;
  for (int i = 0; i < 300; ++i) points.push_back({300.0f + 5.0f * static_cast<float>(i), 0.8f, 0.08f, 0.08f});
  auto spectrum = SpectrumOfRows(points);
  spectrum->SetWavelengthUnit(Nanometres);
  auto pane = testing::SpectralPane(name, Nanometres, {{400, 0.8f, 0.08f, 0.08f}});
  pane->SetSpectralData(spectrum);
  return pane;
}

// The description of the database failure that the action raised; "" when it raised none.
std::string Failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const ado::Error& error) {
    return error.Description();
  }
  return "";
}

// How many rows the pane tables and the name tables hold.
double AllRows(testing::OpenDatabase& db) {
  return db.Value("SELECT (SELECT count(*) FROM Pane) + (SELECT count(*) FROM Pane_integrated_data) +"
                  " (SELECT count(*) FROM Pane_spectral_data) + (SELECT count(*) FROM Groups) +"
                  " (SELECT count(*) FROM Suppliers);");
}

// An exclusive lock, which stops reading as well as writing, is met by the reads that a paste and a
// delete make before they write and by their writes.
TEST(DatabaseRefusal, AnExclusiveHoldOfAnotherProgramIsNamedWhereverAnOperationMeetsIt) {
  const struct {
    const char* name;
    std::function<void(QOR_DatabaseInterface&, ado::Connection&)> operation;
  } operations[] = {
      {"a pane stored", [](auto& dbi, auto& connection) { dbi.InsertPane(*LargePane("new"), connection); }},
      {"a pane read", [](auto& dbi, auto& connection) { dbi.RetrievePaneQOR_30(connection, 1, "", "", 0, 0); }},
      {"the angles of a pane read", [](auto& dbi, auto& connection) { dbi.RetrieveAnglesOfPaneDataQOR_30(1, connection); }},
      {"a pane deleted", [](auto& dbi, auto& connection) { dbi.DeleteGlazing(1, connection); }},
  };
  for (const auto& c : operations) {
    SCOPED_TRACE(c.name);
    testing::OpenDatabase db(kPane);
    db.Connection().SetBusyTimeout(200);
    const double before = AllRows(db);
    ado::Connection other;
    other.Open("Data Source=" + db.Path().string());
    other.Execute("BEGIN EXCLUSIVE;");
    QOR_DatabaseInterface dbi;
    EXPECT_EQ(Failure([&] { c.operation(dbi, db.Connection()); }),
              "The database " + db.Path().string() +
                  " is held by another program and did not become free within 200 milliseconds: nothing is changed.");
    other.Execute("ROLLBACK;");
    EXPECT_EQ(AllRows(db), before);
  }
}

// The disk runs full in the middle of the record (here the database may not grow beyond its pages):
// not a fault of the record's values, and nothing of it stays.
TEST(DatabaseRefusal, AFullDiskIsNamedWithItsDatabaseAndNothingOfTheRecordIsStored) {
  testing::OpenDatabase db;
  const auto pages = static_cast<long>(db.Value("PRAGMA page_count;"));
  db.Connection().Execute("PRAGMA max_page_count = " + std::to_string(pages) + ";");
  QOR_DatabaseInterface dbi;
  auto pane = LargePane("float");
  pane->Setsupplier("A new supplier");
  EXPECT_EQ(Failure([&] { dbi.InsertPane(*pane, db.Connection()); }),
            "The disk of the database " + db.Path().string() + " is full: nothing of the record was stored.");
  EXPECT_EQ(AllRows(db), 0);
  EXPECT_EQ(pane->id(), -1);
}

// A database whose file is read-only, or whose folder is, where the log beside it must be made, is
// refused by the check before a run of records and by every operation that would change it, in one
// description with its path and the cause; nothing is written, and no file is made beside it.
TEST(DatabaseRefusal, ADatabaseThatCannotBeWrittenIsNamedWithItsPathAndTheCause) {
  const struct {
    const char* name;
    const char* change;
    std::function<void(QOR_DatabaseInterface&, ado::Connection&)> operation;
  } operations[] = {
      {"the check before a paste", "stored in",
       [](auto&, auto& connection) { RefuseAnUnwritableDatabase(connection, RecordChange::Store); }},
      {"the check before a delete", "deleted from",
       [](auto&, auto& connection) { RefuseAnUnwritableDatabase(connection, RecordChange::Delete); }},
      {"a pane stored", "stored in",
       [](auto& dbi, auto& connection) { dbi.InsertPane(*LargePane("new"), connection); }},
      {"a pane deleted", "deleted from", [](auto& dbi, auto& connection) { dbi.DeleteGlazing(1, connection); }},
  };
  for (const testing::Unwritable what : {testing::Unwritable::File, testing::Unwritable::Folder}) {
    for (const auto& c : operations) {
      SCOPED_TRACE(std::string(what == testing::Unwritable::File ? "read-only file, " : "read-only folder, ") + c.name);
      testing::OpenDatabase db(kPane);
      const double before = AllRows(db);
      db.Connection().Close();
      std::uint32_t code = 0;
      std::string description, source;
      {
        testing::UnwritableDatabase unwritable(db.Path(), what);
        ASSERT_TRUE(unwritable.Bind());
        ado::Connection connection;
        connection.OpenFile(db.Path().string(), "");
        QOR_DatabaseInterface dbi;
        try {
          c.operation(dbi, connection);
        } catch (const ado::Error& error) {
          std::tie(code, description, source) = std::tuple(error.Code(), error.Description(), error.Source());
        }
      }
      EXPECT_EQ(description, testing::UnwritableText(db.Path(), what, c.change));
      EXPECT_EQ(code, kDatabaseUnwritable);
      EXPECT_EQ(source, "QOR database manager");
      db.Connection().OpenFile(db.Path().string(), "");
      EXPECT_EQ(AllRows(db), before);
      EXPECT_EQ(db.Value("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'delete';"), 1);
      std::vector<std::string> files;
      for (const auto& entry : std::filesystem::directory_iterator(db.Path().parent_path()))
        files.push_back(entry.path().filename().string());
      EXPECT_EQ(files, std::vector<std::string>{"QOR.mdb"});
    }
  }
}

// A write that fails with an input/output error, at any of the writes that storing a pane takes: the
// pane is stored whole where the engine recovers (a failed switch to the log leaves the database in
// its journal, which then takes the pane), or else the failure names the disk of the database with
// its path and nothing of the pane stays.
TEST(DatabaseRefusal, AFailingDiskIsNamedWithItsDatabaseAndLeavesTheRecordWholeOrNotThere) {
  using ado::testing::DiskFault;
  ado::testing::InstallFailingDisk();
  const auto store = [](testing::OpenDatabase& db) {
    return Failure([&] { QOR_DatabaseInterface().InsertPane(*LargePane("float"), db.Connection()); });
  };
  int writes = 0;  // of one pane, the switch to the log among them
  {
    testing::OpenDatabase db;
    ado::testing::FailDisk(DiskFault::WriteError, 0);
    ASSERT_EQ(store(db), "");
    writes = ado::testing::OperationsCounted();
  }
  ASSERT_GT(writes, 1);
  int named = 0;
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    testing::OpenDatabase db;
    ado::testing::FailDisk(DiskFault::WriteError, n);
    const std::string failure = store(db);
    ado::testing::FailDisk(DiskFault::WriteError, 0);
    if (failure.empty()) {
      EXPECT_EQ(db.Value("SELECT count(*) FROM Pane_spectral_data;"), 300);
      EXPECT_EQ(db.Value("SELECT count(*) FROM Pane_integrated_data;"), 1);
    } else {
      ++named;
      EXPECT_EQ(failure, "The disk of the database " + db.Path().string() +
                             " reported an input/output error: nothing of the record was stored.");
      EXPECT_EQ(AllRows(db), 0);
    }
    ado::Recordset check;
    check.Open(db.Connection(), "PRAGMA integrity_check;");
    EXPECT_EQ(check.GetFields().Item(0).ToText(), "ok");
  }
  EXPECT_GT(named, 0);
}

TEST(DatabaseRefusal, AMissingFileAndOneHeldByAnotherProgramAreNotOpenedAndSaySo) {
  testing::OpenDatabase held;
  ado::Connection other;
  other.Open("Data Source=" + held.Path().string());
  other.Execute("BEGIN EXCLUSIVE;");
  const auto missing = held.Path().parent_path() / "missing.mdb";
  QOR_DatabaseInterface dbi;
  dbi.LockWait = std::chrono::milliseconds(200);
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {missing, "Could not find file '" + missing.string() + "'."},
      {held.Path(), "The database " + held.Path().string() +
                        " is held by another program and did not become free within 200 milliseconds: it is not "
                        "opened."},
  };
  for (const auto& [file, description] : cases) {
    std::shared_ptr<ado::Connection> connection;
    try {
      dbi.OpenDatabase(file, "", connection);
      ADD_FAILURE() << file << " opened";
    } catch (const ado::Error& error) {
      EXPECT_EQ(error.Code(), kDatabaseUnavailable);
      EXPECT_EQ(error.Description(), description);
      EXPECT_EQ(error.Source(), "QOR database manager");
    }
    EXPECT_FALSE(connection->IsOpen());
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace qor::dbm
