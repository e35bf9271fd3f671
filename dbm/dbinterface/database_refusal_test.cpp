// A database that another program holds beyond the wait, or whose disk is full, is named so by the
// operations that meet it, with its path, and the record leaves nothing behind.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/testing/open_database.h"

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
