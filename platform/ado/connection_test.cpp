/*
 * Checks how a connection opens, refuses and closes database files, and how it runs statements,
 * counts their changes and stops them at a time limit. Most tests make a database file of their
 * own, open it through a connection string and then look at the thrown error or at the rows read
 * back. After a failure they also check the connection's error list, which holds the last failure
 * only, and whether the connection is closed or can still be used.
 */
#include "ado/connection.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "ado/recordset.h"
#include "test_database.h"

namespace qor::ado {
namespace {

// The path ends at the next ';', so a file with one in its name has to go through OpenFile
// instead.
std::string ConnectionString(const std::filesystem::path& file) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file.string() + ";";
}

TEST(ConnectionString, ValuesAreFoundByCaseBlindKey) {
  // The text is split at each ';', then each part at its first '='. Blanks around key and value
  // are dropped, but the one inside "a b.mdb" stays. A key with an empty value gives the same ""
  // as a missing key.
  const std::string text = "Provider=X;data source = /tmp/a b.mdb ;Jet OLEDB:Database Password=";
  EXPECT_EQ(ConnectionStringValue(text, "Data Source"), "/tmp/a b.mdb");
  EXPECT_EQ(ConnectionStringValue(text, "Provider"), "X");
  EXPECT_EQ(ConnectionStringValue(text, "Jet OLEDB:Database Password"), "");
  EXPECT_EQ(ConnectionStringValue(text, "User"), "");
}

TEST(Connection, MissingFileIsRefusedAndNotCreated) {
  const dbbuild::TestDatabase db;
  const auto missing = db.Folder() / "QOR.mde";
  Connection connection;
  try {
    connection.Open(ConnectionString(missing));
    FAIL() << "opened a missing file";
  } catch (const Error& error) {
    EXPECT_EQ(error.Code(), kUnspecifiedError);
    EXPECT_NE(error.Description().find("QOR.mde"), std::string::npos);
  }
  EXPECT_FALSE(connection.IsOpen());
  // The failed open leaves its error in the list, although the connection is closed.
  EXPECT_EQ(connection.Errors().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Connection, AFilePathIsTakenAsItStands) {
  const dbbuild::TestDatabase db;
  // Read as part of a connection string, this folder name would end the path after "a" and start a
  // second "Data Source" key.
  const auto folder = db.Folder() / "a;Data Source=elsewhere.mdb";
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(db.Path(), folder / "QOR.mdb");
  Connection connection;
  connection.OpenFile((folder / "QOR.mdb").string(), "secret;Mode=Share Exclusive");
  EXPECT_TRUE(connection.IsOpen());
  EXPECT_EQ(connection.DataSource(), (folder / "QOR.mdb").string());
  // Without this, the next OpenFile would fail because the connection is already open, and the
  // missing file would not be tried.
  connection.Close();
  EXPECT_THROW(connection.OpenFile((folder / "QOR.mde").string(), ""), Error);
  EXPECT_FALSE(std::filesystem::exists(folder / "QOR.mde"));
  EXPECT_FALSE(std::filesystem::exists(db.Folder() / "elsewhere.mdb"));
}

TEST(Connection, FilesThatAreNoDatabaseAreRefusedAtOpen) {
  const dbbuild::TestDatabase db;
  // The two contents fail in different ways: the engine rejects the text as no database, while it
  // takes the empty file for a database without tables, which Probe refuses because it counts
  // none.
  for (const char* content : {"PaneID;name\n1;clear\n", ""}) {
    const auto file = db.Folder() / "text.mdb";
    std::ofstream(file) << content;
    Connection connection;
    EXPECT_THROW(connection.Open(ConnectionString(file)), Error) << '"' << content << '"';
    EXPECT_FALSE(connection.IsOpen());
    ASSERT_EQ(connection.Errors().size(), 1u);
    EXPECT_FALSE(connection.Errors()[0].description.empty());
  }
}

// A name that is no regular file is refused as no database without being opened: a named pipe
// would keep the open waiting for a writer for ever.
TEST(Connection, NamesThatAreNoFileAreRefusedAtOnceAsNoDatabase) {
  const dbbuild::TestDatabase db;
  // ASSERT_EQ returns only from the lambda it stands in, so a pipe that cannot be made ends its
  // maker and not the test.
  const std::function<void(const std::filesystem::path&)> makers[] = {
      [](const std::filesystem::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); },
      [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
  };
  for (const auto& make : makers) {
    const auto name = db.Folder() / "QOR.mdb";
    // In the second round the pipe of the first still has this name, and the folder could not be
    // created over it.
    std::filesystem::remove_all(name);
    make(name);
    Connection connection;
    try {
      connection.Open(ConnectionString(name));
      FAIL() << "opened " << name;
    } catch (const Error&) {
      ASSERT_EQ(connection.Errors().size(), 1u);
      EXPECT_EQ(connection.Errors()[0].description, "Unrecognized database format '" + name.string() + "'.");
    }
    EXPECT_FALSE(connection.IsOpen());
  }
}

// A database that another connection holds under an exclusive lock is reported as locked once
// the busy wait is over, with the engine's busy error, not as a file of unknown format.
TEST(Connection, ADatabaseLockedByAnotherConnectionIsReportedAsLocked) {
  const dbbuild::TestDatabase db;
  Connection holder;
  holder.Open(ConnectionString(db.Path()));
  holder.Execute("BEGIN EXCLUSIVE;");
  // Waits 50 ms for the lock instead of the default 5000, as the holder does not let go during
  // this open.
  Connection connection(50);
  try {
    connection.Open(ConnectionString(db.Path()));
    FAIL() << "opened a locked database";
  } catch (const Error& error) {
    EXPECT_NE(error.Description().find("is locked"), std::string::npos) << error.Description();
    EXPECT_EQ(error.Description().find("Unrecognized"), std::string::npos) << error.Description();
  }
  EXPECT_FALSE(connection.IsOpen());
  ASSERT_EQ(connection.Errors().size(), 1u);
  // The low byte is the primary result code; the bits above it, which tell the kinds of busy error
  // apart, are masked off.
  EXPECT_EQ(connection.Errors()[0].number & 0xFF, 5);  // the engine's busy error
  holder.Execute("COMMIT;");
  // The failed open left the connection closed, so the same object can be opened again once the
  // lock is gone.
  connection.Open(ConnectionString(db.Path()));
  EXPECT_TRUE(connection.IsOpen());
}

// A database in a folder whose path is far longer than SQLite's own limit of 512 characters, opened
// by its full path and by a bare name from that folder, is read and written (with its journal
// beside it).
TEST(Connection, DatabasesInDeepFoldersOpenByFullAndByRelativePath) {
  const dbbuild::TestDatabase db("INSERT INTO Environment (Environment_id, name) VALUES (1, 'a');");
  std::filesystem::path deep = db.Folder();
  while (deep.string().size() < 1500) deep /= std::string(120, 'd');
  std::filesystem::create_directories(deep);
  std::filesystem::copy_file(db.Path(), deep / "QOR.mdb");
  const std::filesystem::path previous = std::filesystem::current_path();
  for (const std::string& name : {(deep / "QOR.mdb").string(), std::string("QOR.mdb")}) {
    // The bare name is looked up in the working folder, so this has to come before the open.
    std::filesystem::current_path(deep);
    Connection connection;
    connection.Open(ConnectionString(name));
    // Each round stores its own name, so the value read back below cannot be left over from the
    // round before.
    EXPECT_EQ(connection.Execute("UPDATE Environment SET name = ? WHERE Environment_id = 1;", {Variant(name)}), 1);
    Recordset rows;
    rows.Open(connection, "SELECT name FROM Environment;");
    EXPECT_EQ(rows.GetFields().Item(0).ToText(), name);
    // Put back while the connection is still open: it closes at the end of the round, from another
    // folder than the one it was opened in.
    std::filesystem::current_path(previous);
  }
}

TEST(Connection, ExecuteBindsValuesAndCountsChangedRows) {
  const dbbuild::TestDatabase db(
      "INSERT INTO Environment (Environment_id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c');");
  Connection connection;
  connection.Open(ConnectionString(db.Path()));
  // Only the ids 2 and 3 are above 1, so two rows change.
  EXPECT_EQ(connection.Execute("UPDATE Environment SET convection_indoor = ? WHERE Environment_id > ?;", {Variant(8.0), Variant(1)}), 2);
  EXPECT_EQ(connection.Execute("UPDATE Environment SET name = ? WHERE Environment_id = ?;", {Variant("x"), Variant(99)}), 0);
  EXPECT_THROW(connection.Execute("UPDATE Environment SET name = ? WHERE Environment_id = ?;", {Variant("x")}), Error);
  EXPECT_THROW(connection.Execute("UPDATE Environment SET name = 'y'; DELETE FROM Environment;"), Error);
  EXPECT_THROW(connection.Execute("UPDATE NoSuchTable SET a = 1;"), Error);
  // Three calls in a row have failed, but each failure replaces the list, so only the missing
  // table is in it.
  ASSERT_EQ(connection.Errors().size(), 1u);
  EXPECT_NE(connection.Errors()[0].description.find("NoSuchTable"), std::string::npos);
  connection.Execute("SELECT 1;");
  EXPECT_TRUE(connection.Errors().empty());
}

// A view that never ends: as one count, and as rows without end.
constexpr char kEndlessView[] =
    "CREATE VIEW endless AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT x FROM r;";

TEST(Connection, AQueryRunningLongerThanTheTimeLimitIsStoppedAndTheConnectionGoesOn) {
  const dbbuild::TestDatabase db(kEndlessView);
  Connection connection;
  connection.Open(ConnectionString(db.Path()));
  connection.SetQueryTimeLimit(std::chrono::milliseconds(200));
  const std::string stopped =
      "Reading the database '" + db.Path().string() + "' took longer than 200 milliseconds: the query was stopped.";
  // The count spends its whole run in one engine step, which has to be interrupted from inside.
  // The rows take a short step each, so the limit is reached only because the time of the steps is
  // added up: after 150 ms in earlier steps, the next one has 50 ms left.
  const std::function<void()> queries[] = {
      [&] { connection.Execute("SELECT count(*) FROM endless;"); },
      [&] {  // each row comes at once, but the rows never end
        Recordset rows;
        rows.Open(connection, "SELECT x FROM endless;", {}, CursorType::Static);
        rows.RecordCount();
      },
  };
  for (const auto& query : queries) {
    try {
      query();
      ADD_FAILURE() << "an endless query ended";
    } catch (const Error& error) {
      EXPECT_EQ(error.Description(), stopped);
    }
    ASSERT_EQ(connection.Errors().size(), 1u);
    EXPECT_EQ(connection.Errors()[0].number & 0xFF, 9);  // the engine's interrupt
    // The interrupt ends only the statement it hit, and a new statement starts with the full
    // limit. The table is empty, so no row changes.
    EXPECT_EQ(connection.Execute("UPDATE Environment SET name = 'still usable';"), 0);
  }
  connection.SetQueryTimeLimit(std::chrono::milliseconds(0));  // no bound
  // The LIMIT makes the endless view end. Execute returns changed rows and not the count that was
  // selected, hence 0.
  EXPECT_EQ(connection.Execute("SELECT count(*) FROM (SELECT x FROM endless LIMIT 300000);"), 0);
}

TEST(Connection, OnlyTheTimeInTheEngineCountsAgainstTheLimit) {
  const dbbuild::TestDatabase db("INSERT INTO Environment (Environment_id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c');");
  Connection connection;
  // Set before the open on purpose: the limit is kept and handed to the engine when the file is
  // opened.
  connection.SetQueryTimeLimit(std::chrono::milliseconds(100));
  connection.Open(ConnectionString(db.Path()));
  Recordset rows;
  rows.Open(connection, "SELECT name FROM Environment ORDER BY Environment_id;", {}, CursorType::ForwardOnly);
  std::string names;
  for (; !rows.Eof(); rows.MoveNext()) {
    names += rows.GetFields().Item("name").ToText();
    // The three pauses add up to 180 ms, well over the limit of 100 ms, so the loop would be
    // stopped if the time between steps counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the program's own time between rows
  }
  EXPECT_EQ(names, "abc");
}

TEST(Connection, ChangesMadeThroughInsteadOfTriggersAreCounted) {
  const dbbuild::TestDatabase db("INSERT INTO Pane (PaneID, name) VALUES (4, 'float'), (5, 'low-e');");
  Connection connection;
  connection.Open(ConnectionString(db.Path()));
  // The update names a view, and its trigger makes the change in Pane. Execute takes the
  // difference of the connection's total changes, which includes those made by triggers.
  EXPECT_EQ(connection.Execute("UPDATE PaneQ2 SET Ra = ? WHERE PaneID = ?;", {Variant(97.5), Variant(5)}), 1);
  Recordset rows;
  rows.Open(connection, "SELECT Ra FROM Pane ORDER BY PaneID;");
  EXPECT_DOUBLE_EQ(rows.GetFields().Item(0).ToDouble(), 0.0);
  rows.MoveNext();
  EXPECT_DOUBLE_EQ(rows.GetFields().Item(0).ToDouble(), 97.5);
}

TEST(Connection, TextFiltersCompareWithoutRegardToCase) {
  const dbbuild::TestDatabase db("INSERT INTO Groups (GroupName) VALUES ('Korvex Glass');");
  Connection connection;
  connection.Open(ConnectionString(db.Path()));
  Recordset rows;
  // The comparison is made by the engine as part of the query, not by the cursor's Find.
  rows.Open(connection, "SELECT GroupID FROM Groups WHERE GroupName = ?;", {Variant("KORVEX glass")});
  EXPECT_FALSE(rows.Eof());
}

TEST(Connection, OperationsOnAClosedConnectionFail) {
  Connection connection;
  // Closing a connection that was not opened returns at once and leaves it as it was.
  connection.Close();
  try {
    connection.Execute("SELECT 1;");
    FAIL();
  } catch (const Error& error) {
    // The code sets this failure apart from those of the engine, which come with
    // kUnspecifiedError.
    EXPECT_EQ(error.Code(), kObjectClosed);
  }
}

}  // namespace
}  // namespace qor::ado
