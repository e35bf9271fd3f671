/*
 * Drives the main window through its menu actions, tree and prompts, and pins down how data
 * sources are opened, shown, refused and removed. Databases are built as temporary files from SQL
 * rows, and text files are copied into a scratch folder. Answers to the dialogs are queued on
 * prompts_ before an action is triggered, because the action consumes them while it runs. The
 * results are then read from the global list MainModule::AllDataSources, from CurrentDataSource,
 * from the widgets and from the recorded boxes. Sources stay in that list until they are removed,
 * so a test that opens several counts them together.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/testing/schema_damage.h"
#include "test_database.h"
#include "test_scratch_folder.h"
#include "testing/exclusive_hold.h"
#include "testing/product_fixtures.h"
#include "testing/ui_test_fixture.h"
#include "text_file_type.h"
#include "tree_view_handler.h"

namespace qor::dbm {
namespace {

using namespace DataSourceType;
using dbbuild::Schema;
using dbbuild::TestDatabase;

namespace fs = std::filesystem;

class OpenDataSourcesTest : public testing::MainWindowTest {
protected:
  // A Qt child widget reports isVisible() as false until its window is shown, so the checks on the
  // grid and the tree's item rectangles need this.
  OpenDataSourcesTest() { window_->show(); }

  QString Text() const { return Find<QPlainTextEdit>("DataSourceTextBox")->toPlainText(); }
  bool Enabled(const char* action) const { return Find<QAction>(action)->isEnabled(); }

  // Flattens the children into a plain list of kinds, so that one comparison covers their number,
  // their order and their types.
  static std::vector<std::int32_t> KindsOf(const DataSources& nodes) {
    std::vector<std::int32_t> kinds;
    for (const auto& node : nodes) kinds.push_back(node->DataType);
    return kinds;
  }

  // The last box asked, which must be a failed open's: information icon, OK, the product name.
  std::string FailedOpenText() {
    const auto boxes = prompts_->Boxes();
    // Calling back() on an empty vector is undefined, so a marker text is returned instead. The
    // caller's comparison then fails with a readable message.
    if (boxes.empty()) return "(no box)";
    // EXPECT rather than ASSERT: the fatal googletest macros return without a value and do not
    // compile in a function that returns a string.
    EXPECT_EQ(boxes.back().caption, "QOR database manager");
    EXPECT_EQ(boxes.back().style, ui::MB_OK | ui::MB_ICONINFORMATION);
    return boxes.back().text;
  }

  // Three real pane files copied into a folder of their own.
  fs::path PaneFiles() {
    // copy_file throws if the target exists, so a test may call this only once on its folder.
    for (const char* name : {"CLEAR_3.DAT", "CLEAR5.LOF", "LOW-E_5.LOF"})
      fs::copy_file(fs::path(QOR_PANE_FILES_DIR) / name, folder_.Path() / name);
    return folder_.Path();
  }

  // The files of a test, removed whatever their names hold: some are not UTF-8, which the toolkit's
  // temporary folder leaves behind.
  qor::test::ScratchFolder folder_{"qordbm-data-sources"};
};

TEST_F(OpenDataSourcesTest, EachKindOfDatabaseOpensWithItsChildrenAndShowsItsPanes) {
  // This file and the next carry the same name and go through the same action, yet must open as
  // different kinds: the contents decide, not the file name.
  const TestDatabase qor300(testing::kQor300Rows, "qordata.mdb");
  const TestDatabase qor201(testing::kQor201Rows, "qordata.mdb", Schema::kQor201);
  const TestDatabase igdb(testing::kIgdbRows, "glazing.mdb", Schema::kIgdb);
  const TestDatabase optics5(testing::kIgdbRows, "mine.mdb", Schema::kIgdb);
  const struct {
    const char* action;
    // A reference, so the databases declared above must outlive this table.
    const TestDatabase& file;
    std::int32_t kind;
    std::vector<std::int32_t> children;
    const char* filterEntry;
    int panes;
  } cases[] = {
      {"mnuFileOpenQORDatabase", qor300, Qor300Database, {Qor300Panes, Qor300Frames, Qor300Shadings},
       "QOR database (qordata.mdb)|qordata.mdb", 6},
      {"mnuFileOpenQORDatabase", qor201, Qor201Database, {Qor201Panes, Qor201Frames, Qor201Shadings},
       "QOR database (qordata.mdb)|qordata.mdb", 2},
      {"mnuFileOpenIGDB", igdb, IgdbDatabase, {Optics5Panes},
       "LBNL International Glazing Database(glazing.mdb)|glazing.mdb", 3},
      {"mnuFileOpenO5UserDatabase", optics5, Optics5UserDatabase, {Optics5Panes},
       "Optics/IGDB user database (*.mdb)|*.mdb", 3},
  };
  // The sources opened here are not removed between cases, so each turn adds one top-level node
  // and the check after the loop finds four.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    OpenThrough(c.action, c.file.Path());
    const auto request = prompts_->Prompts().back().request;
    EXPECT_EQ(request.title, "Open new data source");
    EXPECT_FALSE(request.multiSelect);
    // The filter is a chain of label and pattern pairs parted by bars, and the index counts pairs
    // from 1. Index 2 therefore preselects the entry for the kind of database, not "All Files".
    EXPECT_EQ(request.filter, std::string("All Files (*.*)|*.*|") + c.filterEntry);
    EXPECT_EQ(request.filterIndex, 2);

    // The collection counts from 1, so count() is the index of the newest source.
    const auto database = MainModule::AllDataSources->Item(MainModule::AllDataSources->count());
    EXPECT_EQ(database->DataType, c.kind);
    EXPECT_EQ(database->text, c.file.Path().filename().string());
    EXPECT_EQ(database->filename, c.file.Path().filename().string());
    EXPECT_EQ(database->Folder, c.file.Folder().string());
    ASSERT_TRUE(database->ADOConnection && database->ADOConnection->IsOpen());
    EXPECT_EQ(KindsOf(database->DataSources()), c.children);
    for (const auto& child : database->DataSources()) {
      // Children borrow the database's connection instead of opening one each, and leave Folder
      // empty: the location is kept on the parent alone.
      EXPECT_EQ(child->ADOConnection, database->ADOConnection);
      EXPECT_EQ(child->Parent(), database);
      EXPECT_EQ(child->Folder, "");
    }
    EXPECT_EQ(database->DataSources().Item(1)->text, "Panes");
    // The panes on show, their tree node selected.
    EXPECT_EQ(MainModule::CurrentDataSource, database->DataSources().Item(1));
    EXPECT_EQ(TreeViewHandler::NodeKey(Find<QTreeWidget>("tvDataSources")->currentItem()),
              database->DataSources().Item(1)->key);
    EXPECT_TRUE(Grid().isVisible());
    // The grid's rows include the heading row, so 6 panes give 7 rows.
    EXPECT_EQ(Grid().Rows(), c.panes + 1);
    EXPECT_TRUE(Enabled("mnuFileRemove"));
    EXPECT_TRUE(Enabled("mnuEditSort"));
  }
  EXPECT_EQ(Find<QTreeWidget>("tvDataSources")->topLevelItemCount(), 4);
}

TEST_F(OpenDataSourcesTest, TheSameDatabaseOpenedTwiceGivesTwoNodesWithConnectionsOfTheirOwn) {
  const TestDatabase qor300(testing::kQor300Rows, "qordata.mdb");
  OpenThrough("mnuFileOpenQORDatabase", qor300.Path());
  OpenThrough("mnuFileOpenQORDatabase", qor300.Path());
  ASSERT_EQ(MainModule::AllDataSources->count(), 2);
  const auto first = MainModule::AllDataSources->Item(1), second = MainModule::AllDataSources->Item(2);
  // Tree nodes are looked up by key, so two nodes for the same path still need keys that differ.
  EXPECT_NE(first->key, second->key);
  EXPECT_NE(first->ADOConnection, second->ADOConnection);
  EXPECT_EQ(second->DataSources().count(), 3);
}

TEST_F(OpenDataSourcesTest, OnlyTheLastVersionRowReadingExactly201Or300IsAccepted) {
  // The second case adds 2.0.1 without deleting what is there, and the added row wins. The last
  // two replace the rows: "3.0" shows that a shortened version is refused, "3.0.0 " that a
  // trailing space is not trimmed away.
  const struct {
    const char* rows;
    std::int32_t kind;  // 0: refused
    // The version as the box must quote it, character for character: the last case expects "(3.0.0
    // )" with its space.
    const char* version;
  } cases[] = {
      {"", Qor300Database, ""},
      {"INSERT INTO QORdata_version (version) VALUES ('2.0.1');", Qor201Database, ""},
      {"DELETE FROM QORdata_version; INSERT INTO QORdata_version (version) VALUES ('3.0');", 0, "3.0"},
      {"DELETE FROM QORdata_version; INSERT INTO QORdata_version (version) VALUES ('3.0.0 ');", 0, "3.0.0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const TestDatabase file(c.rows, "qordata.mdb");
    // Accepted databases stay in the list, so each case compares with the count just before it.
    // The two refused cases start at 2 and must end at 2.
    const std::int32_t before = MainModule::AllDataSources->count();
    // The third argument is true in the calls that must end in a failure box.
    OpenThrough("mnuFileOpenQORDatabase", file.Path(), c.kind == 0);
    if (c.kind == 0) {
      EXPECT_EQ(FailedOpenText(), std::string("Version number of this QOR database (") + c.version +
                                      ") was not recognized.\r\n\r\nThis may not be a valid QOR database, please "
                                      "check and try again.");
      EXPECT_EQ(MainModule::AllDataSources->count(), before);
    } else {
      EXPECT_EQ(MainModule::AllDataSources->Item(before + 1)->DataType, c.kind);
    }
  }
}

TEST_F(OpenDataSourcesTest, AFailedOpenAddsNoNodeAndCreatesNoFile) {
  const TestDatabase qor300(testing::kQor300Rows, "qordata.mdb");
  const TestDatabase igdb(testing::kIgdbRows, "glazing.mdb", Schema::kIgdb);
  // Each action is given a database of another kind: the QOR file goes through both glazing
  // actions, the glazing file through the QOR one.
  const struct {
    const char* action;
    fs::path file;
    const char* line;
    const char* description = "";
  } cases[] = {
      {"mnuFileOpenIGDB", qor300.Path(),  // no qryOptics5Grid
       "\r\n\r\nThis may not be a valid International Glazing Database, please check and try again."},
      {"mnuFileOpenO5UserDatabase", qor300.Path(),
       "\r\n\r\nThis may not be a valid Optics5 user database, please check and try again."},
      {"mnuFileOpenQORDatabase", igdb.Path(),  // no QORdata_version
       "\r\n\r\nThis may not be a valid QOR database, please check and try again.",
       " is not a QOR product database: no such table: QORdata_version\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string() + " through " + c.action);
    OpenThrough(c.action, c.file, true);
    const std::string text = FailedOpenText();
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    // find() returns npos when the text is absent, and npos would pass this test too, so the check
    // above has to come with it.
    EXPECT_GT(text.find(c.line), 0u) << "the description comes first";
    EXPECT_NE(text.find(c.description), std::string::npos) << text;
    // No case here succeeds, so the list must be empty after each one, not merely unchanged.
    EXPECT_EQ(MainModule::AllDataSources->count(), 0);
    EXPECT_EQ(MainModule::CurrentDataSource, nullptr);
  }
}

// A database whose panes the open would show and cannot read, as its schema lacks what their record set
// selects, is not added: the box names the database, the table and the column it lacks.
TEST_F(OpenDataSourcesTest, ADatabaseThatCannotShowItsPanesIsNotAddedAndTheBoxNamesWhatItLacks) {
  const TestDatabase qor300(testing::kQor300Rows, "qordata.mdb");
  const TestDatabase igdb(testing::kIgdbRows, "glazing.mdb", Schema::kIgdb);
  {
    // The block destroys both connections before the window opens the same files, so the test's
    // own handles play no part in the failures.
    ado::Connection connection;
    connection.OpenFile(qor300.Path().string(), "");
    // The column goes from the table, while the expected message names both that table and the
    // record set that reads from it.
    testing::DropColumnUnder(connection, "qryPaneImport", "Pane", "thickness", "PaneQ2");
    ado::Connection igdbConnection;
    igdbConnection.OpenFile(igdb.Path().string(), "");
    testing::DropColumnUnder(igdbConnection, "qryOptics5Grid", "GlazingProperties", "Type");
  }
  const struct {
    const char* action;
    fs::path file;
    std::string text;
  } cases[] = {
      {"mnuFileOpenQORDatabase", qor300.Path(),
       "The database " + qor300.Path().string() +
           " lacks the column thickness of Pane, which the manager reads (its record set qryPaneImport cannot be "
           "read without it).\r\n\r\nThis may not be a valid QOR database, please check and try again."},
      {"mnuFileOpenIGDB", igdb.Path(),
       "The database " + igdb.Path().string() +
           " lacks the column Type of GlazingProperties, which the manager reads (its record set qryOptics5Grid "
           "cannot be read without it).\r\n\r\nThis may not be a valid International Glazing Database, please "
           "check and try again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    OpenThrough(c.action, c.file, true);
    EXPECT_EQ(FailedOpenText(), c.text);
    EXPECT_EQ(MainModule::AllDataSources->count(), 0);
    // The list and the tree are checked separately, as a node could be left behind in one of them.
    EXPECT_EQ(Find<QTreeWidget>("tvDataSources")->topLevelItemCount(), 0);
  }
}

// The open dialog cannot list a file whose name is not UTF-8: the folder's files that it left out
// are named after the open, read as Latin-1.
TEST_F(OpenDataSourcesTest, TextFilesWhoseNamesTheDialogCannotListAreNamedAsLeftOut) {
  const fs::path folder = PaneFiles();
  // In Latin-1 the byte E9 is an accented e. In UTF-8 it would have to begin a three-byte
  // sequence, which the dot after it cannot continue, so the name is not valid UTF-8. The file
  // system must accept such bytes in names, as those of Linux do.
  fs::copy_file(folder / "CLEAR_3.DAT", folder / "caf\xE9.DAT");
  fs::create_directory(folder / "sub\xE9");  // a folder is no file to open
  // The answers follow the order of the prompts: the type of file, the file dialog, then the box.
  // The byte E9 read as Latin-1 is U+00E9, which the box writes in UTF-8 as C3 A9.
  prompts_->AnswerTextFileType(kPaneTextFiles)
      .AnswerFiles({(folder / "CLEAR_3.DAT").string()})
      .AnswerBox(ui::IDOK, "The folder " + folder.string() +
                               " also holds a file whose name is not UTF-8, which the open dialog cannot list: "
                               "'caf\xC3\xA9.DAT' (its name read as Latin-1). Rename it in UTF-8 to open it.");
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  EXPECT_EQ(prompts_->Boxes().back().caption, "QOR database manager");
  EXPECT_EQ(prompts_->Boxes().back().style, ui::MB_OK | ui::MB_ICONINFORMATION);
  // The box only informs: the file that was picked is opened all the same.
  ASSERT_EQ(MainModule::AllDataSources->count(), 1);
  EXPECT_EQ(MainModule::AllDataSources->Item(1)->DataSources().count(), 1);

  // The escapes end where they should because n and m are not hexadecimal digits. A second such
  // file makes the message switch to its plural wording. Here C5 becomes C3 85 and F6 becomes C3
  // B6.
  fs::copy_file(folder / "CLEAR_3.DAT", folder / "\xC5ngstr\xF6m.DAT");
  prompts_->AnswerTextFileType(kPaneTextFiles)
      .AnswerFiles({(folder / "CLEAR_3.DAT").string()})
      .AnswerBox(ui::IDOK, "also holds 2 files whose names are not UTF-8, which the open dialog cannot list: ");
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  const std::string text = prompts_->Boxes().back().text;
  // The names are searched for one at a time, so the test does not fix their order in the box.
  EXPECT_NE(text.find("'caf\xC3\xA9.DAT'"), std::string::npos) << text;
  EXPECT_NE(text.find("'\xC3\x85ngstr\xC3\xB6m.DAT'"), std::string::npos) << text;
  EXPECT_NE(text.find(" (their names read as Latin-1). Rename them in UTF-8 to open them."), std::string::npos) << text;
}

// Two folders whose paths begin alike: the labels as the narrow tree shows them differ.
TEST_F(OpenDataSourcesTest, TwoTextFoldersWhosePathsBeginAlikeLookDifferentInTheTree) {
  const fs::path root = folder_.Path() / "catalogue of the glazing products 2024";
  // The two paths differ only in their last part, which is the part lost when a long label is cut
  // at its end.
  for (const char* name : {"panes measured", "shadings measured"}) {
    fs::create_directories(root / name);
    fs::copy_file(fs::path(QOR_PANE_FILES_DIR) / "CLEAR_3.DAT", root / name / "CLEAR_3.DAT");
    prompts_->AnswerTextFileType(kPaneTextFiles).AnswerFiles({(root / name / "CLEAR_3.DAT").string()});
    Find<QAction>("mnuFileOpenTextFiles")->trigger();
  }
  auto& tree = *Find<QTreeWidget>("tvDataSources");
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  QStringList shown;
  for (int i = 0; i < 2; ++i) {
    QTreeWidgetItem* item = tree.topLevelItem(i);
    const int room = tree.visualItemRect(item).width();
    // A label that fits would not be shortened, and the comparison after the loop would then prove
    // nothing.
    ASSERT_LT(room, tree.fontMetrics().horizontalAdvance(item->text(0))) << "the label fits: nothing to tell apart";
    // Repeats the shortening with the tree's own font, elide mode and item width, to compare what
    // a user sees rather than the full labels.
    shown << tree.fontMetrics().elidedText(item->text(0), tree.textElideMode(), room);
    // The tool tip keeps the whole path within reach when the label is cut.
    EXPECT_EQ(item->toolTip(0), item->text(0));
  }
  EXPECT_NE(shown[0], shown[1]);
}

// A file that is not there, or that another program holds with an exclusive lock, tells nothing of
// its kind: the box names it as not found or as held, without the line about the kind of database.
TEST_F(OpenDataSourcesTest, AMissingFileAndOneHeldByAnotherProgramAreNamedSoWithoutALineOnTheirKind) {
  const TestDatabase held(testing::kQor300Rows, "qordata.mdb");
  // The folder exists and only the file is absent, so the message is about the file itself.
  const fs::path missing = held.Folder() / "missing.mdb";
  testing::ExclusiveHold other(held.Path());
  // Shortens the wait for a lock, which the two cases on the held file would otherwise sit through
  // in full.
  MainModule::DatabaseInterface->LockWait = std::chrono::milliseconds(testing::kHeldWaitMs);
  const struct {
    const char* action;
    fs::path file;
    std::string text;
  } cases[] = {
      {"mnuFileOpenQORDatabase", missing, "Could not find file '" + missing.string() + "'."},
      {"mnuFileOpenIGDB", missing, "Could not find file '" + missing.string() + "'."},
      {"mnuFileOpenQORDatabase", held.Path(), testing::HeldText(held.Path(), "it is not opened")},
      {"mnuFileOpenO5UserDatabase", held.Path(), testing::HeldText(held.Path(), "it is not opened")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string() + " through " + c.action);
    OpenThrough(c.action, c.file, true);
    EXPECT_EQ(FailedOpenText(), c.text);
    EXPECT_EQ(MainModule::AllDataSources->count(), 0);
  }
  // An attempt to open a missing database must not leave a new file in its place.
  EXPECT_FALSE(fs::exists(missing));
  // Once free, the database opens.
  other.Release();
  // The same path was refused twice above, so this also shows that a failed attempt leaves nothing
  // behind that blocks a later one.
  OpenThrough("mnuFileOpenQORDatabase", held.Path());
  EXPECT_EQ(MainModule::AllDataSources->count(), 1);
}

// A source whose version view or grid query never ends is stopped after the time limit with a box
// that names the database; no node is added and the next open works.
TEST_F(OpenDataSourcesTest, AQueryThatNeverEndsIsStoppedAndTheOpenFails) {
  // The recursion has no LIMIT or end condition: it yields 1, 2, 3 and so on without stopping.
  constexpr char kEndless[] = "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r)";
  // The view takes the table's name and repeats 3.0.0, an accepted version. The value is thus not
  // at fault: the last row decides, and it is never reached.
  const TestDatabase qor300(std::string("DROP TABLE QORdata_version; CREATE VIEW QORdata_version AS ") + kEndless +
                                " SELECT '3.0.0' AS version FROM r;",
                            "qordata.mdb");
  // count(*) gives its single row only after reading all its input, so here not even the first row
  // arrives.
  const TestDatabase igdb(std::string("DROP VIEW qryOptics5Grid; CREATE VIEW qryOptics5Grid AS ") + kEndless +
                              " SELECT count(*) AS FileName FROM r;",
                          "glazing.mdb", Schema::kIgdb);
  // Must match the 300 milliseconds quoted in the expected text below.
  MainModule::DatabaseInterface->QueryTimeLimit = std::chrono::milliseconds(300);
  // Deducing the pair turns both literals into const char* despite their different lengths, so the
  // two elements share one type and can form a list.
  for (const auto& [action, file] : {std::pair{"mnuFileOpenQORDatabase", qor300.Path()},
                                     std::pair{"mnuFileOpenIGDB", igdb.Path()}}) {
    OpenThrough(action, file, true);
    const std::string text = FailedOpenText();
    // Comparing the position with 0 requires the text to begin with this sentence and leaves open
    // what follows it.
    EXPECT_EQ(text.find("Reading the database '" + file.string() + "' took longer than 300 milliseconds: the query was stopped."),
              0u) << text;
    EXPECT_EQ(MainModule::AllDataSources->count(), 0);
  }
  const TestDatabase good(testing::kQor300Rows, "qordata.mdb");
  OpenThrough("mnuFileOpenQORDatabase", good.Path());
  EXPECT_EQ(MainModule::AllDataSources->count(), 1);
}

TEST_F(OpenDataSourcesTest, CancellingTheDialogAddsNothingAndSaysNothing) {
  // An empty list of files stands for a cancelled file dialog.
  prompts_->AnswerFiles({});
  Find<QAction>("mnuFileOpenQORDatabase")->trigger();
  // Cancels one step earlier, at the question for the type of file. No file answer is queued, as
  // the file dialog must not come up.
  prompts_->AnswerTextFileType(kNoTextFileType);
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  // Chooses a type and then cancels the file dialog, the last point at which the open can be given
  // up.
  prompts_->AnswerTextFileType(kPaneTextFiles).AnswerFiles({});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  EXPECT_EQ(MainModule::AllDataSources->count(), 0);
  EXPECT_TRUE(prompts_->Boxes().empty());
}

TEST_F(OpenDataSourcesTest, TextFilesGiveAFolderNodeWithOneChildPerFileInTheDialogsOrder) {
  const fs::path folder = PaneFiles();
  // This order is neither alphabetical nor the order in which the files were copied, so sorting or
  // listing the folder would fail the comparison of names below.
  prompts_->AnswerTextFileType(kPaneTextFiles)
      .AnswerFiles({(folder / "LOW-E_5.LOF").string(), (folder / "CLEAR_3.DAT").string(),
                    (folder / "CLEAR5.LOF").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  const auto request = prompts_->Prompts().back().request;
  EXPECT_TRUE(request.multiSelect);
  EXPECT_EQ(request.filter, "All Files (*.*)|*.*");
  EXPECT_EQ(request.filterIndex, 1);

  ASSERT_EQ(MainModule::AllDataSources->count(), 1);
  const auto files = MainModule::AllDataSources->Item(1);
  EXPECT_EQ(files->DataType, TextFileFolder);
  EXPECT_EQ(files->text, folder.string());
  EXPECT_EQ(files->Folder, folder.string());
  EXPECT_EQ(files->filename, "");
  // A folder of text files has no connection, so code that works on any source has to allow for a
  // null one.
  EXPECT_EQ(files->ADOConnection, nullptr);
  std::vector<std::string> names;
  for (const auto& file : files->DataSources()) {
    EXPECT_EQ(file->DataType, PaneTextFile);
    EXPECT_EQ(file->Folder, folder.string());
    EXPECT_EQ(file->text, file->filename);
    EXPECT_EQ(file->Parent(), files);
    names.push_back(file->filename);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"LOW-E_5.LOF", "CLEAR_3.DAT", "CLEAR5.LOF"}));
  // The first file's whole text on show.
  EXPECT_EQ(MainModule::CurrentDataSource, files->DataSources().Item(1));
  EXPECT_TRUE(Text().startsWith(QStringLiteral("{ Units, Wavelength Units } SI Microns\n")));
  // The trade mark sign is not ASCII, so finding it shows that the file's bytes were decoded
  // properly on the way to the text box.
  EXPECT_TRUE(Text().contains(QStringLiteral("{ Product Name: Energy Advantage\u2122 Low-E }")));
  EXPECT_FALSE(Grid().isVisible());

  // One shading file of a multiple selection.
  prompts_->AnswerTextFileType(kShadingTextFiles).AnswerFiles({(folder / "CLEAR_3.DAT").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  // The folder is the same as before, yet the new selection gets a top-level node of its own and
  // is not merged into the first.
  const auto shadings = MainModule::AllDataSources->Item(2);
  ASSERT_EQ(shadings->DataSources().count(), 1);
  EXPECT_EQ(shadings->DataSources().Item(1)->DataType, ShadingTextFile);
}

TEST_F(OpenDataSourcesTest, ASelectionTooLongForTheDialogsBufferIsRefusedAndTheDialogComesBack) {
  const fs::path folder = PaneFiles();
  std::vector<std::string> many;
  // These 700 files are never created, so the selection has to be refused before any of them is
  // read.
  for (int i = 0; i < 700; ++i) many.push_back((folder / ("PANE" + std::to_string(i) + ".DAT")).string());
  // The type is answered once and the files twice: after the refusal the file dialog returns
  // without asking for the type again.
  prompts_->AnswerTextFileType(kPaneTextFiles)
      .AnswerFiles(many)
      .AnswerBox(ui::IDOK, "Too many files selected!")
      .AnswerFiles({(folder / "CLEAR_3.DAT").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  // This caption is spelled with capitals and comes with the error icon, unlike the box of a
  // failed open. Both are compared exactly.
  EXPECT_EQ(prompts_->Boxes().front().caption, "QOR Database Manager");
  EXPECT_EQ(prompts_->Boxes().front().style, ui::MB_OK | ui::MB_ICONERROR);
  ASSERT_EQ(MainModule::AllDataSources->count(), 1);
  EXPECT_EQ(MainModule::AllDataSources->Item(1)->DataSources().count(), 1);
}

TEST_F(OpenDataSourcesTest, RemovingAChildMakesItsDatabaseCurrentAndATopLevelNodeLeavesNone) {
  const TestDatabase qor300(testing::kQor300Rows, "qordata.mdb");
  OpenThrough("mnuFileOpenQORDatabase", qor300.Path());
  const auto database = MainModule::AllDataSources->Item(1);
  const auto frames = database->DataSources().Item(2);
  // Emitting the signal runs the window's handler but does not move the tree's highlight as a real
  // click would.
  emit Find<QTreeWidget>("tvDataSources")
      -> itemClicked(TreeViewHandler::FindTreeNode(*Find<QTreeWidget>("tvDataSources"), frames->key), 0);
  ASSERT_EQ(MainModule::CurrentDataSource, frames);

  // No and Cancel keep it.
  for (int answer : {ui::IDNO, ui::IDCANCEL}) {
    prompts_->AnswerBox(answer, "Are you sure you want to remove this datasource from the list of available "
                                "datasources?");
    Find<QAction>("mnuFileRemove")->trigger();
    EXPECT_EQ(database->DataSources().count(), 3);
  }
  EXPECT_EQ(prompts_->Boxes().back().caption, "QOR Database Manager");
  EXPECT_EQ(prompts_->Boxes().back().style, ui::MB_YESNOCANCEL);

  // No text is given this time, as the wording was checked in the loop above.
  prompts_->AnswerBox(ui::IDYES);
  Find<QAction>("mnuFileRemove")->trigger();
  EXPECT_EQ(KindsOf(database->DataSources()), (std::vector<std::int32_t>{Qor300Panes, Qor300Shadings}));
  EXPECT_EQ(MainModule::CurrentDataSource, database);
  // A database node has no records of its own to show, so the text box asks for a choice among its
  // children.
  EXPECT_EQ(Text(), QStringLiteral("Select one of the recordsets."));
  EXPECT_EQ(TreeViewHandler::NodeKey(Find<QTreeWidget>("tvDataSources")->currentItem()), database->key);

  // The first removal made the database current, so the same action now takes the database, along
  // with its two remaining children.
  prompts_->AnswerBox(ui::IDYES);
  Find<QAction>("mnuFileRemove")->trigger();
  EXPECT_EQ(MainModule::AllDataSources->count(), 0);
  EXPECT_EQ(MainModule::CurrentDataSource, nullptr);
  EXPECT_EQ(Text(), QStringLiteral("(no data...)"));
  EXPECT_FALSE(Grid().isVisible());
  EXPECT_FALSE(Enabled("mnuFileRemove"));
  EXPECT_EQ(Find<QTreeWidget>("tvDataSources")->topLevelItemCount(), 0);
}

// The node that the tree highlights is the node shown, which the commands act on: the keys show the
// node they move to as a click does; the right button moves nothing, its File menu acts on the node
// highlighted.
TEST_F(OpenDataSourcesTest, TheTreesKeysShowTheNodeTheyHighlightAndTheRightButtonHighlightsNothing) {
  const TestDatabase qor300(testing::kQor300Rows, "qordata.mdb");
  OpenThrough("mnuFileOpenQORDatabase", qor300.Path());
  auto& tree = *Find<QTreeWidget>("tvDataSources");
  const auto database = MainModule::AllDataSources->Item(1);
  const auto panes = database->DataSources().Item(1), frames = database->DataSources().Item(2);
  // Positions are worked out anew at each use, in the viewport's coordinates, which is why the
  // mouse events go to the viewport and not to the tree.
  const auto at = [&](const std::shared_ptr<datasource>& node) {
    return tree.visualItemRect(TreeViewHandler::FindTreeNode(tree, node->key)).center();
  };
  const auto highlighted = [&] { return TreeViewHandler::NodeKey(tree.currentItem()); };
  SendMouse(*tree.viewport(), QEvent::MouseButtonPress, at(frames), Qt::LeftButton);
  SendMouse(*tree.viewport(), QEvent::MouseButtonRelease, at(frames), Qt::LeftButton);
  ASSERT_EQ(MainModule::CurrentDataSource, frames);

  // The steps depend on one another. The tree lists the database, panes, frames and shadings in
  // that order. From frames, Up gives panes and Up again the database, then Down gives panes and
  // Down again frames.
  const struct {
    int key;
    std::shared_ptr<datasource> shown;
  } moves[] = {{Qt::Key_Up, panes}, {Qt::Key_Up, database}, {Qt::Key_Down, panes}, {Qt::Key_Down, frames}};
  for (const auto& move : moves) {
    PressKey(tree, move.key);
    EXPECT_EQ(MainModule::CurrentDataSource, move.shown) << move.shown->text;
    EXPECT_EQ(highlighted(), move.shown->key);
  }
  // Row 0 holds the headings, so the first one tells which record set the grid has loaded.
  EXPECT_EQ(Grid().TextMatrix(0, 0), QStringLiteral("FrameID"));  // the frames on show
  EXPECT_FALSE(window_->Selection.HasRecords());

  auto* fileMenu = Find<QMenu>("mnuFile");
  // Clicks on panes while frames are shown, so a highlight that followed the right button would be
  // noticed.
  SendMouse(*tree.viewport(), QEvent::MouseButtonPress, at(panes), Qt::RightButton);
  SendMouse(*tree.viewport(), QEvent::MouseButtonRelease, at(panes), Qt::RightButton);
  EXPECT_TRUE(fileMenu->isVisible());
  // An open popup menu takes the mouse and keyboard input in Qt, so it is closed before the test
  // goes on.
  fileMenu->hide();
  EXPECT_EQ(highlighted(), frames->key);
  EXPECT_EQ(MainModule::CurrentDataSource, frames);
}

TEST_F(OpenDataSourcesTest, ARemovedDatabaseLivesOnWithItsConnectionWhileTheClipboardHoldsItsRecords) {
  const TestDatabase qor300(testing::kQor300Rows, "qordata.mdb");
  OpenThrough("mnuFileOpenQORDatabase", qor300.Path());
  // A weak pointer, so that the test does not keep the database alive itself. With a shared one
  // the expiry check below could not fail.
  const std::weak_ptr<datasource> database = MainModule::AllDataSources->Item(1);
  window_->RecordClipboard.SetRecordsCount(1);
  window_->RecordClipboard.SetDataSourcePtr(MainModule::CurrentDataSource);  // its panes
  // The panes are current after the open, and the remove action takes the current source. The
  // database has to be selected first, or only its panes would go.
  emit Find<QTreeWidget>("tvDataSources")
      -> itemClicked(TreeViewHandler::FindTreeNode(*Find<QTreeWidget>("tvDataSources"), database.lock()->key), 0);
  prompts_->AnswerBox(ui::IDYES);
  Find<QAction>("mnuFileRemove")->trigger();

  ASSERT_EQ(MainModule::AllDataSources->count(), 0);
  const auto panes = window_->RecordClipboard.DataSourcePtr();
  // The list has let go of the database, so what keeps it alive must be reached through the panes
  // that the clipboard holds.
  ASSERT_FALSE(database.expired());
  EXPECT_EQ(panes->Parent(), database.lock());
  EXPECT_EQ(panes->Parent()->DataType, Qor300Database);
  ado::Recordset rows;
  // Runs a real query, since a connection object could survive and yet be closed. The count of 6
  // matches the panes that the grid shows for these rows in the first test.
  rows.Open(*panes->ADOConnection, "SELECT COUNT(*) FROM Pane");
  EXPECT_EQ(rows.GetFields().Item(0).ToLong(), 6);
}

}  // namespace
}  // namespace qor::dbm
