#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/testing/failing_disk.h"
#include "automation/scoped_test_registry.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_journal.h"
#include "dbinterface/testing/unwritable_database.h"
#include "records/text_file_interface.h"
#include "record_task.h"
#include "records/user_mode.h"
#include "qt_prompter.h"
#include "scoped_locale.h"
#include "test_database.h"
#include "testing/exclusive_hold.h"
#include "testing/product_fixtures.h"
#include "testing/ui_test_fixture.h"

namespace qor::dbm {
namespace {

using namespace DataSourceType;
using dbbuild::Schema;
using dbbuild::TestDatabase;

namespace fs = std::filesystem;

constexpr char kGroupPrompt[] = "Supply a new groupname for all of these records:";

// The first value of the first row of a query on the database file.
std::string Value(const fs::path& database, const std::string& sql) {
  ado::Connection connection;
  connection.OpenFile(database.string(), "");
  ado::Recordset rows;
  rows.Open(connection, sql);
  return rows.GetFields().Item(0).ToText();
}
int Count(const fs::path& database, const std::string& table) {
  return std::stoi(Value(database, "SELECT COUNT(*) FROM " + table));
}

// The real pane files, each stored at the angles in a Qor 3.0.0 database with the group "User".
void StorePaneFiles(const fs::path& database, std::initializer_list<const char*> files,
                    std::initializer_list<std::int16_t> angles) {
  ado::Connection connection;
  connection.OpenFile(database.string(), "");
  for (const char* file : files)
    for (const std::int16_t angle : angles) {
      auto pane = MainModule::TextFileInterface->ParseSpectralFile(QOR_PANE_FILES_DIR, file);
      pane->SetQOR_Angle(angle);
      pane->Setgroup("User");
      MainModule::DatabaseInterface->InsertPane(*pane, connection);
    }
}

// A source database and an empty target of version 3.0.0, both open; the target's node current.
class PasteTest : public testing::MainWindowTest {
protected:
  PasteTest() {
    window_->show();
    StorePaneFiles(source_.Path(), {"CLEAR_3.DAT", "CLEAR5.LOF"}, {0, 30, 60});
    OpenThrough("mnuFileOpenQORDatabase", source_.Path());
    OpenThrough("mnuFileOpenQORDatabase", target_.Path());
    source = MainModule::AllDataSources->Item(1);
    target = MainModule::AllDataSources->Item(2);
  }

  // Copies the rows of the node's grid, from first to last.
  void Copy(const std::shared_ptr<datasource>& node, int first, int last) {
    if (MainModule::CurrentDataSource != node) Click(node);
    Grid().Select(first, 0, last, 0);
    window_->SelectGridRows();
    Find<QAction>("mnuEditCopy")->trigger();
    ASSERT_EQ(window_->RecordClipboard.RecordsCount(), last - first + 1);
  }
  // Paste Records onto the node.
  void PasteOnto(const std::shared_ptr<datasource>& node) {
    Click(node);
    window_->UpdateCommands();  // Copy leaves it to the next update
    Find<QAction>("mnuEditPaste")->trigger();
  }
  // The input boxes asked so far.
  std::vector<testing::PromptRecord> Inputs() {
    std::vector<testing::PromptRecord> inputs;
    for (const auto& prompt : prompts_->Prompts())
      if (prompt.kind == testing::PromptKind::InputBox) inputs.push_back(prompt);
    return inputs;
  }
  QString Status() const { return Find<QLabel>("sbStatusBarPanel1")->text(); }
  std::shared_ptr<datasource> Child(const std::shared_ptr<datasource>& database, int index) const {
    return database->DataSources().Item(index);
  }

  // The records of frames and shadings are components of their own.
  automation::ScopedTestRegistry components_{{COATGRADE_LIBRARY, TASKMETER_LIBRARY, SASHSET_LIBRARY, UMBRASET_LIBRARY}};
  TestDatabase source_{"", "qordata.mdb"};
  TestDatabase target_{"", "QOR.mdb"};
  std::shared_ptr<datasource> source, target;
};

TEST_F(PasteTest, QorPanesGoWithEveryAngleIntoThePanesOfTheDatabaseAndASecondPasteFindsThemThere) {
  Copy(Child(source, 1), 1, 2);
  prompts_->AnswerInput("Tests", kGroupPrompt);
  PasteOnto(target);
  ASSERT_EQ(Inputs().size(), 1u);
  EXPECT_EQ(Inputs()[0].caption, "QOR database manager");
  EXPECT_EQ(Inputs()[0].defaultText, "");
  EXPECT_EQ(Count(target_.Path(), "Pane"), 2);
  EXPECT_EQ(Count(target_.Path(), "Pane_integrated_data"), 6);
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(angle) FROM (SELECT angle FROM Pane_integrated_data "
                                  "JOIN Pane USING (PaneID) WHERE name = 'CLEAR5.LOF' ORDER BY angle)"),
            "0,30,60");
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(DISTINCT GroupName) FROM Pane JOIN Groups USING (groupID)"),
            "Tests");
  EXPECT_EQ(Count(target_.Path(), "Pane_spectral_data"), Count(source_.Path(), "Pane_spectral_data"));
  // The database node is shown again, the clipboard kept.
  EXPECT_EQ(MainModule::CurrentDataSource, target);
  EXPECT_EQ(Status(), "Ready: 2 of 2 records copied.");
  EXPECT_TRUE(window_->RecordClipboard.HasRecords());
  EXPECT_FALSE(window_->TaskRunning());

  // Again: each pane is read and named, then refused at its first angle.
  prompts_->AnswerInput("Tests", kGroupPrompt)
      .AnswerBox(ui::IDIGNORE, "The record 1 could not be copied: A record with this name (CLEAR_3.DAT) already exists.")
      .AnswerBox(ui::IDIGNORE, "The record 2 could not be copied: A record with this name (CLEAR5.LOF) already exists.");
  PasteOnto(Child(target, 1));
  // Records of a database have no format of a text file to check.
  for (const auto& box : prompts_->Boxes()) EXPECT_EQ(box.text.find("If this is a text file"), std::string::npos);
  EXPECT_EQ(prompts_->Boxes().back().style, ui::MB_ABORTRETRYIGNORE);
  EXPECT_EQ(prompts_->Boxes().back().caption, "QOR database manager");
  EXPECT_EQ(Count(target_.Path(), "Pane_integrated_data"), 6);
  EXPECT_EQ(Status(), "Ready: 0 of 2 records copied.");
}

// The manager started under a Turkish locale, whose 'I' and 'i' are not each other's case in the C
// library: the paste finds the columns and names of both databases as under any other locale.
struct TurkishLocaleFirst {
  QApplication& application = ui::TestApplication();  // made first: it sets the locale of the environment
  test::ScopedLocale locale{test::kTurkishLocale};
};
class PasteUnderATurkishLocale : protected TurkishLocaleFirst, public PasteTest {};

TEST_F(PasteUnderATurkishLocale, QorPanesGoIntoTheDatabaseAndASecondPasteFindsThemByName) {
  ASSERT_TRUE(locale.Active()) << test::kTurkishLocale << " is missing; scripts/install-deps.sh generates it";
  Copy(Child(source, 1), 1, 2);
  prompts_->AnswerInput("Silica", kGroupPrompt);
  PasteOnto(target);
  EXPECT_EQ(Status(), "Ready: 2 of 2 records copied.");
  EXPECT_EQ(Count(target_.Path(), "Pane"), 2);
  EXPECT_EQ(Count(target_.Path(), "Pane_integrated_data"), 6);
  EXPECT_EQ(Count(target_.Path(), "Pane_spectral_data"), Count(source_.Path(), "Pane_spectral_data"));

  // The group is found whatever the case of its name, and so are the panes in it.
  prompts_->AnswerInput("SILICA", kGroupPrompt)
      .AnswerBox(ui::IDIGNORE, "The record 1 could not be copied: A record with this name (CLEAR_3.DAT) already exists.")
      .AnswerBox(ui::IDIGNORE, "The record 2 could not be copied: A record with this name (CLEAR5.LOF) already exists.");
  PasteOnto(Child(target, 1));
  EXPECT_EQ(Count(target_.Path(), "Groups"), 1);
  EXPECT_EQ(Status(), "Ready: 0 of 2 records copied.");
}

TEST_F(PasteTest, ADatabaseRemovedFromTheListAfterAPasteIsOneFileInTheRollbackJournal) {
  Copy(Child(source, 1), 1, 2);
  prompts_->AnswerInput("Tests", kGroupPrompt);
  PasteOnto(target);
  ASSERT_EQ(MainModule::CurrentDataSource, target);
  ASSERT_TRUE(fs::exists(target_.Path().string() + "-wal"));  // the paste wrote through the log
  target.reset();
  prompts_->AnswerBox(ui::IDYES);
  Find<QAction>("mnuFileRemove")->trigger();
  ASSERT_EQ(MainModule::AllDataSources->count(), 1);

  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(target_.Folder())) files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"QOR.mdb"});
  EXPECT_EQ(Value(target_.Path(), "PRAGMA journal_mode"), "delete");
  EXPECT_EQ(Count(target_.Path(), "Pane_integrated_data"), 6);
}

// Remove from list leaves a database one complete file, whatever was done in its grid before: its
// log written into it, nothing beside it, and no descriptor of the manager left on it.
class RemoveFromListTest : public PasteTest {
protected:
  // A database opened in the manager, with the two panes of the source pasted into it through its log.
  std::shared_ptr<datasource> OpenWithAPaste(const TestDatabase& database) {
    OpenThrough("mnuFileOpenQORDatabase", database.Path());
    const auto node = MainModule::AllDataSources->Item(MainModule::AllDataSources->count());
    Copy(Child(source, 1), 1, 2);
    prompts_->AnswerInput("Tests", kGroupPrompt);
    PasteOnto(node);
    EXPECT_TRUE(fs::exists(database.Path().string() + "-wal"));
    return node;
  }
  void Remove(const std::shared_ptr<datasource>& node) {
    Click(node);
    prompts_->AnswerBox(ui::IDYES, "Are you sure you want to remove this datasource");
    Find<QAction>("mnuFileRemove")->trigger();
  }
  // The file alone holds the two pasted panes at their three angles, in the rollback journal.
  static void ExpectOneCompleteFile(const TestDatabase& database) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(database.Folder())) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"QOR.mdb"});
    const TestDatabase elsewhere;
    fs::copy_file(database.Path(), elsewhere.Path(), fs::copy_options::overwrite_existing);
    EXPECT_EQ(Value(elsewhere.Path(), "PRAGMA journal_mode"), "delete");
    EXPECT_EQ(Count(elsewhere.Path(), "Pane_integrated_data"), 6);
  }
  // How many descriptors of this process are open on the file.
  static int DescriptorsOn(const fs::path& file) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error))
      if (fs::equivalent(entry.path(), file, error)) ++count;
    return count;
  }
};

TEST_F(RemoveFromListTest, ARemovedDatabaseIsOneCompleteFileWithoutADescriptorWhateverWasSelectedInItsGrid) {
  const struct {
    const char* name;
    std::function<void()> select;  // in the database's panes, on show
  } cases[] = {
      {"nothing", [] {}},
      {"a click on a cell", [&] { ClickCell(Grid(), 2, 1); }},
      {"a click on an identifier and Shift+Down", [&] {
         ClickCell(*Grid().FixedColumnView(), 1, 0);
         PressKey(Grid(), Qt::Key_Down, Qt::ShiftModifier);
       }},
      {"Ctrl+A", [&] { PressKey(Grid(), Qt::Key_A, Qt::ControlModifier); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TestDatabase database;
    auto node = OpenWithAPaste(database);
    Click(Child(node, 1));
    c.select();
    Remove(node);
    node.reset();
    EXPECT_EQ(window_->Selection.DataSourcePtr(), nullptr);
    EXPECT_FALSE(Grid().SelectedBlock());
    EXPECT_EQ(DescriptorsOn(database.Path()), 0);
    ExpectOneCompleteFile(database);
  }
}

// Records copied from a database keep its connection after Remove from list, for a later paste that
// reads the complete file. Opened again, the database takes that connection up; it closes once
// nothing refers to it.
TEST_F(RemoveFromListTest, RecordsCopiedFromARemovedDatabaseKeepItOneCompleteFileUntilTheNextCopy) {
  const TestDatabase database;
  auto node = OpenWithAPaste(database);
  Copy(Child(node, 1), 1, 2);
  const std::weak_ptr<ado::Connection> kept = node->ADOConnection;
  Remove(node);
  node.reset();
  ExpectOneCompleteFile(database);
  EXPECT_EQ(DescriptorsOn(database.Path()), 1);

  // Pasted elsewhere, its records are read from the complete file, which stays so.
  const TestDatabase other;
  OpenThrough("mnuFileOpenQORDatabase", other.Path());
  prompts_->AnswerInput("Again", kGroupPrompt);
  PasteOnto(MainModule::AllDataSources->Item(MainModule::AllDataSources->count()));
  EXPECT_EQ(Count(other.Path(), "Pane_integrated_data"), 6);
  ExpectOneCompleteFile(database);

  OpenThrough("mnuFileOpenQORDatabase", database.Path());
  node = MainModule::AllDataSources->Item(MainModule::AllDataSources->count());
  EXPECT_EQ(node->ADOConnection, kept.lock());
  EXPECT_EQ(DescriptorsOn(database.Path()), 1);
  Remove(node);
  node.reset();
  ExpectOneCompleteFile(database);

  Copy(Child(source, 1), 1, 1);
  EXPECT_TRUE(kept.expired());
  EXPECT_EQ(DescriptorsOn(database.Path()), 0);
  ExpectOneCompleteFile(database);
}

// The disk runs full as the log is written into the file when the database is closed: one box names
// the database and its log, which stays beside it; the two files hold every record together.
class FullDiskAtCloseTest : public RemoveFromListTest {
protected:
  static void SetUpTestSuite() { ado::testing::InstallFailingDisk(); }
  ~FullDiskAtCloseTest() override { ado::testing::FailDisk(ado::testing::DiskFault::Full, 0); }

  static std::string KeptText(const TestDatabase& database) {
    const std::string path = database.Path().string();
    return "The disk of the database " + path + " is full: its last changes are kept in the log " + path +
           "-wal beside it. The two files belong together until the database is opened and closed again with "
           "room on the disk.";
  }
  // The two files as they lie, copied together, hold the two pasted panes at their three angles.
  static void ExpectTheTwoFilesTogetherWhole(const TestDatabase& database) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(database.Folder())) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"QOR.mdb", "QOR.mdb-shm", "QOR.mdb-wal"}));
    const TestDatabase elsewhere;
    for (const char* suffix : {"", "-wal"})
      fs::copy_file(database.Path().string() + suffix, elsewhere.Path().string() + suffix,
                    fs::copy_options::overwrite_existing);
    EXPECT_EQ(Count(elsewhere.Path(), "Pane_integrated_data"), 6);
    EXPECT_EQ(Value(elsewhere.Path(), "PRAGMA integrity_check"), "ok");
  }
  void ExpectTheKeptLogBox(const TestDatabase& database) {
    const auto boxes = prompts_->Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, KeptText(database));
    EXPECT_EQ(boxes.back().caption, "QOR database manager");
    EXPECT_EQ(boxes.back().style, ui::MB_OK | ui::MB_ICONWARNING);
  }
};

TEST_F(FullDiskAtCloseTest, RemoveFromListOnAFullDiskNamesTheLogThatStaysBesideTheFile) {
  const TestDatabase database;
  auto node = OpenWithAPaste(database);
  Click(node);
  prompts_->AnswerBox(ui::IDYES, "Are you sure you want to remove this datasource")
      .AnswerBox(ui::IDOK, KeptText(database));
  ado::testing::FailDisk(ado::testing::DiskFault::Full, 1);  // the first page that the close writes into the file
  Find<QAction>("mnuFileRemove")->trigger();
  ado::testing::FailDisk(ado::testing::DiskFault::Full, 0);
  ExpectTheKeptLogBox(database);
  EXPECT_EQ(MainModule::AllDataSources->count(), 2);
  ExpectTheTwoFilesTogetherWhole(database);
  // With room on the disk, the end of its last connection makes it one file.
  node.reset();
  ExpectOneCompleteFile(database);
}

TEST_F(FullDiskAtCloseTest, FileCloseOnAFullDiskNamesTheLogThatStaysBesideTheFile) {
  const TestDatabase database;
  const auto node = OpenWithAPaste(database);
  // The other databases of the tree one file each already, so that the write that fails is this one's.
  for (const auto& other : {source, target}) ASSERT_FALSE(ReturnToRollbackJournal(*other->ADOConnection));
  prompts_->AnswerBox(ui::IDOK, KeptText(database));
  ado::testing::FailDisk(ado::testing::DiskFault::Full, 1);
  Find<QAction>("mnuFileClose")->trigger();
  ado::testing::FailDisk(ado::testing::DiskFault::Full, 0);
  EXPECT_FALSE(window_->isVisible());
  ExpectTheKeptLogBox(database);
  ASSERT_EQ(prompts_->Boxes().size(), 1u);  // one box, for the one database whose file stays behind
  ExpectTheTwoFilesTogetherWhole(database);
}

// A disk that fails a write or a sync as the log is written into the file at the close: the close
// tries again, and where the disk takes it then, the database is one complete file and no box names
// a log that is gone; where the disk keeps failing, the box names the log, which stays beside the
// file also once the program has ended.
class FailingDiskAtCloseTest : public FullDiskAtCloseTest {
protected:
  // What the end of the program lets go of: every connection of the tree and of the record clipboard.
  void EndTheProgram() {
    source.reset();
    target.reset();
    MainModule::CurrentDataSource.reset();
    MainModule::CurrentRecordset.reset();
    MainModule::AllDataSources = std::make_shared<DataSources>();
    window_.reset();
  }
  // File > Close with the disk failing as chosen, the other databases of the tree one file each
  // already, so that the close that meets the fault is this one's.
  void FileCloseOnAFailingDisk(const std::function<void()>& failDisk) {
    for (const auto& other : {source, target}) ASSERT_FALSE(ReturnToRollbackJournal(*other->ADOConnection));
    failDisk();
    Find<QAction>("mnuFileClose")->trigger();
    ASSERT_GE(ado::testing::OperationsCounted(), 1) << "the close did not meet the fault";
    EXPECT_FALSE(window_->isVisible());
  }
};

TEST_F(FailingDiskAtCloseTest, AWriteOrSyncThatFailsOnceIsTriedAgainAndLeavesOneFileWithoutABox) {
  using ado::testing::DiskFault;
  const struct {
    const char* name;
    DiskFault fault;
  } faults[] = {{"the sync of the log before it is written into the file", DiskFault::SyncError},
                {"the first page written into the file", DiskFault::WriteError}};
  for (const auto& c : faults) {
    SCOPED_TRACE(c.name);
    const TestDatabase database;
    auto node = OpenWithAPaste(database);
    Click(node);
    const std::size_t boxes = prompts_->Boxes().size();
    prompts_->AnswerBox(ui::IDYES, "Are you sure you want to remove this datasource");
    ado::testing::FailDisk(c.fault, 1);
    Find<QAction>("mnuFileRemove")->trigger();
    const int operations = ado::testing::OperationsCounted();
    ado::testing::FailDisk(c.fault, 0);
    ASSERT_GE(operations, 1) << "the close did not meet the fault";
    EXPECT_EQ(prompts_->Boxes().size(), boxes + 1);  // the question alone
    ExpectOneCompleteFile(database);
    node.reset();
    ExpectOneCompleteFile(database);
  }
}

// The program ends after File > Close: the database it leaves is what the close said.
TEST_F(FailingDiskAtCloseTest, FileCloseAfterASyncThatFailsOnceLeavesOneFileOnceTheProgramHasEnded) {
  const TestDatabase database;
  OpenWithAPaste(database);
  FileCloseOnAFailingDisk([] { ado::testing::FailDisk(ado::testing::DiskFault::SyncError, 1); });
  ado::testing::FailDisk(ado::testing::DiskFault::SyncError, 0);
  EXPECT_TRUE(prompts_->Boxes().empty());
  EndTheProgram();
  ExpectOneCompleteFile(database);
  EXPECT_EQ(Value(database.Path(), "PRAGMA integrity_check"), "ok");
}

TEST_F(FailingDiskAtCloseTest, ADiskThatKeepsFailingKeepsTheLogThatTheBoxNamesOnceTheProgramHasEnded) {
  const TestDatabase database;
  OpenWithAPaste(database);
  const std::string path = database.Path().string();
  const std::string kept = "The database " + path +
                           " could not be written into one file (disk I/O error): its last changes are kept in the "
                           "log " + path + "-wal beside it. The two files belong together until the database is "
                           "opened and closed again.";
  prompts_->AnswerBox(ui::IDOK, kept);
  FileCloseOnAFailingDisk([] { ado::testing::FailDiskFrom(ado::testing::DiskFault::WriteError, 1); });
  EndTheProgram();  // the disk still failing
  ado::testing::FailDisk(ado::testing::DiskFault::WriteError, 0);
  const auto boxes = prompts_->Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kept);
  EXPECT_EQ(boxes[0].style, ui::MB_OK | ui::MB_ICONWARNING);
  ExpectTheTwoFilesTogetherWhole(database);
}

TEST_F(PasteTest, AFailingRecordIsRetriedIgnoredOrEndsTheRunAndLeavesNoPartOfItself) {
  ado::Connection connection;
  connection.OpenFile(target_.Path().string(), "");
  connection.Execute("CREATE TRIGGER full BEFORE INSERT ON Pane_spectral_data WHEN NEW.angle = 30"
                     " BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;");
  Copy(Child(source, 1), 1, 2);
  // Pane 1 fails at 30 degrees: Retry fails again at 0 degrees, which is stored now; Ignore skips to
  // pane 2, whose failure at 30 degrees is answered with Abort.
  prompts_->AnswerInput("Tests")
      .AnswerBox(ui::IDRETRY, "The record 1 could not be copied: ")
      .AnswerBox(ui::IDIGNORE, "The record 1 could not be copied: A record with this name (CLEAR_3.DAT)")
      .AnswerBox(ui::IDABORT, "The record 2 could not be copied: ");
  PasteOnto(target);
  ASSERT_EQ(prompts_->Boxes().size(), 3u);
  EXPECT_NE(prompts_->Boxes()[0].text.find("the disk is full"), std::string::npos) << prompts_->Boxes()[0].text;
  // The angles inserted before each failure stay; of the failed angles nothing is left.
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(angle) FROM Pane_integrated_data"), "0,0");
  EXPECT_EQ(Count(target_.Path(), "Pane"), 2);
  EXPECT_EQ(Value(target_.Path(), "SELECT COUNT(*) FROM Pane_spectral_data WHERE angle <> 0"), "0");
  EXPECT_EQ(Status(), "Ready: 0 of 2 records copied.");
}

// Another program holds the target with an exclusive lock, which stops reading too: each record and
// the grid shown again after the run name the database as held, and once it is free the same paste
// copies everything.
TEST_F(PasteTest, ATargetHeldByAnotherProgramIsNamedWhereverThePasteMeetsItAndTheRecordsGoInOnceItIsFree) {
  Copy(Child(source, 1), 1, 2);
  Click(Child(target, 1));  // shown while it is free
  target->ADOConnection->SetBusyTimeout(testing::kHeldWaitMs);
  testing::ExclusiveHold other(target_.Path());
  const std::string held = testing::HeldText(target_.Path());
  prompts_->AnswerInput("Tests", kGroupPrompt)
      .AnswerBox(ui::IDIGNORE, "The record 1 could not be copied: " + held)
      .AnswerBox(ui::IDABORT, "The record 2 could not be copied: " + held)
      .AnswerBox(ui::IDOK, "An unexpected error occured: " + held);
  PasteOnto(Child(target, 1));
  for (const auto& box : prompts_->Boxes()) EXPECT_EQ(box.text.find("database is locked"), std::string::npos);
  EXPECT_EQ(Status(), "Ready: 0 of 2 records copied.");
  other.Release();
  EXPECT_EQ(Count(target_.Path(), "Pane"), 0);

  prompts_->AnswerInput("Tests", kGroupPrompt);
  PasteOnto(Child(target, 1));
  EXPECT_EQ(Count(target_.Path(), "Pane_integrated_data"), 6);
  EXPECT_EQ(Status(), "Ready: 2 of 2 records copied.");
}

// The disk of the target runs full while text files are pasted (here the database may not grow
// beyond its pages): each box names the full disk with the database, says that nothing of the
// record was stored, and has no line about the file's format, which the reader took.
// A target that cannot be written, its file read-only or its folder, where the log beside it must be
// made: one box names it with its path and the cause before the group is asked, and the paste ends
// there, with nothing written and nothing made beside the database.
TEST_F(PasteTest, ATargetThatCannotBeWrittenIsNamedOnceWithItsPathAndTheCauseAndNothingIsWritten) {
  Copy(Child(source, 1), 1, 2);
  const TestDatabase databases[2];
  for (const testing::Unwritable what : {testing::Unwritable::File, testing::Unwritable::Folder}) {
    SCOPED_TRACE(what == testing::Unwritable::File ? "read-only file" : "read-only folder");
    const TestDatabase& database = databases[what == testing::Unwritable::File ? 0 : 1];
    const std::size_t boxesBefore = prompts_->Boxes().size();
    const std::string refusal = testing::UnwritableText(database.Path(), what, "stored in");
    {
      testing::UnwritableDatabase unwritable(database.Path(), what);
      ASSERT_TRUE(unwritable.Bind());
      OpenThrough("mnuFileOpenQORDatabase", database.Path());
      prompts_->AnswerBox(ui::IDOK, refusal);
      PasteOnto(MainModule::AllDataSources->Item(MainModule::AllDataSources->count()));
    }
    const auto boxes = prompts_->Boxes();
    ASSERT_EQ(boxes.size(), boxesBefore + 1);
    EXPECT_EQ(boxes.back().text, refusal);
    EXPECT_EQ(boxes.back().caption, "QOR database manager");
    EXPECT_EQ(boxes.back().style, ui::MB_OK | ui::MB_ICONERROR);
    EXPECT_TRUE(Inputs().empty());
    EXPECT_EQ(Status(), "Ready: 0 of 2 records copied.");
    for (const char* table : {"Pane", "Pane_integrated_data", "Pane_spectral_data", "Suppliers"})
      EXPECT_EQ(Count(database.Path(), table), 0) << table;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(database.Folder()))
      files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"QOR.mdb"});
  }
}

TEST_F(PasteTest, AFullDiskDuringAPasteOfTextFilesIsNamedAsSuchAndNothingOfTheRecordStays) {
  const fs::path folder = source_.Folder() / "files";
  fs::create_directory(folder);
  for (const char* name : {"CLEAR_3.DAT", "CLEAR5.LOF"}) fs::copy_file(fs::path(QOR_PANE_FILES_DIR) / name, folder / name);
  prompts_->AnswerTextFileType(1).AnswerFiles({(folder / "CLEAR_3.DAT").string(), (folder / "CLEAR5.LOF").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  Copy(MainModule::AllDataSources->Item(3), 1, 2);
  ado::Recordset pages;
  pages.Open(*target->ADOConnection, "PRAGMA page_count;");
  target->ADOConnection->Execute("PRAGMA max_page_count = " + pages.GetFields().Item(0).ToText() + ";");
  const std::string full =
      "The disk of the database " + target_.Path().string() + " is full: nothing of the record was stored.";
  prompts_->AnswerInput("Files", kGroupPrompt)
      .AnswerBox(ui::IDIGNORE, "The record CLEAR_3.DAT could not be copied: " + full)
      .AnswerBox(ui::IDIGNORE, "The record CLEAR5.LOF could not be copied: " + full);
  PasteOnto(target);
  for (const auto& box : prompts_->Boxes()) {
    EXPECT_EQ(box.text.find("If this is a text file"), std::string::npos) << box.text;
    EXPECT_EQ(box.text.substr(box.text.size() - full.size()), full);
  }
  for (const char* table : {"Pane", "Pane_integrated_data", "Pane_spectral_data", "Suppliers"})
    EXPECT_EQ(Count(target_.Path(), table), 0) << table;
  EXPECT_EQ(Status(), "Ready: 0 of 2 records copied.");
}

TEST_F(PasteTest, RecordsWithoutAReaderOrWithoutDataFailOneByOneAndNothingOfThemIsWritten) {
  const TestDatabase old(testing::kQor201Rows, "old.mdb", Schema::kQor201);
  OpenThrough("mnuFileOpenQORDatabase", old.Path());
  const auto oldDatabase = MainModule::AllDataSources->Item(3);
  Copy(Child(oldDatabase, 1), 1, 1);
  prompts_->AnswerBox(ui::IDIGNORE, "The record 11 could not be copied: The pane has no stored angles.");
  PasteOnto(target);
  Copy(Child(oldDatabase, 3), 1, 1);
  prompts_->AnswerBox(ui::IDIGNORE, "The record 31 could not be copied: Shadings of a QOR database cannot be copied.");
  PasteOnto(target);
  // A pane that has left its database since it was copied.
  Copy(Child(source, 1), 1, 1);
  ado::Connection connection;
  connection.OpenFile(source_.Path().string(), "");
  connection.Execute("DELETE FROM Pane WHERE PaneID = 1");
  prompts_->AnswerBox(ui::IDIGNORE, "The record 1 could not be copied: The record was not found in its data source.");
  PasteOnto(target);
  EXPECT_EQ(Count(target_.Path(), "Pane"), 0);
  EXPECT_EQ(Count(target_.Path(), "Shading"), 0);
  EXPECT_EQ(Status(), "Ready: 0 of 1 records copied.");
}

TEST_F(PasteTest, IgdbPanesKeepTheirGroupWithoutAPromptAndOptics5PanesAreAsked) {
  const std::string spectra =
      "INSERT INTO SpectralData (GlazingID, Wavelength, T, Rf, Rb) VALUES"
      " (1, 0.3, 0.6, 0.08, 0.08), (1, 0.5, 0.9, 0.08, 0.08), (1, 2.5, 0.8, 0.07, 0.07),"
      " (3, 0.3, 0.5, 0.08, 0.08), (3, 0.5, 0.88, 0.08, 0.08), (3, 2.5, 0.7, 0.07, 0.07);";
  const TestDatabase igdb(std::string(testing::kIgdbRows) + spectra, "glazing.mdb", Schema::kIgdb);
  OpenThrough("mnuFileOpenIGDB", igdb.Path());
  Copy(Child(MainModule::AllDataSources->Item(3), 1), 1, 1);
  PasteOnto(target);
  EXPECT_TRUE(Inputs().empty());
  EXPECT_EQ(Value(target_.Path(), "SELECT name || ' ' || GroupName FROM Pane JOIN Groups USING (groupID)"),
            "CLEAR_3.DAT IGDB");

  const TestDatabase optics5(std::string(testing::kIgdbRows) + spectra, "user.mdb", Schema::kIgdb);
  OpenThrough("mnuFileOpenO5UserDatabase", optics5.Path());
  Grid().Select(3, 0, 3, 0);
  window_->SelectGridRows();
  Find<QAction>("mnuEditCopy")->trigger();
  prompts_->AnswerInput("Optics", kGroupPrompt);
  PasteOnto(target);
  EXPECT_EQ(Inputs().back().defaultText, "");
  EXPECT_EQ(Value(target_.Path(), "SELECT GroupName FROM Pane JOIN Groups USING (groupID) WHERE name = 'CLEAR_6.DAT'"),
            "Optics");
}

// A product of these databases is a spectral pane: one without spectral rows is refused by name and
// nothing of it is stored, while one with its spectrum is copied.
TEST_F(PasteTest, IgdbGlazingsWithoutSpectralRowsAreRefusedByName) {
  const TestDatabase igdb(std::string(testing::kIgdbRows) +
                              "INSERT INTO SpectralData (GlazingID, Wavelength, T, Rf, Rb) VALUES"
                              " (1, 0.3, 0.6, 0.08, 0.08), (1, 0.5, 0.9, 0.08, 0.08), (1, 2.5, 0.8, 0.07, 0.07);",
                          "glazing.mdb", Schema::kIgdb);
  OpenThrough("mnuFileOpenIGDB", igdb.Path());
  Copy(Child(MainModule::AllDataSources->Item(3), 1), 1, 3);
  for (const char* name : {"LOW-E_5.LOF", "CLEAR_6.DAT"}) {
    prompts_->AnswerBox(ui::IDIGNORE, std::string("The record ") + name + " could not be copied: The glazing " + name +
                                          " has no rows in SpectralData of the database " + igdb.Path().string() +
                                          ": a spectral pane is not copied without its spectrum.");
  }
  PasteOnto(target);
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(name) FROM Pane"), "CLEAR_3.DAT");
  EXPECT_EQ(Count(target_.Path(), "Pane_spectral_data"), 3);
  EXPECT_EQ(Count(target_.Path(), "Pane_integrated_data"), 1);
  EXPECT_EQ(Status(), "Ready: 1 of 3 records copied.");
}

// Damaged products of an Optics5 user database beside a good one: the open names products that share a
// FileName, and the paste refuses each damaged product with a text that names it and what is wrong,
// stores nothing of it and copies the good one.
TEST_F(PasteTest, DamagedProductsOfAnOptics5DatabaseAreRefusedWithWhatIsWrongWithThem) {
  const auto product = [](int id, const std::string& name, const std::string& thickness = "4",
                          const std::string& type = "Monolithic", const std::string& substrate = "N/A") {
    return "INSERT INTO GlazingProperties (GlazingID, FileName, ProductName, Manufacturer, Type, Thickness,"
           " Conductivity, EmissivityFront, EmissivityBack, TIR, SubstrateFileName, Acceptance) VALUES (" +
           std::to_string(id) + ", '" + name + "', 'Product', 'Generic', '" + type + "', " + thickness +
           ", 1, 0.84, 0.84, 0, '" + substrate + "', '#');";
  };
  // The product's rows of wavelength (micrometres), T, Rf and Rb.
  const auto spectrum = [](int id, std::initializer_list<const char*> rows) {
    std::string sql;
    for (const char* row : rows)
      sql += "INSERT INTO SpectralData (GlazingID, Wavelength, T, Rf, Rb) VALUES (" + std::to_string(id) + ", " + row +
             ");";
    return sql;
  };
  const auto clear = [&](int id) { return spectrum(id, {"0.3, 0.6, 0.08, 0.08", "0.5, 0.9, 0.08, 0.08", "2.5, 0.8, 0.07, 0.07"}); };
  const std::string good = product(1, "GOOD.DAT") + clear(1);
  const std::string notCopied = " could not be copied: ";
  struct Case {
    std::string damage;  // products from GlazingID 2 on
    std::vector<std::string> boxes;  // "%" stands for the database's path
    std::string stored;
    int answerToTheQuestion = 0;  // to a question of the paste before its failure
  };
  const std::string shared = "The database % is damaged: it holds 2 products of one FileName, ";
  const std::string namesOne = ", where a FileName names one product. None of them is copied.";
  const Case cases[] = {
      {product(2, "DUP.DAT") + spectrum(2, {"0.3, 0.6, 0.08, 0.08", "0.5, 0.54, 0.08, 0.08", "0.5, 0.3, 0.08, 0.08"}),
       {"The record DUP.DAT" + notCopied + "The spectral data of DUP.DAT holds the wavelength 0.5 micrometres more than once."},
       "GOOD.DAT"},
      {product(2, "SUM.DAT") + spectrum(2, {"0.3, 0.6, 0.08, 0.08", "0.31, 0.9, 0.15, 0.05"}),
       {"The record SUM.DAT" + notCopied +
        "The spectral data of SUM.DAT is invalid: reflection_outdoor + transmission_outdoor 1.05 at 0.31 micrometres "
        "is more than 1."},
       "GOOD.DAT"},
      {product(2, "INDOOR.DAT") + spectrum(2, {"0.5, 0.6, 0.1, 0.45"}),
       {"The record INDOOR.DAT" + notCopied +
        "The spectral data of INDOOR.DAT is invalid: reflection_indoor + transmission_outdoor 1.05 at 0.5 micrometres "
        "is more than 1."},
       "GOOD.DAT"},
      {product(2, "EDGE.DAT") + spectrum(2, {"0.5, 0.5, 0.5000009, 0.5"}), {}, "GOOD.DAT|EDGE.DAT"},
      {product(2, "BELOW0.DAT") + spectrum(2, {"0.5, 0.8, 0.08, 0.08", "0.78, 0.8, -0.01, 0.08"}),
       {"The record BELOW0.DAT" + notCopied +
        "Value below 0 in column Rf (-0.01) of the SpectralData row of GlazingID 2 and Wavelength 0.78, where the "
        "manager takes 0 or more"},
       "GOOD.DAT"},
      {product(2, "THICK.DAT", "-4") + clear(2),
       {"The record THICK.DAT" + notCopied +
        "Value below 0 in column Thickness (-4) of the qryOptics5Grid row of FileName 'THICK.DAT', where the manager "
        "takes 0 or more"},
       "GOOD.DAT"},
      {product(2, "HIGH.DAT") + spectrum(2, {"0.5, 1.2, 0.08, 0.08"}),
       {"The record HIGH.DAT" + notCopied + "The spectral data of this pane is invalid. The values may be unphysical."},
       "GOOD.DAT"},
      {product(2, "SUBGONE.DAT", "4", "Coated", "NOSUCH.DAT") + clear(2),
       {"The substrate NOSUCH.DAT of this pane is not in its source.\r\n\r\nDo you want to save this pane "
        "(SUBGONE.DAT) without saving the substrate data?",
        "The record SUBGONE.DAT" + notCopied + "The substrate NOSUCH.DAT of this pane is not in its source."},
       "GOOD.DAT", ui::IDNO},
      {product(2, "mix.dat", "3") + clear(2) + product(3, "MIX.DAT", "8") + clear(3),
       {"The database % is damaged: it holds products of one FileName, where a FileName names one product: mix.dat "
        "and MIX.DAT. None of them is copied.",
        "The record mix.dat" + notCopied + shared + "mix.dat and MIX.DAT" + namesOne,
        "The record MIX.DAT" + notCopied + shared + "mix.dat and MIX.DAT" + namesOne},
       "GOOD.DAT"},
      {product(2, "TWICE.DAT") + clear(2) + product(3, "TWICE.DAT") + clear(3),
       {"The database % is damaged: it holds products of one FileName, where a FileName names one product: TWICE.DAT "
        "and TWICE.DAT. None of them is copied.",
        "The record TWICE.DAT" + notCopied + shared + "TWICE.DAT and TWICE.DAT" + namesOne,
        "The record TWICE.DAT" + notCopied + shared + "TWICE.DAT and TWICE.DAT" + namesOne},
       "GOOD.DAT"},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    const TestDatabase optics5(good + c.damage, "user.mdb", Schema::kIgdb);
    std::vector<std::string> expected;
    for (std::string text : c.boxes) {
      if (const std::size_t at = text.find('%'); at != std::string::npos) text.replace(at, 1, optics5.Path().string());
      expected.push_back(text);
    }
    const std::size_t before = prompts_->Boxes().size();
    prompts_->AnswerFiles({optics5.Path().string()});
    const bool sharedNames = c.boxes.size() == 3;
    if (sharedNames) prompts_->AnswerBox(ui::IDOK, expected[0]);
    Find<QAction>("mnuFileOpenO5UserDatabase")->trigger();
    const auto database = MainModule::AllDataSources->Item(MainModule::AllDataSources->count());
    Copy(Child(database, 1), 1, Grid().Rows() - 1);
    const std::string group = "Case " + std::to_string(++run);
    prompts_->AnswerInput(group, kGroupPrompt);
    for (std::size_t i = sharedNames ? 1 : 0; i < expected.size(); ++i)
      prompts_->AnswerBox(i + 1 < expected.size() && c.answerToTheQuestion ? c.answerToTheQuestion : ui::IDIGNORE,
                          expected[i]);
    PasteOnto(target);
    std::vector<std::string> shown;
    for (std::size_t i = before; i < prompts_->Boxes().size(); ++i) shown.push_back(prompts_->Boxes()[i].text);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(prompts_->UnusedAnswers(), 0u);
    EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(name, '|') FROM (SELECT name FROM Pane JOIN Groups "
                                    "USING (groupID) WHERE GroupName = '" + group + "' ORDER BY PaneID)"),
              c.stored);
  }
  // Nothing of a refused product is stored: three spectral rows of each good product, one of EDGE.DAT.
  EXPECT_EQ(Count(target_.Path(), "Pane_spectral_data"), 3 * run + 1);
}

TEST_F(PasteTest, InUserModeReservedGroupNamesAreRefusedAlsoBehindBlanksAndNamesAreStoredTrimmed) {
  SetUserMode(1);
  Copy(Child(source, 1), 1, 1);
  prompts_->AnswerInput("KORVEX 3.1")
      .AnswerBox(ui::IDOK, "KORVEX 3.1 is not a valid group name.")
      .AnswerInput(" removed")
      .AnswerBox(ui::IDOK, "removed is not a valid group name.")
      .AnswerInput("IGDB user")
      .AnswerBox(ui::IDOK, "IGDB user is not a valid group name.")
      .AnswerInput("  Glasbau  ");
  PasteOnto(target);
  SetUserMode(0);
  ASSERT_EQ(Inputs().size(), 4u);
  for (const auto& prompt : Inputs()) EXPECT_EQ(prompt.defaultText, "");
  EXPECT_EQ(prompts_->Boxes()[0].style, ui::MB_OK | ui::MB_ICONERROR);
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(GroupName, '|') FROM Pane JOIN Groups USING (groupID)"),
            "Glasbau");
  EXPECT_EQ(Count(target_.Path(), "Pane_integrated_data"), 3);
}

TEST_F(PasteTest, AnEmptyGroupNameEndsTheRunWithNothingWritten) {
  Copy(Child(source, 1), 1, 2);
  prompts_->AnswerInput("   ", kGroupPrompt);
  PasteOnto(target);
  EXPECT_EQ(Count(target_.Path(), "Pane"), 0);
  EXPECT_EQ(Status(), "Ready: 0 of 2 records copied.");
}

TEST_F(PasteTest, FramesAskWithTheDefaultUnknownAndAreFoundAgainByTheirName) {
  const TestDatabase frames(testing::kQor300Rows, "frames.mdb");
  OpenThrough("mnuFileOpenQORDatabase", frames.Path());
  Copy(Child(MainModule::AllDataSources->Item(3), 2), 1, 2);
  prompts_->AnswerInput("Unknown", kGroupPrompt);
  PasteOnto(target);
  EXPECT_EQ(Inputs()[0].defaultText, "Unknown");
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(name, '|') FROM (SELECT name FROM Frame ORDER BY name)"),
            "Alu 70|Wood 68");
  prompts_->AnswerInput("Unknown")
      .AnswerBox(ui::IDABORT, "The record 1 could not be copied: A record with this name (Alu 70) already exists.");
  PasteOnto(target);
  EXPECT_EQ(prompts_->Boxes().back().text.find("If this is a text file"), std::string::npos);
  EXPECT_EQ(Count(target_.Path(), "Frame"), 2);
}

TEST_F(PasteTest, TextFilesOfPanesAndShadingsGoIntoTheirRecordSetsAndABrokenFileCanBeIgnored) {
  const fs::path folder = source_.Folder() / "files";
  fs::create_directory(folder);
  for (const char* name : {"CLEAR_3.DAT", "CLEAR5.LOF"}) fs::copy_file(fs::path(QOR_PANE_FILES_DIR) / name, folder / name);
  std::ofstream(folder / "BROKEN.DAT") << "{ Units: Microns }\nnot a spectrum\n";
  fs::copy_file(fs::path(QOR_SHADING_FILES_DIR) / "venetian.txt", folder / "venetian.txt");

  prompts_->AnswerTextFileType(1).AnswerFiles(
      {(folder / "CLEAR_3.DAT").string(), (folder / "BROKEN.DAT").string(), (folder / "CLEAR5.LOF").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  Copy(MainModule::AllDataSources->Item(3), 1, 3);
  prompts_->AnswerInput("Files").AnswerBox(ui::IDIGNORE, "The record BROKEN.DAT could not be copied: ");
  PasteOnto(target);
  const std::string box = prompts_->Boxes().back().text;
  EXPECT_EQ(box.substr(box.size() - 45), "\r\n\r\nIf this is a text file, check its format.");
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(name, '|') FROM Pane"), "CLEAR_3.DAT|CLEAR5.LOF");
  EXPECT_EQ(Status(), "Ready: 2 of 3 records copied.");

  prompts_->AnswerTextFileType(2).AnswerFiles({(folder / "venetian.txt").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  Copy(MainModule::AllDataSources->Item(4), 1, 1);
  // Shadings do not go into the panes; onto the database node they go into its shadings, and again
  // as a new row.
  prompts_->AnswerBox(ui::IDOK, "Data cannot be copied to this destination. These records can only be copied to "
                                "the Shadings of a QOR database.");
  PasteOnto(Child(target, 1));
  EXPECT_EQ(Count(target_.Path(), "Shading"), 0);
  for (int paste = 1; paste <= 2; ++paste) {
    prompts_->AnswerInput("Blinds", kGroupPrompt);
    PasteOnto(target);
    EXPECT_EQ(Count(target_.Path(), "Shading"), paste);
  }
  EXPECT_EQ(Value(target_.Path(), "SELECT DISTINCT GroupName FROM Shading JOIN Groups ON GroupID = groupnameID"), "Blinds");
}

// A damaged shading file beside a good one: its box names the line, and the good one is copied.
TEST_F(PasteTest, ADamagedShadingFileIsRefusedWithItsLine) {
  const fs::path folder = source_.Folder() / "shadings";
  fs::create_directory(folder);
  fs::copy_file(fs::path(QOR_SHADING_FILES_DIR) / "venetian.txt", folder / "venetian.txt");
  std::ofstream(folder / "roller.txt") << "300 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n500 0.1 0.2 0.3 0.4 0.5 0.6 0.7\n";
  prompts_->AnswerTextFileType(2).AnswerFiles({(folder / "roller.txt").string(), (folder / "venetian.txt").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  Copy(MainModule::AllDataSources->Item(3), 1, 2);
  const std::string refused =
      "The record roller.txt could not be copied: Line 2 of roller.txt \"500 0.1 0.2 0.3 0.4 0.5 0.6 0.7\", a row of "
      "nine values (wavelength, Tf_BB, Tf_BD, Tb_BB, Tb_BD, Rf_BB, Rf_BD, Rb_BB, Rb_BD): Spectral Data:  Received "
      "non-token when expected a token\r\n\r\nIf this is a text file, check its format.";
  prompts_->AnswerBox(ui::IDIGNORE, refused).AnswerInput("Blinds", kGroupPrompt);
  PasteOnto(target);
  ASSERT_EQ(prompts_->Boxes().size(), 1u);
  EXPECT_EQ(prompts_->Boxes()[0].text, refused);
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(name) FROM Shading"), "venetian");
}

// Shading files against conservation of energy, pasted together: each one that transmits and reflects
// more than it receives on a side, or absorbs and transmits more than it receives on a face, is refused
// by name with its values and their sum, and leaves no row in any of the three shading tables; the
// others, values of exactly 0 and 1 among them, are stored, and the paste goes on past the refusals.
TEST_F(PasteTest, ShadingFilesThatGiveMoreThanTheyReceiveAreRefusedByNameAndLeaveNoRow) {
  const std::string format = "\r\n\r\nIf this is a text file, check its format.";
  struct Case {
    const char* file;
    std::string text;
    std::string refusal;  // empty: stored
    int rows;             // spectral rows of a stored file
  };
  const Case cases[] = {
      {"outdoor.txt", "300 0.7 0 0 0 0.6 0 0 0\n500 * * * * * * * *\n",
       "The spectral data of outdoor.txt is invalid: Tf_BB 0.7 + Tf_BD 0 + Rf_BB 0.6 + Rf_BD 0 = 1.3 at 300 nm is "
       "more than 1: its outdoor side would transmit and reflect more than it receives.",
       0},
      {"indoor.txt", "300 0.1 0.1 0.2 0.2 0.1 0.1 0.2 0.2\n500 * * 0.3 * * * 0.3 0.3\n",
       "The spectral data of indoor.txt is invalid: Tb_BB 0.3 + Tb_BD 0.2 + Rb_BB 0.3 + Rb_BD 0.3 = 1.1 at 500 nm is "
       "more than 1: its indoor side would transmit and reflect more than it receives.",
       0},
      {"emissivity.txt", "{ Product type: 1 }\n{ Emissivity front: 1.5 }\n{ IR transmittance: 0.3 }\n300 * * * * * * * *\n",
       "Line 2 of emissivity.txt \"{ Emissivity front: 1.5 }\", the property Emissivity front: This property should "
       "have a value from 0 to 1.",
       0},
      {"infrared.txt", "{ Product type: 1 }\n{ Emissivity back: 0.8 }\n300 * * * * * * * *\n{ IR transmittance: 0.3 }\n",
       "Line 4 of infrared.txt \"{ IR transmittance: 0.3 }\", the property IR transmittance: Emissivity back 0.8 + IR "
       "transmittance 0.3 = 1.1 is more than 1: the back face would absorb and transmit more than it receives.",
       0},
      {"limits.txt",
       "{ Emissivity front: 1 }\n{ Emissivity back: 0 }\n300 1 0 0 0 0 0 0 1\n400 0 0 1 0 0 0 0 0\n"
       "500 0 1 0 1 0 0 0 0\n600 0 0 0 0 0.5 0.5 0.5 0.5\n700 0.1 0.2 0.3 0.4 0.3 0.4 0.1 0.2\n",
       "", 5},
      {"open.txt", "{ Product type: 1 }\n{ Emissivity front: 0 }\n{ IR transmittance: 1 }\n300 1 0 1 0 0 0 0 0\n", "", 1},
      {"venetian.txt", "", "", 2},  // the good file of the test sources
  };
  const fs::path folder = source_.Folder() / "energy";
  fs::create_directory(folder);
  std::vector<std::string> paths;
  for (const Case& c : cases) {
    if (c.text.empty())
      fs::copy_file(fs::path(QOR_SHADING_FILES_DIR) / c.file, folder / c.file);
    else
      std::ofstream(folder / c.file) << c.text;
    paths.push_back((folder / c.file).string());
  }
  prompts_->AnswerTextFileType(2).AnswerFiles(paths);
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  Copy(MainModule::AllDataSources->Item(3), 1, static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    if (!c.refusal.empty()) prompts_->AnswerBox(ui::IDIGNORE, "The record " + std::string(c.file) + " could not be copied: " + c.refusal + format);
    if (std::string(c.file) == "limits.txt") prompts_->AnswerInput("Blinds", kGroupPrompt);
  }
  PasteOnto(target);
  EXPECT_EQ(Status(), "Ready: 3 of 7 records copied.");

  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(name, '|') FROM (SELECT name FROM Shading ORDER BY Shading_id)"),
            "limits|open|venetian");
  for (const Case& c : cases) {
    const std::string name = fs::path(c.file).stem().string();
    const std::string ofIt = " WHERE Shading_id IN (SELECT Shading_id FROM Shading WHERE name = '" + name + "')";
    EXPECT_EQ(Count(target_.Path(), "Shading_integrated_data_temp" + ofIt), c.refusal.empty() ? 20 : 0) << c.file;
    EXPECT_EQ(Count(target_.Path(), "Shading_spectral_data WHERE Shading_ID IN (SELECT Shading_id FROM Shading WHERE "
                                    "name = '" + name + "')"),
              c.rows)
        << c.file;
  }
  // Rows of no stored shading: none.
  EXPECT_EQ(Count(target_.Path(), "Shading_integrated_data_temp WHERE Shading_id NOT IN (SELECT Shading_id FROM Shading)"), 0);
  EXPECT_EQ(Count(target_.Path(), "Shading_spectral_data WHERE Shading_ID NOT IN (SELECT Shading_id FROM Shading)"), 0);
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(emission_IR_outdoor || '/' || transmission_IR_outdoor) FROM "
                                  "Shading WHERE name = 'open'"),
            "0.0/1.0");
}

// A frame that the record refuses: the box names it by its name, with the property and the value.
TEST_F(PasteTest, ARefusedFrameIsNamedWithThePropertyAndTheValue) {
  const TestDatabase frames("INSERT INTO Frame (FrameID, name, groupID, u_value, width) VALUES"
                            " (1, 'Alu 70', NULL, -1.5, 0.07), (2, 'Wood 68', NULL, 1.4, -0.2), (3, 'PVC 5', NULL, 1.3, 0.1);",
                            "frames.mdb");
  OpenThrough("mnuFileOpenQORDatabase", frames.Path());
  Copy(Child(MainModule::AllDataSources->Item(3), 2), 1, 3);
  const std::string positive = ": This property should have a positive value.";
  prompts_->AnswerBox(ui::IDIGNORE, "The record 1 could not be copied: The U-value of the frame Alu 70 is -1.5" + positive)
      .AnswerBox(ui::IDIGNORE, "The record 2 could not be copied: The width of the frame Wood 68 is -0.2" + positive)
      .AnswerInput("Frames", kGroupPrompt);
  PasteOnto(target);
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(name) FROM Frame"), "PVC 5");
}

// A text file whose name holds a line break: one line in the tree, marked where the break is, and a box
// that says what is wrong with the name.
TEST_F(PasteTest, AFileWhoseNameHoldsALineBreakIsShownOnOneLineAndRefusedSayingWhy) {
  const fs::path folder = source_.Folder() / "names";
  fs::create_directory(folder);
  const std::string broken = "line1\nline2.DAT";
  fs::copy_file(fs::path(QOR_PANE_FILES_DIR) / "CLEAR_3.DAT", folder / broken);
  fs::copy_file(fs::path(QOR_PANE_FILES_DIR) / "CLEAR_3.DAT", folder / "CLEAR_3.DAT");
  prompts_->AnswerTextFileType(1).AnswerFiles({(folder / broken).string(), (folder / "CLEAR_3.DAT").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  const auto files = MainModule::AllDataSources->Item(3);
  auto* tree = Find<QTreeWidget>("tvDataSources");
  const QTreeWidgetItem* item = TreeViewHandler::FindTreeNode(*tree, files->DataSources().Item(1)->key);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(0), QString::fromUtf8("line1\u240Aline2.DAT"));
  Click(files);
  EXPECT_EQ(Grid().model()->index(0, 0).data().toString(), QString::fromUtf8("line1\u240Aline2.DAT"));
  EXPECT_EQ(Grid().TextMatrix(1, 0).toStdString(), broken);  // the name itself identifies the file

  Copy(files, 1, 2);
  prompts_->AnswerBox(ui::IDIGNORE,
                      "The record line1\u240Aline2.DAT could not be copied: Bad file name or number: the file name "
                      "line1\u240Aline2.DAT holds a line break (shown as \u240A); rename the file without it\r\n\r\nIf "
                      "this is a text file, check its format.")
      .AnswerInput("Files", kGroupPrompt);
  PasteOnto(target);
  EXPECT_EQ(Value(target_.Path(), "SELECT group_concat(name) FROM Pane"), "CLEAR_3.DAT");
}

// Answers the dialogs of a run on the screen as a keyboard user does, one step per dialog in the
// order they come. Before each step the window system hands the focus to the windows that the dialog
// blocks (the main window, then the progress window), as it may on a loaded machine before the dialog
// is on the screen; every key then goes to the window that has the focus, as the window system sends
// it. A dialog that a step leaves standing fails the test and is closed, so that the run ends.
class KeyboardUser {
public:
  using Step = std::function<void(QDialog&)>;

  explicit KeyboardUser(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(10);
  }
  ~KeyboardUser() { EXPECT_EQ(next_, steps_.size()) << "dialogs that did not come"; }

  // A key as the window system sends it: to the window that has the focus.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* focus = QGuiApplication::focusWindow();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  }
  static void Type(const std::string& text) {
    for (const char c : text) {
      QWindow* focus = QGuiApplication::focusWindow();
      ASSERT_NE(focus, nullptr);
      QTest::keyClick(focus, c);
    }
  }
  // Tab until the button has the focus.
  static void TabTo(QAbstractButton& button) {
    for (int i = 0; i < 5 && QApplication::focusWidget() != &button; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &button);
  }

private:
  void Look() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog != current_ && dialog->isVisible()) {
      current_ = dialog;
      since_.start();
      if (next_ == steps_.size()) {
        ADD_FAILURE() << "a dialog that no step expects";
        dialog->reject();
        return;
      }
      FocusElsewhere(*dialog);
      steps_[next_++](*dialog);
    } else if (current_ && current_->isVisible() && since_.elapsed() > 3000) {
      ADD_FAILURE() << "the dialog took no key: " << current_->metaObject()->className();
      if (auto* box = qobject_cast<QMessageBox*>(current_.data()); box && box->button(QMessageBox::Abort))
        box->button(QMessageBox::Abort)->click();
      else
        current_->reject();
    }
  }
  static void FocusElsewhere(QDialog& dialog) {
    QApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), dialog.windowHandle());
    for (QWidget* window : QApplication::topLevelWidgets()) {
      const bool blocked = window->objectName() == "frmMain" || window->objectName() == "frmProgress";
      if (!blocked || !window->isVisible()) continue;
      window->windowHandle()->requestActivate();
      QApplication::processEvents();
    }
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QPointer<QDialog> current_;
  QElapsedTimer since_;
  QTimer timer_;
};

// Every dialog of a paste of several records takes the keyboard while the progress window is up: the
// group name typed and Return, Alt+I and a plain R on the buttons of the failure box, Return on the
// button that has the focus, Escape for Abort.
TEST_F(PasteTest, TheDialogsOfAPasteOfSeveralRecordsTakeTheKeyboard) {
  const fs::path folder = source_.Folder() / "keys";
  fs::create_directory(folder);
  fs::copy_file(fs::path(QOR_SHADING_FILES_DIR) / "venetian.txt", folder / "venetian.txt");
  for (const char* name : {"broken 1.txt", "broken 2.txt"}) std::ofstream(folder / name) << "300 0.1\n";
  prompts_->AnswerTextFileType(2).AnswerFiles(
      {(folder / "venetian.txt").string(), (folder / "broken 1.txt").string(), (folder / "broken 2.txt").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  Copy(MainModule::AllDataSources->Item(3), 1, 3);
  Click(target);
  window_->UpdateCommands();
  window_->activateWindow();
  QApplication::processEvents();

  std::vector<std::string> boxes;
  const auto box = [&](QDialog& dialog) -> QMessageBox& {
    auto& shown = dynamic_cast<QMessageBox&>(dialog);
    boxes.push_back(shown.text().toStdString());
    return shown;
  };
  const auto previous = SetPrompter(std::make_shared<QtPrompter>());
  {
    const KeyboardUser user({
        [](QDialog& prompt) {
          ASSERT_NE(qobject_cast<QInputDialog*>(&prompt), nullptr);
          KeyboardUser::Type("Blinds");
          KeyboardUser::Press(Qt::Key_Return);
        },
        [&](QDialog& dialog) {
          EXPECT_EQ(box(dialog).button(QMessageBox::Ignore)->text(), "&Ignore");
          KeyboardUser::Press(Qt::Key_I, Qt::AltModifier);
        },
        [&](QDialog& dialog) {
          KeyboardUser::TabTo(*box(dialog).button(QMessageBox::Retry));
          KeyboardUser::Press(Qt::Key_Return);
        },
        [&](QDialog& dialog) {
          box(dialog);
          KeyboardUser::Press(Qt::Key_R);
        },
        [&](QDialog& dialog) {
          box(dialog);
          KeyboardUser::Press(Qt::Key_Escape);
        },
    });
    Find<QAction>("mnuEditPaste")->trigger();
  }
  SetPrompter(previous);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].substr(0, 46), "The record broken 1.txt could not be copied: L");
  for (std::size_t i = 1; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].substr(0, 46), "The record broken 2.txt could not be copied: L");
  EXPECT_EQ(Status(), "Ready: 1 of 3 records copied.");
  EXPECT_EQ(Value(target_.Path(), "SELECT GroupName FROM Shading JOIN Groups ON GroupID = groupnameID"), "Blinds");
}

TEST_F(PasteTest, TargetsOtherThanARecordSetOfItsKindInAVersion3DatabaseAreRefused) {
  const TestDatabase old(testing::kQor201Rows, "old.mdb", Schema::kQor201);
  OpenThrough("mnuFileOpenQORDatabase", old.Path());
  Copy(Child(source, 1), 1, 1);
  const std::string refusal = "Data cannot be copied to this destination. ";
  const struct {
    std::shared_ptr<datasource> node;
    std::string reason;
  } cases[] = {
      {Child(source, 1), "Source and destination are the same."},
      {source, "Source and destination are the same."},  // sent to its own panes
      {Child(MainModule::AllDataSources->Item(3), 1), "Data can only be copied to a QOR database version 3 or higher."},
      {MainModule::AllDataSources->Item(3), "Data can only be copied to a QOR database version 3 or higher."},
      {Child(target, 2), "These records can only be copied to the Panes of a QOR database."},
  };
  for (const auto& c : cases) {
    prompts_->AnswerBox(ui::IDOK, refusal + c.reason);
    PasteOnto(c.node);
    ASSERT_FALSE(prompts_->Boxes().empty());
    EXPECT_EQ(prompts_->Boxes().back().style, ui::MB_OK | ui::MB_ICONERROR);
  }
  // No current node: nothing to paste into.
  Click(target);
  window_->RemoveCurrentDataSource();
  ASSERT_FALSE(MainModule::CurrentDataSource);
  prompts_->AnswerBox(ui::IDOK, refusal + "Data can only be copied to a QOR database version 3 or higher.");
  Find<QAction>("mnuEditPaste")->trigger();
  EXPECT_EQ(Count(target_.Path(), "Pane"), 0);
}

TEST_F(PasteTest, WhileTheRunLastsTheWindowTakesNoCommandAndDoesNotClose) {
  Copy(Child(source, 1), 1, 2);
  Click(target);
  // Events that reach the window while the paste lets them through: a click on another node, a
  // copy, a close.
  bool arrived = false;
  QTimer::singleShot(0, window_.get(), [&] {
    arrived = true;
    EXPECT_TRUE(window_->TaskRunning());
    QStatusBar* bar = window_->statusBar();
    Click(Child(source, 2));
    EXPECT_EQ(bar->currentMessage(),
              QStringLiteral("A task is running: wait until it has finished, then choose the command again."));
    Find<QAction>("mnuEditCopy")->trigger();
    window_->close();
    EXPECT_EQ(bar->currentMessage(),
              QStringLiteral("A task is running: wait until it has finished, then close the window."));
  });
  prompts_->AnswerInput("Tests");
  Find<QAction>("mnuEditPaste")->trigger();
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(MainModule::CurrentDataSource, target);
  EXPECT_EQ(window_->RecordClipboard.DataSourcePtr(), Child(source, 1));
  EXPECT_EQ(Count(target_.Path(), "Pane"), 2);
}

TEST_F(PasteTest, TheBarShowsEachRecordsShareOfTheRunAndNeverReaches100) {
  RecordTaskProgress progress(*window_, "Pasting records...");
  QPointer<QProgressBar> bar;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "frmProgress" && top->isVisible()) bar = top->findChild<QProgressBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(Status(), "Opening database...");
  for (const auto& [i, count, percent] : {std::tuple{1, 3, 25}, {2, 3, 50}, {3, 3, 75}, {1, 4, 20}, {4, 4, 80}}) {
    progress.Record(i, count, "Record");
    EXPECT_EQ(bar->value(), percent) << i << " of " << count;
  }
  progress.Finish("Ready: 3 of 3 records copied.");
  EXPECT_TRUE(!bar || !bar->isVisible());
  EXPECT_EQ(Status(), "Ready: 3 of 3 records copied.");
}

}  // namespace
}  // namespace qor::dbm
