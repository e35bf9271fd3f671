/*
 * Runs the whole of Main against a scripted prompter and a registry of components that each test
 * sets up. One test leaves the coating component out and expects the failure path, the other
 * registers it and expects a running main window. Both look at the process-wide objects and the
 * top-level windows afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>

#include "globals.h"
#include "main_module.h"
#include "records/user_mode.h"
#include "testing/ui_test_fixture.h"

namespace qor::dbm {
namespace {

// Counts visible windows only, so one that is closed but still awaiting its deletion is not found.
QWidgetList WindowsNamed(const char* name) {
  QWidgetList found;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String(name) && window->isVisible()) found << window;
  return found;
}

// A window deleted on close only posts its deletion, and without a running event loop that event
// must be sent explicitly.
void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class StartUpTest : public ::testing::Test {
protected:
  StartUpTest() { SetUserMode(0); }
  // The globals outlive the test, so what Main left in them is dropped here; FileDialog would
  // otherwise point at a dialog deleted along with its window.
  ~StartUpTest() override {
    MainModule::CurrentDataSource.reset();
    MainModule::CoatingClassifier.reset();
    MainModule::FileDialog = nullptr;
  }
  QApplication& application_ = ui::TestApplication();
  testing::ScopedSettingsFolder settings_;
  testing::ScopedScriptedPrompter prompts_;
};

TEST_F(StartUpTest, WithoutTheCoatingClassComponentOneBoxAndNoMainWindow) {
  automation::ScopedTestRegistry registry;  // CoatGrade is not registered
  prompts_->AnswerBox(ui::IDOK, "Error 429: Cannot create an object of class");
  EXPECT_NE(MainModule::Main(), 0);
  const auto boxes = prompts_->Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "QOR Database Manager");
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].style, ui::MB_OK | ui::MB_ICONERROR);
  EXPECT_TRUE(WindowsNamed("frmMain").isEmpty());
  EXPECT_TRUE(WindowsNamed("frmSplash").isEmpty());
  EXPECT_EQ(MainModule::FileDialog, nullptr);
  // Main returns from the failure before it reaches the step that turns the mode on.
  EXPECT_EQ(UserMode(), 0);
}

TEST_F(StartUpTest, StartUpShowsTheLoadedMainWindowAndClosesTheSplash) {
  automation::ScopedTestRegistry registry{{COATGRADE_LIBRARY}};
  // Any number but 1 serves here: the check for 1 further down then shows that InitGlobals reset
  // the counter.
  MainModule::NextKeyNumber = 7;
  EXPECT_EQ(MainModule::Main(), 0);
  const QWidgetList windows = WindowsNamed("frmMain");
  ASSERT_EQ(windows.size(), 1);
  EXPECT_TRUE(WindowsNamed("frmSplash").isEmpty());
  EXPECT_NE(MainModule::CoatingClassifier, nullptr);
  EXPECT_NE(MainModule::DatabaseInterface, nullptr);
  EXPECT_NE(MainModule::TextFileInterface, nullptr);
  EXPECT_EQ(UserMode(), 1);
  EXPECT_EQ(MainModule::NextKeyNumber, 1);
  EXPECT_EQ(MainModule::AllDataSources->count(), 0);
  EXPECT_EQ(MainModule::FileDialog, windows[0]->findChild<QFileDialog*>(QStringLiteral("dlgCommonDialog")));
  EXPECT_TRUE(prompts_->Prompts().empty());
  windows[0]->close();
  DeleteClosedWindows();
  EXPECT_TRUE(WindowsNamed("frmMain").isEmpty());
}

}  // namespace
}  // namespace qor::dbm
