// The main window's open dialog on the folder of a database that the program has open in write-ahead
// logging: listing the folder leaves the program's locks on the database and its shared memory.

#include <gtest/gtest.h>

#include <filesystem>

#include "ado/connection.h"
#include "dbinterface/database_journal.h"
#include "held_locks.h"
#include "test_database.h"
#include "testing/folder_listing.h"
#include "testing/ui_test_fixture.h"

namespace qor::dbm {
namespace {

namespace fs = std::filesystem;

using OpenDialogListingTest = testing::MainWindowTest;

TEST_F(OpenDialogListingTest, ListingTheFolderOfAnOpenDatabaseLeavesTheLocksOfItsConnection) {
  const dbbuild::TestDatabase database{"", "QOR.mdb"};
  OpenThrough("mnuFileOpenQORDatabase", database.Path());
  ado::Connection& connection = *MainModule::AllDataSources->Item(1)->ADOConnection;
  UseWriteAheadLog(connection);
  connection.Execute("UPDATE QORdata_version SET version = version;");
  const fs::path sharedMemory = database.Path().string() + "-shm";
  ASSERT_TRUE(fs::exists(database.Path().string() + "-wal"));
  ASSERT_TRUE(test::HoldsRecordLock(sharedMemory));
  ASSERT_TRUE(test::HoldsRecordLock(database.Path()));

  ASSERT_TRUE(testing::ShowFolder(*window_->FileDialog(), database.Folder()));
  EXPECT_TRUE(test::HoldsRecordLock(sharedMemory));
  EXPECT_TRUE(test::HoldsRecordLock(database.Path()));
}

}  // namespace
}  // namespace qor::dbm
