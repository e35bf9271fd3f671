// The main window's open dialog: on the folder of a database that the program has open in write-ahead
// logging, listing the folder leaves the program's locks on the database and its shared memory; once
// closed, it leaves its folder alone, however busy the folder is.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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

// The names that the dialog's folder model holds for the folder.
QStringList Listed(QFileDialog& dialog, const fs::path& folder) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  const QModelIndex root = model->index(QString::fromStdString(folder.string()));
  QStringList names;
  for (int row = 0; row < model->rowCount(root); ++row) names << model->index(row, 0, root).data().toString();
  names.sort();
  return names;
}

// Lets the events run until the condition holds, at most for the time; whether it holds.
bool RunEventsUntil(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// A kept dialog that went on watching its folder would read it again at every change of it for the
// rest of the run: closed, it reads nothing; shown again, it lists what the folder holds by then.
TEST_F(OpenDialogListingTest, AClosedDialogLeavesItsFolderAloneAndListsItAfreshWhenShownAgain) {
  QTemporaryDir scratch;
  const fs::path folder = fs::path(scratch.path().toStdString()) / "busy";
  fs::create_directory(folder);
  std::ofstream(folder / "first.txt") << "x";
  QFileDialog& dialog = *window_->FileDialog();
  ASSERT_TRUE(testing::ShowFolder(dialog, folder));
  ASSERT_EQ(Listed(dialog, folder), QStringList{"first.txt"});
  std::ofstream(folder / "while shown.txt") << "x";
  EXPECT_TRUE(RunEventsUntil([&] { return Listed(dialog, folder).size() == 2; }, 10000));  // watched while shown

  dialog.hide();
  fs::remove(folder / "first.txt");
  for (int i = 0; i < 20; ++i) {
    std::ofstream(folder / ("while closed " + std::to_string(i) + ".txt")) << "x";
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_FALSE(RunEventsUntil([&] { return Listed(dialog, folder) != QStringList({"first.txt", "while shown.txt"}); },
                              1500));

  dialog.show();
  EXPECT_TRUE(RunEventsUntil([&] { return Listed(dialog, folder).size() == 21; }, 10000));
  EXPECT_FALSE(Listed(dialog, folder).contains("first.txt"));
  dialog.hide();
}

}  // namespace
}  // namespace qor::dbm
