/*
 * Checks which paths count as files of an open database, using real databases in a temporary
 * folder. One test walks a table of paths while a single connection is open and asks again after
 * its close. The other follows a rollback journal during a write, then closes two connections to
 * one file in turn.
 */
#include "ado/open_database_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ado/connection.h"
#include "test_database.h"

namespace qor::ado {
namespace {

namespace fs = std::filesystem;

// A database in write-ahead logging, with its log and shared memory beside it.
void UseLog(Connection& connection) {
  connection.Execute("PRAGMA journal_mode = WAL;");
  // A write after the switch of mode, so that the log and the shared memory exist on disk when the
  // cases look for them.
  connection.Execute("INSERT INTO Environment (Environment_id, name) VALUES (1, 'a');");
}

TEST(OpenDatabaseFiles, AnOpenDatabaseAndTheFilesBesideItAreKnownUnderAnyNameUntilItsConnectionCloses) {
  const dbbuild::TestDatabase db;
  fs::path deep = db.Folder();  // opened through a short alias of its folder
  while (deep.string().size() < 600) deep /= std::string(100, 'd');
  fs::create_directories(deep);
  fs::copy_file(db.Path(), deep / "QOR.mdb");
  fs::copy_file(db.Path(), db.Folder() / "copy.mdb");
  fs::create_hard_link(db.Path(), db.Folder() / "link.mdb");

  // The second round opens a copy with an inode of its own, so the hard link to the first database
  // is expected to be unknown there.
  for (const fs::path& database : {db.Path(), deep / "QOR.mdb"}) {
    Connection connection;
    connection.OpenFile(database.string(), "");
    UseLog(connection);
    const fs::path folder = database.parent_path();
    const struct {
      fs::path file;
      bool known;
    } cases[] = {
        {database, true},
        {folder / "." / "QOR.mdb", true},
        {database.string() + "-wal", true},
        {database.string() + "-shm", true},
        {db.Folder() / "link.mdb", database == db.Path()},  // the same file under another name
        {db.Folder() / "copy.mdb", false},
        {database.string() + "-journal", false},  // none beside it
        {folder, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsFileOfOpenDatabase(c.file), c.known) << c.file;
    connection.Close();
    EXPECT_FALSE(IsFileOfOpenDatabase(database)) << database;
  }
}

TEST(OpenDatabaseFiles, TheJournalOfAWriteIsKnownAndEveryConnectionOfTheFileCounts) {
  const dbbuild::TestDatabase db;
  Connection first, second;
  first.OpenFile(db.Path().string(), "");
  second.OpenFile(db.Path().string(), "");
  first.Execute("BEGIN IMMEDIATE;");
  // The journal appears with the first change inside the transaction, so the insert has to come
  // before the check.
  first.Execute("INSERT INTO Environment (Environment_id, name) VALUES (1, 'a');");
  EXPECT_TRUE(IsFileOfOpenDatabase(db.Path().string() + "-journal"));
  first.Execute("ROLLBACK;");
  first.Close();
  // Closing the first connection removes only its own entry; the entry of the second still names
  // the file.
  EXPECT_TRUE(IsFileOfOpenDatabase(db.Path()));
  second.Close();
  EXPECT_FALSE(IsFileOfOpenDatabase(db.Path()));
}

}  // namespace
}  // namespace qor::ado
