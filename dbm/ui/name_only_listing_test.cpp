// The main window's open dialog on the folder of a database that the program has open in write-ahead
// logging: listing the folder leaves the program's locks on the database and its shared memory.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>

#include <filesystem>

#include "ado/connection.h"
#include "dbinterface/database_journal.h"
#include "held_locks.h"
#include "test_database.h"
#include "testing/ui_test_fixture.h"

namespace qor::dbm {
namespace {

namespace fs = std::filesystem;

class OpenDialogListingTest : public testing::MainWindowTest {
protected:
  // Lists the folder in the dialog and waits until its model has read every entry (at most 30 s).
  static bool ListFolder(QFileDialog& dialog, const fs::path& folder) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return false;
    const QString path = QString::fromStdString(folder.string());
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, [&](const QString& directory) {
      if (directory != path) return;
      loaded = true;
      loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    dialog.setViewMode(QFileDialog::Detail);  // with the type column
    dialog.setDirectory(path);
    dialog.show();
    if (!loaded) loop.exec();
    dialog.hide();
    return loaded;
  }
};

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

  ASSERT_TRUE(ListFolder(*window_->FileDialog(), database.Folder()));
  EXPECT_TRUE(test::HoldsRecordLock(sharedMemory));
  EXPECT_TRUE(test::HoldsRecordLock(database.Path()));
}

}  // namespace
}  // namespace qor::dbm
