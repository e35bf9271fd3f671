#pragma once
// Tests of the database manager's windows: the one off-screen Qt application, a scripted prompter
// that fails the test at any question it does not expect, settings and a component registry (with
// CoatGrade) of the test's own, and the process-wide objects made afresh.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/scoped_test_registry.h"
#include "flexible_grid.h"
#include "frm_main.h"
#include "globals.h"
#include "testing/scripted_prompter.h"
#include "tree_view_handler.h"
#include "ui/qt_test_application.h"

namespace qor::dbm::testing {

// Settings of a fresh folder for the lifetime of the object.
class ScopedSettingsFolder {
public:
  ScopedSettingsFolder() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path()); }
  const QTemporaryDir& Folder() const { return folder_; }

private:
  QTemporaryDir folder_;
};

class UiTest : public ::testing::Test {
protected:
  UiTest() {
    MainModule::InitGlobals();
    MainModule::CurrentDataSource.reset();
  }
  ~UiTest() override {
    MainModule::CurrentDataSource.reset();
    MainModule::AllDataSources = std::make_shared<DataSources>();
    MainModule::CoatingClassifier.reset();
    MainModule::FileDialog = nullptr;
  }

  QApplication& application_ = ui::TestApplication();
  ScopedSettingsFolder settings_;
  automation::ScopedTestRegistry registry_{{COATGRADE_LIBRARY, TASKMETER_LIBRARY}};
  ScopedScriptedPrompter prompts_;
};

// A test with a main window of its own, closed and deleted at the end.
class MainWindowTest : public UiTest {
protected:
  MainWindowTest() : window_(std::make_unique<frmMain>()) {}
  ~MainWindowTest() override {
    if (window_) window_->close();
  }

  template <class T>
  T* Find(const char* name) const {
    T* found = window_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  FlexibleGrid& Grid() const { return *Find<FlexibleGrid>("RecordGrid"); }

  // The user's input, sent to a widget: a mouse event at a point of it, a key press.
  static void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, modifiers);
    QApplication::sendEvent(&widget, &event);
  }
  // The key is pressed and released while the modifiers are held. The application takes the state of
  // the modifier keys from the last key press it was sent (the release of a modifier key does not
  // reach it), which a header click reads: a key press that means nothing, without modifiers, lets
  // them go again.
  static void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key, modifiers);
      QApplication::sendEvent(&widget, &event);
    }
    if (modifiers == Qt::NoModifier) return;
    QKeyEvent letGo(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(&widget, &letGo);
  }
  // The middle of a data cell (numbered as the grid numbers them) in a view of the grid.
  static QPoint CellPoint(QTableView& view, int row, int column) {
    return view.visualRect(view.model()->index(row - 1, column)).center();
  }
  // A press and release of the left button on a data cell of a view of the grid.
  static void ClickCell(QTableView& view, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(*view.viewport(), QEvent::MouseButtonPress, CellPoint(view, row, column), Qt::LeftButton, modifiers);
    SendMouse(*view.viewport(), QEvent::MouseButtonRelease, CellPoint(view, row, column), Qt::LeftButton, modifiers);
  }

  // A click on the node's item in the tree view.
  void Click(const std::shared_ptr<datasource>& node) {
    auto* tree = Find<QTreeWidget>("tvDataSources");
    emit tree->itemClicked(TreeViewHandler::FindTreeNode(*tree, node->key), 0);
  }

  // Runs a File > Open command of a database (its action's name), the dialog answered with the path
  // and, when one is expected, the box of a failed open with OK.
  void OpenThrough(const char* action, const std::filesystem::path& path, bool failureBox = false) {
    prompts_->AnswerFiles({path.string()});
    if (failureBox) prompts_->AnswerBox(ui::IDOK);
    Find<QAction>(action)->trigger();
  }

  std::unique_ptr<frmMain> window_;
};

}  // namespace qor::dbm::testing
