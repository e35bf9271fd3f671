/*
 * Drives the main window through its real widgets and checks what a user would see: the data
 * source tree, the text box and record grid, the splitter, the menus, the About dialog and help.
 * The fixture shows the window at a fixed size, and AddDatabase fills MainModule::AllDataSources
 * and rebuilds the tree from it. Tests then emit tree signals, trigger actions or send mouse and
 * key events. They read the outcome from widgets found by object name, from
 * MainModule::CurrentDataSource and from the boxes kept by prompts_. Answers are queued with
 * AnswerBox before the step that raises the box.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "ado/connection.h"
#include "automation/automation_error.h"
#include "frm_splash.h"
#include "help.h"
#include "process/launcher.h"
#include "program_settings.h"
#include "records/program_names.h"
#include "system_info.h"
#include "test_database.h"
#include "testing/ui_test_fixture.h"
#include "tree_view_handler.h"
#include "ui/modal_dialog_test.h"
#include "ui/twips.h"

namespace qor::dbm {
namespace {

using namespace DataSourceType;

class FrmMainTest : public testing::MainWindowTest {
protected:
  FrmMainTest() {
    // Showing comes first because isVisible() is false for every child of a hidden window;
    // processing events then settles the layout before a test reads geometry.
    window_->show();
    window_->resize(600, 400);
    QApplication::processEvents();
  }

  QTreeWidget* Tree() const { return Find<QTreeWidget>("tvDataSources"); }
  QPlainTextEdit* TextBox() const { return Find<QPlainTextEdit>("DataSourceTextBox"); }
  QString Text() const { return TextBox()->toPlainText(); }
  int Twips(int pixels) const { return pixels * ui::kTwipsPerPixel; }
  // Measured from clientArea at the time of the call, so the right-hand splitter limits follow the
  // current window width.
  int ClientWidthTwips() const { return Twips(Find<QWidget>("clientArea")->width()); }

  // An empty Qor 3.0.0 database with its three record sets, shown in the tree.
  std::shared_ptr<datasource> AddDatabase(const std::string& file) {
    databases_.push_back(std::make_unique<dbbuild::TestDatabase>("", file));
    auto connection = std::make_shared<ado::Connection>();
    // The test database must exist before this opens it, and databases_ keeps it for as long as
    // the tree refers to it.
    connection->OpenFile(databases_.back()->Path().string(), "");
    const std::string folder = databases_.back()->Folder().string();
    auto database = MainModule::AllDataSources->AddDataSource(Qor300Database, file, connection, folder, file);
    // The order matters: tests take Item(1) as Panes and Item(2) as Frames.
    for (const auto& [kind, text] : {std::pair{Qor300Panes, "Panes"}, std::pair{Qor300Frames, "Frames"},
                                     std::pair{Qor300Shadings, "Shadings"}})
      database->DataSources().AddDataSource(kind, text, connection, "", "")->SetParent(database);
    // The sources so far exist only in AllDataSources; this brings them into the tree, so each
    // AddDatabase also counts as a refresh.
    window_->RefreshView();
    return database;
  }

  // Emitting the signal does not itself move the tree's current item, so a test that needs a
  // selected node must also call SelectTreeNode.
  void Click(const std::string& key) { emit Tree()->itemClicked(TreeViewHandler::FindTreeNode(*Tree(), key), 0); }

  // A modal dialog holds up trigger until it closes, so the checks run inside act, and act must
  // also close the dialog.
  static void WithModalDialog(const std::function<void()>& trigger, const std::function<void(QDialog&)>& act) {
    EXPECT_TRUE(ui::WhileModal(trigger, act));
  }

  std::vector<std::unique_ptr<dbbuild::TestDatabase>> databases_;

  // Delivers the event straight to the widget, so x may lie far outside it, as it does when a real
  // drag leaves the handle.
  static void Mouse(QWidget& widget, QEvent::Type type, int x) {
    const QPointF local(x, 10);
    // Qt reports the buttons still held after the event, hence none on a release and the left one
    // on a press or move.
    QMouseEvent event(type, local, widget.mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }
};

TEST_F(FrmMainTest, TheLoadedWindowShowsItsCaptionTitlesAndAnEmptyTree) {
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("QOR database manager"));
  EXPECT_EQ(Find<QLabel>("lblTitle0")->text(), QStringLiteral("Data sources:"));
  EXPECT_EQ(Find<QLabel>("lblTitle1")->text(), QStringLiteral("Records:"));
  EXPECT_EQ(Tree()->topLevelItemCount(), 0);
  // The starting text ends in a line break; the one written by a refresh without a selected node
  // does not.
  EXPECT_EQ(Text(), QStringLiteral("(no data...)\n"));
  EXPECT_TRUE(TextBox()->isVisible());
  EXPECT_FALSE(Find<QTableView>("RecordGrid")->isVisible());
  EXPECT_EQ(Find<QLabel>("sbStatusBarPanel1")->text(), QStringLiteral("Status"));
  EXPECT_FALSE(Find<QLabel>("sbStatusBarPanel2")->text().isEmpty());
  EXPECT_FALSE(Find<QLabel>("sbStatusBarPanel3")->text().isEmpty());
}

TEST_F(FrmMainTest, SizeControlsKeepsTheSplitter1500TwipsFromEitherEdge) {
  auto* tree = Tree();
  auto* grid = Find<QTableView>("RecordGrid");
  // 3000 lies within the limits, so it is used as given: the tree is 3000 twips wide and the grid
  // starts 40 twips further on, at 3040.
  window_->SizeControls(3000);
  EXPECT_EQ(tree->width(), ui::TwipsToPixels(3000));
  EXPECT_EQ(grid->x(), ui::TwipsToPixels(3040));
  // Grid and text box take turns in the same rectangle, so both must be laid out even while one is
  // hidden.
  EXPECT_EQ(grid->geometry(), TextBox()->geometry());
  EXPECT_EQ(grid->geometry().top(), tree->geometry().top());
  EXPECT_EQ(grid->height(), tree->height());
  // Positions outside the range are clamped, not refused: 0 becomes 1500, and 1000000 becomes the
  // client width less 1500.
  window_->SizeControls(0);
  EXPECT_EQ(tree->width(), ui::TwipsToPixels(1500));
  window_->SizeControls(1000000);
  EXPECT_EQ(tree->width(), ui::TwipsToPixels(ClientWidthTwips() - 1500));
}

// Two limits apply: the bar that follows the mouse stops 500 twips from an edge, while the layout
// made on release keeps 1500.
TEST_F(FrmMainTest, DraggingTheSplitterToEitherEndStopsTheBarAt500AndTheTreeAt1500) {
  auto* handle = Find<QWidget>("imgSplitter");
  auto* bar = Find<QWidget>("picSplitter");
  auto* tree = Tree();
  EXPECT_FALSE(bar->isVisible());

  Mouse(*handle, QEvent::MouseButtonPress, 1);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->x(), handle->x());
  // The position is relative to the handle, so -5000 is far left of the window and the bar is held
  // at 500.
  Mouse(*handle, QEvent::MouseMove, -5000);
  EXPECT_EQ(bar->x(), ui::TwipsToPixels(500));
  EXPECT_EQ(tree->width(), ui::TwipsToPixels(2040));  // the layout waits for the release
  Mouse(*handle, QEvent::MouseButtonRelease, -5000);
  EXPECT_FALSE(bar->isVisible());
  // The bar was at 500 when released, and the layout raised that to its own minimum of 1500.
  EXPECT_EQ(tree->width(), ui::TwipsToPixels(1500));

  Mouse(*handle, QEvent::MouseButtonPress, 1);
  Mouse(*handle, QEvent::MouseMove, 5000);
  EXPECT_EQ(bar->x(), ui::TwipsToPixels(ClientWidthTwips() - 500));
  Mouse(*handle, QEvent::MouseButtonRelease, 5000);
  EXPECT_EQ(tree->width(), ui::TwipsToPixels(ClientWidthTwips() - 1500));

  // A move without a press does nothing.
  Mouse(*handle, QEvent::MouseMove, -5000);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(tree->width(), ui::TwipsToPixels(ClientWidthTwips() - 1500));
}

TEST_F(FrmMainTest, AWindowNarrowerThan3000TwipsIsWidened) {
  window_->resize(50, 300);
  // The minimum holds as soon as resize returns; no events are processed in between.
  EXPECT_EQ(window_->width(), ui::TwipsToPixels(3000));
}

TEST_F(FrmMainTest, AGuardedCommandRunsEveryStepAndReportsTheLastFailureOnce) {
  prompts_->AnswerBox(ui::IDOK);
  bool middleRan = false;
  // The steps fail, succeed and fail. A failure must not stop the steps after it, and only the
  // last message reaches the user, whichever exception type carried it.
  window_->RunCommand({[] { throw automation::AutomationError(5, "first failure", "test"); },
                       [&] { middleRan = true; },
                       [] { throw std::runtime_error("last failure"); }});
  EXPECT_TRUE(middleRan);
  const auto boxes = prompts_->Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "An unexpected error occured: last failure");
  EXPECT_EQ(boxes[0].caption, "QOR database manager");
  EXPECT_EQ(boxes[0].style, ui::MB_OK | ui::MB_ICONINFORMATION);
  EXPECT_EQ(boxes[0].owner, window_.get());

  window_->RunCommand({[] {}});
  // A run without failures adds no box, so nothing is carried over from the earlier run.
  EXPECT_EQ(prompts_->Boxes().size(), 1u);
}

TEST_F(FrmMainTest, ClickingANodeShowsItAndClickingItAgainDoesNothing) {
  const auto database = AddDatabase("qordata.mdb");
  ASSERT_EQ(Tree()->topLevelItemCount(), 1);
  EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 3);
  EXPECT_FALSE(Tree()->topLevelItem(0)->isExpanded());

  Click(database->key);
  EXPECT_EQ(MainModule::CurrentDataSource, database);
  EXPECT_EQ(Text(), QStringLiteral("Select one of the recordsets."));
  EXPECT_TRUE(Find<QAction>("mnuFileRemove")->isEnabled());
  EXPECT_FALSE(Find<QAction>("mnuEditSort")->isEnabled());

  // Marker text: showing the node again would overwrite it, so its survival proves that the second
  // click was ignored.
  TextBox()->setPlainText(QStringLiteral("left alone"));
  Click(database->key);
  EXPECT_EQ(Text(), QStringLiteral("left alone"));

  // A collapse shows the node again, current or not.
  emit Tree()->itemCollapsed(TreeViewHandler::FindTreeNode(*Tree(), database->key));
  EXPECT_EQ(Text(), QStringLiteral("Select one of the recordsets."));

  // A record set becomes current and can be sorted.
  Click(database->DataSources().Item(2)->key);
  EXPECT_EQ(MainModule::CurrentDataSource, database->DataSources().Item(2));
  EXPECT_TRUE(Find<QAction>("mnuEditSort")->isEnabled());
}

TEST_F(FrmMainTest, ShowingANodeEmptiesTheSelection) {
  const auto database = AddDatabase("qordata.mdb");
  // Set before clicking a node that is not yet current, since a click on the current node would be
  // ignored and leave the selection as it was.
  window_->Selection.SetRecordsCount(2);
  Click(database->DataSources().Item(1)->key);
  EXPECT_FALSE(window_->Selection.HasRecords());
  EXPECT_FALSE(Find<QAction>("mnuEditCopy")->isEnabled());
}

TEST_F(FrmMainTest, ANodeThatIsNoLongerThereIsReportedAndNothingIsCurrent) {
  const auto database = AddDatabase("qordata.mdb");
  Click(database->key);
  // Without RefreshView the tree and AllDataSources now disagree, which is the state under test.
  MainModule::AllDataSources->RemoveDataSource(database->key);  // the tree view still shows it
  prompts_->AnswerBox(ui::IDOK, "An unexpected error occured: Object variable or With block variable not set");
  // The local pointer still holds the removed source, so the child's key can be read and its stale
  // node found.
  Click(database->DataSources().Item(1)->key);
  // The failed click drops the earlier current node as well, and the commands that depend on it
  // are disabled.
  EXPECT_EQ(MainModule::CurrentDataSource, nullptr);
  EXPECT_FALSE(Find<QAction>("mnuFileRemove")->isEnabled());
}

TEST_F(FrmMainTest, RefreshWithoutASelectedNodeShowsNoDataAndKeepsTheCurrentNode) {
  const auto database = AddDatabase("qordata.mdb");
  Click(database->key);
  // The tree's selected item and CurrentDataSource are separate: clearing the first leaves the
  // second at the database, and refresh goes by the first.
  Tree()->setCurrentItem(nullptr);
  Find<QAction>("mnuViewRefresh")->trigger();
  EXPECT_EQ(Text(), QStringLiteral("(no data...)"));
  EXPECT_EQ(MainModule::CurrentDataSource, database);
  EXPECT_EQ(Tree()->currentItem(), nullptr);
}

TEST_F(FrmMainTest, RefreshRebuildsTheTreeAndSelectsAndShowsTheSelectedNodeAgain) {
  const auto first = AddDatabase("first.mdb");
  const auto frames = first->DataSources().Item(2);
  // Both calls are needed: this one selects the node that refresh restores, and the click makes
  // its data source current.
  TreeViewHandler::SelectTreeNode(*Tree(), frames->key);
  Click(frames->key);
  AddDatabase("second.mdb");  // its own refresh
  EXPECT_EQ(Tree()->topLevelItemCount(), 2);
  // Compared by key, because a rebuild replaces the tree items and an item pointer from before it
  // would not be valid.
  EXPECT_EQ(TreeViewHandler::NodeKey(Tree()->currentItem()), frames->key);
  EXPECT_EQ(MainModule::CurrentDataSource, frames);
  EXPECT_TRUE(Find<QTableView>("RecordGrid")->isVisible());
  EXPECT_FALSE(TextBox()->isVisible());
}

TEST_F(FrmMainTest, ATextFileNodeShowsTheWholeFile) {
  QTemporaryDir folder;
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before the window reads it.
  std::ofstream(folder.filePath("CLEAR_3.DAT").toStdString()) << "{ Thickness } 3.048\n0.300 0.0 0.05 0.05\n";
  const std::string path = folder.path().toStdString();
  auto files = MainModule::AllDataSources->AddDataSource(TextFileFolder, path, nullptr, path, "");
  const auto file = files->DataSources().AddDataSource(PaneTextFile, "CLEAR_3.DAT", nullptr, path, "CLEAR_3.DAT");
  file->SetParent(files);
  // GONE.DAT is listed as a data source but never written to the folder, which makes the later
  // read fail.
  const auto missing = files->DataSources().AddDataSource(PaneTextFile, "GONE.DAT", nullptr, path, "GONE.DAT");
  missing->SetParent(files);
  window_->RefreshView();

  Click(file->key);
  EXPECT_EQ(Text(), QStringLiteral("{ Thickness } 3.048\n0.300 0.0 0.05 0.05\n"));
  Click(files->key);
  EXPECT_TRUE(Find<QTableView>("RecordGrid")->isVisible());

  // Answers are used in order: the first box gets Cancel, and the second must carry the message
  // about the unreadable file.
  prompts_->AnswerBox(ui::IDCANCEL).AnswerBox(ui::IDOK, "This file could not be read.");
  Click(missing->key);
  // The failed read leaves an empty text box in view, not the grid of the folder shown before it.
  EXPECT_EQ(Text(), QString());
  EXPECT_TRUE(TextBox()->isVisible());
  EXPECT_EQ(prompts_->Boxes().back().caption, "QOR Database Manager");
}

TEST_F(FrmMainTest, RightButtonAndDoubleClickOnTheTreeOpenTheFileMenu) {
  AddDatabase("qordata.mdb");
  auto* fileMenu = Find<QMenu>("mnuFile");
  QWidget* viewport = Tree()->viewport();
  // Item views receive their mouse events on the viewport, so the release goes there and not to
  // the tree itself.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
  EXPECT_TRUE(fileMenu->isVisible());
  // Hidden first, so that the next check can pass only through the double click. The menu must
  // open without blocking, or these lines would not be reached.
  fileMenu->hide();
  emit Tree()->itemDoubleClicked(Tree()->topLevelItem(0), 0);
  EXPECT_TRUE(fileMenu->isVisible());
  fileMenu->hide();
}

TEST_F(FrmMainTest, AboutShowsTitleAndTheSplashVersionAndClosesWithEnterOrEsc) {
  // Never shown; it only supplies the version label that About has to match.
  const frmSplash splash;
  const QString splashVersion = splash.findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
  // One dialog for each key, since either key must close it for the trigger to return.
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    WithModalDialog([&] { Find<QAction>("mnuHelpAbout")->trigger(); },
                    [&](QDialog& about) {
                      EXPECT_EQ(about.objectName(), QStringLiteral("frmAbout"));
                      EXPECT_EQ(about.windowTitle(), QStringLiteral("About QOR"));
                      EXPECT_EQ(about.parentWidget(), window_.get());
                      EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                                QStringLiteral("QOR Database Manager"));
                      EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), splashVersion);
                      // Pins the version as a literal, so it has to be changed together with the
                      // program's version.
                      EXPECT_EQ(splashVersion, QStringLiteral("Version 1.0.10"));
                      EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("lblDisclaimer"))->text().isEmpty());
                      PressKey(*about.findChild<QPushButton*>(QStringLiteral("cmdOK")), key);
                    });
  }
}

TEST_F(FrmMainTest, SystemInfoStartsTheViewerOfTheSettingElseSaysItIsUnavailable) {
  process::ScopedRecordingLauncher launcher;
  const auto clickSysInfo = [&] {
    WithModalDialog([&] { Find<QAction>("mnuHelpAbout")->trigger(); },
                    [&](QDialog& about) {
                      about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
                      about.accept();
                    });
  };
  // No command is set yet, so the launcher must not be called and only the box appears.
  prompts_->AnswerBox(ui::IDOK, "System Information Is Unavailable At This Time");
  clickSysInfo();
  EXPECT_TRUE(launcher->CommandLines().empty());
  EXPECT_EQ(prompts_->Boxes().back().style, ui::MB_OK);

  ProgramSettings()->setValue(QString::fromLatin1(kSystemInfoCommandKey), QStringLiteral("hardinfo --report"));
  clickSysInfo();
  // The setting is used as the whole command line, arguments included.
  EXPECT_EQ(launcher->CommandLines(), std::vector<std::string>{"hardinfo --report"});

  launcher->SetResult(false);
  prompts_->AnswerBox(ui::IDOK, "System Information Is Unavailable At This Time");
  clickSysInfo();
  // One box from the missing setting and one from the failed start; the successful start in
  // between added none.
  EXPECT_EQ(prompts_->Boxes().size(), 2u);
}

TEST_F(FrmMainTest, HelpContentsAndF1OpenTheHelpFileBesideTheProgram) {
  process::ScopedRecordingLauncher launcher;
  // Handles F1 wherever the focus is, which the tree and a button inside the modal About dialog
  // both check.
  HelpKey f1(application_);
  Find<QAction>("mnuHelpContents")->trigger();
  PressKey(*Tree(), Qt::Key_F1);
  WithModalDialog([&] { Find<QAction>("mnuHelpAbout")->trigger(); },
                  [&](QDialog& about) {
                    PressKey(*about.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::Key_F1);
                    // F1 opens help but leaves the dialog open, so it is closed here.
                    about.accept();
                  });
  const std::string open = "xdg-open " + HelpFilePath();
  EXPECT_EQ(launcher->CommandLines(), (std::vector<std::string>{open, open, open}));
  EXPECT_TRUE(open.ends_with("/QOR database manager help.html"));
  EXPECT_TRUE(std::filesystem::is_regular_file(HelpFilePath()));
}

// Without a program to show HTML (the opener cannot start, or it ends with a failure) a box says so
// and where the help file is.
TEST_F(FrmMainTest, HelpThatCannotBeShownIsReportedWithThePlaceOfTheHelpFile) {
  process::ScopedRecordingLauncher launcher;
  const std::string text = HelpFailureText();
  EXPECT_NE(text.find("The help could not be opened"), std::string::npos);
  EXPECT_NE(text.find("The help file is " + HelpFilePath()), std::string::npos);
  for (const bool started : {false, true}) {
    launcher->SetResult(started);
    launcher->SetOpenerFails(true);
    prompts_->AnswerBox(ui::IDOK, text);
    Find<QAction>("mnuHelpContents")->trigger();
    QApplication::processEvents();  // a failed opener is reported by the user-interface thread
    // Exactly one box for each attempt: one after the first pass and two after the second. The
    // assertion also guards back() against an empty list.
    ASSERT_EQ(prompts_->Boxes().size(), started ? 2u : 1u);
    EXPECT_EQ(prompts_->Boxes().back().caption, "QOR database manager");
    EXPECT_EQ(prompts_->Boxes().back().style, ui::MB_OK | ui::MB_ICONINFORMATION);
  }
}

// Within each menu the access keys lead to one command each; Remove from list is reached with R.
TEST_F(FrmMainTest, TheCommandsOfAMenuHaveAccessKeysOfTheirOwn) {
  for (const char* name : {"mnuFile", "mnuEdit", "mnuView", "mnuHelp"}) {
    // Starts empty for each menu, so the same letter may serve in two different menus.
    std::vector<QKeySequence> keys;
    for (QAction* action : Find<QMenu>(name)->actions()) {
      const QKeySequence key = QKeySequence::mnemonic(action->text());
      // Separators and texts without an access key give an empty sequence, which would otherwise
      // count as a duplicate.
      if (key.isEmpty()) continue;
      EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << name << ": " << key.toString().toStdString();
      keys.push_back(key);
    }
  }
  EXPECT_EQ(QKeySequence::mnemonic(Find<QAction>("mnuFileRemove")->text()), QKeySequence(Qt::ALT | Qt::Key_R));
}

TEST_F(FrmMainTest, CloseUnloadsTheOtherWindowsAndTheNextStartHasThePlacement) {
  // A top-level window without a parent, so closing the main window would not hide it by ownership
  // alone.
  QWidget other;
  other.show();
  window_->move(window_->pos() + QPoint(10, 0));
  Find<QAction>("mnuFileClose")->trigger();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(other.isVisible());
  // Checks only that a placement was stored, not its value.
  EXPECT_TRUE(ProgramSettings()->contains(QStringLiteral("Settings/MainLeft")));
}

}  // namespace
}  // namespace qor::dbm

