#pragma once
// frmMain, the database manager's main window: the data-source tree on the left, a splitter handle,
// and on the right the record grid or, in its place, a text box; titles above both, the toolbar at the
// top and the status bar (status text, date, time) at the bottom.
//
// Every command runs guarded: its steps run one after another, a step that fails is skipped, and the
// last failure is shown once with ShowUnexpectedError, so no error ever leaves a handler.

#include <QMainWindow>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "command_error.h"
#include "record_selection.h"

class QAction;
class QCloseEvent;
class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QShowEvent;
class QTableView;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor::dbm {

class frmMain : public QMainWindow {
public:
  // Builds the window and runs its load handler: the caption, the stored placement, the tree view
  // filled from AllDataSources and the command state.
  frmMain();
  ~frmMain() override;

  // The grid's selected records and the copied records.
  RecordSelection Selection;
  RecordSelection RecordClipboard;

  // Enables the commands from the current node, the selection and the clipboard, and repaints.
  void UpdateCommands();
  // The box of a failed command: "An unexpected error occured: " and the description.
  void ShowUnexpectedError(const CommandError& error);
  // Runs a command's steps guarded (see above).
  void RunCommand(std::initializer_list<std::function<void()>> steps);

  // Lays the controls out for the splitter at x twips from the left.
  void SizeControls(int x);
  // Makes the node with that key current and shows it; "" shows "(no data...)" and keeps the current
  // node. Raises the failures of its steps.
  void ShowDataSource(const std::string& key);
  // View > Refresh: rebuilds the tree view, shows the selected node again and selects it.
  void RefreshView();
  // The first panel of the status bar.
  void SetStatusText(const std::string& text);

  // The main window's file dialog, for the open commands.
  QFileDialog* FileDialog() const { return dlgCommonDialog; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateClientArea();
  QAction* NewAction(QMenu* menu, const char* name, const char* caption);

  void LoadPlacement();
  void SavePlacement();
  void UpdateClock();

  void ShowTextFile(const datasource& node);
  void ShowText(const QString& text);
  void ShowGrid();
  void tvDataSources_NodeClick(QTreeWidgetItem* item);
  void tvDataSources_Collapse(QTreeWidgetItem* item);
  void PopupFileMenu();
  void ShowAbout();

  // The splitter drag: mouse down, move and up on the handle (positions in twips).
  void BeginSplitterDrag();
  void MoveSplitterBar(int x);
  void EndSplitterDrag();
  int ClientWidthTwips() const;

  QMenu* mnuFile;
  QMenu* mnuFileOpen;
  QAction* mnuFileOpenQORDatabase;
  QAction* mnuFileOpenTextFiles;
  QAction* mnuFileOpenIGDB;
  QAction* mnuFileOpenO5UserDatabase;
  QAction* mnuFileRemove;
  QAction* mnuFileClose;
  QMenu* mnuEdit;
  QAction* mnuEditCopy;
  QAction* mnuEditPaste;
  QAction* mnuEditDelete;
  QMenu* mnuEditSort;
  QAction* mnuEditSortAscending;
  QAction* mnuEditSortDescending;
  QMenu* mnuView;
  QAction* mnuViewRefresh;
  QMenu* mnuHelp;
  QAction* mnuHelpContents;
  QAction* mnuHelpAbout;

  QToolBar* tbToolBar;
  QWidget* clientArea;
  QWidget* picTitles;
  QLabel* lblTitle[2];
  QTreeWidget* tvDataSources;
  QWidget* imgSplitter;
  QWidget* picSplitter;
  QTableView* RecordGrid;
  QPlainTextEdit* DataSourceTextBox;
  QLabel* sbPanel[3];
  QFileDialog* dlgCommonDialog;
  QTimer* clock;

  bool SplitterMoving = false;
  // The outer size the placement asks for, made good once the window frame is known at the first show.
  std::optional<QSize> pendingOuterSize;
};

}  // namespace qor::dbm
