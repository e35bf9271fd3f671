#pragma once
// frmMain, the database manager's main window: the data-source tree on the left, a splitter handle,
// and on the right the record grid or, in its place, a text box; titles above both, the toolbar at the
// top and the status bar (status text, date, time) at the bottom.
//
// Every command runs guarded: its steps run one after another, a step that fails is skipped, and the
// last failure is shown once with ShowUnexpectedError, so no error ever leaves a handler.

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "command_error.h"
#include "record_selection.h"

namespace qor::ado {
class Connection;
class Recordset;
}  // namespace qor::ado
namespace qor::tgxProject {
class TaskGauge;
}

class QAction;
class QCloseEvent;
class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qor::dbm {

class FlexibleGrid;
class WindowCloseRequests;
struct KeptLog;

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
  // Runs a command's steps guarded (see above). While a long task runs, a command is refused.
  void RunCommand(std::initializer_list<std::function<void()>> steps);

  // True while a long task runs (a grid fill, a paste, a delete). Its progress updates let window
  // events through; every command that arrives meanwhile is refused, and so is closing the window,
  // each with a beep and a line in the status bar that says so.
  bool TaskRunning() const { return runningTasks_ > 0; }

  // Lays the controls out for the splitter at x twips from the left.
  void SizeControls(int x);
  // Makes the node with that key current and shows it; "" shows "(no data...)" and keeps the current
  // node. Raises the failures of its steps.
  void ShowDataSource(const std::string& key);
  // View > Refresh: rebuilds the tree view, shows the selected node again and selects it.
  void RefreshView();

  // The open operations: open the file folder/file and add its node with its children, then show the
  // first child. Failures are raised; a failure before the node is added adds none.
  void OpenQorDatabase(const std::string& folder, const std::string& file);
  void OpenIGDB(const std::string& folder, const std::string& file);
  void OpenOptics5UserDatabase(const std::string& folder, const std::string& file);
  // Asks for the kind of text file and the files, adds the folder node with one child per file and
  // shows the first file. Cancel adds nothing.
  void OpenTextFiles();
  // Takes the current node out of the tree; its parent, or nothing, becomes current. A database that
  // leaves the list is made one complete file; one box says where its log must stay beside it.
  void RemoveCurrentDataSource();

  // The grid: filled from CurrentRecordset with a progress window, or with the file names of the
  // current text-file folder; sorted over its selected block (1 ascending, 2 descending).
  void ShowRecordSetData();
  void ShowFolderData();
  void SortRecords(std::int16_t order);
  // The selection from the grid's selected rows, so that what is highlighted is what Copy and Delete
  // take; none when nothing is selected.
  void SelectGridRows();
  // Copy Records: the clipboard becomes a copy of the selection; without one, a refusal.
  void CopyRecords();
  // Paste Records: the clipboard's records into the target, a record set of a Qor database of version
  // 3.0.0 of their kind (the current node, or the current database's record set of their kind).
  void PasteRecords();
  std::shared_ptr<datasource> GetPasteTarget() const;
  // False, after a box that says why, for a target that is not a record set of the clipboard's kind
  // in a Qor database of version 3.0.0, or that is the clipboard's own node.
  bool CanPasteTo(const std::shared_ptr<datasource>& target);
  // Delete Records: the selected records out of their record set.
  void DeleteRecords();
  // Whether the node is a record set of a Qor database of version 3.0.0.
  static bool AllowsDelete(const datasource* node);

  // The first panel of the status bar.
  void SetStatusText(const std::string& text);

  // The main window's file dialog, for the open commands.
  QFileDialog* FileDialog() const { return dlgCommonDialog; }

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void CreateClientArea();
  QAction* NewAction(QMenu* menu, const char* name, const char* caption);

  // What the user needs to know of a command that did nothing, in the status bar.
  void SayInStatusBar(const char* text);
  void RefuseWhileTaskRuns(const char* text);
  void LoadPlacement();
  void SavePlacement();
  void UpdateClock();

  // Runs for the life of a long task (TaskRunning).
  class RunningTask {
  public:
    explicit RunningTask(frmMain& window) : window_(window) { ++window_.runningTasks_; }
    ~RunningTask() { --window_.runningTasks_; }
    RunningTask(const RunningTask&) = delete;
    RunningTask& operator=(const RunningTask&) = delete;

  private:
    frmMain& window_;
  };

  // The open commands: the dialog, the open operation, and a failed open's own box.
  void OpenDatabaseCommand(const std::string& entry, void (frmMain::*open)(const std::string&, const std::string&),
                           const std::string& failureLine);
  void OpenTextFilesCommand();
  void RemoveCommand();
  // Delete Records after its checks and the user's confirmation.
  void DeleteCommand();
  std::shared_ptr<ado::Connection> ConnectionTo(const std::string& path, const std::string& password);
  void AddOpenedDatabase(std::int32_t kind, std::shared_ptr<ado::Connection> connection, const std::string& folder,
                         const std::string& file, std::initializer_list<std::pair<std::int32_t, const char*>> children);
  void OpenOptics5Schema(const std::string& folder, const std::string& file, const std::string& password,
                         std::int32_t kind);
  void ShowOpenResult(const std::string& key);
  // Every database the program has open made one complete file, as at its end; one box names those
  // whose log must stay beside them (ShowKeptLogs).
  void ReturnDatabasesToOneFile();
  // One box for the databases whose log could not be written into their file; none without any.
  void ShowKeptLogs(const std::vector<KeptLog>& keptLogs);

  // ShowDataSource, then UpdateCommands, which follows the emptied selection also when the node
  // cannot be shown (the failure goes on to the command).
  void ShowDataSourceAndCommands(const std::string& key);
  // After a paste or a delete: the node shown again with the command state, and the task's last
  // status text (none when it is empty) over the grid's "Ready", also when the node cannot be shown.
  void ShowAfterTask(const std::string& key, const std::string& summary);
  void ShowRecordSet(const datasource& node);
  void FillGrid(ado::Recordset& records, tgxProject::TaskGauge& progress);
  void ShowFillFailure(const CommandError& error);
  void RecordGrid_SelChange();
  void RecordGrid_DblClick(int column);
  void RecordGrid_RightButtonUp(int row, int column);

  void ShowTextFile(const datasource& node);
  void ShowText(const QString& text);
  void ShowGrid();
  void tvDataSources_NodeClick(QTreeWidgetItem* item);
  void tvDataSources_Collapse(QTreeWidgetItem* item);
  // F6: the focus from the tree to the pane beside it, from anywhere else to the tree.
  void FocusOtherPane();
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
  FlexibleGrid* RecordGrid;
  QPlainTextEdit* DataSourceTextBox;
  QLabel* sbPanel[3];
  QFileDialog* dlgCommonDialog;
  QTimer* clock;

  bool SplitterMoving = false;
  int runningTasks_ = 0;
  // The window manager's requests to close a window of the program while a task runs.
  std::unique_ptr<WindowCloseRequests> closeRequests_;
  // The next sort order of a double click on the header: 0 before the first, then 1 or 2.
  std::int16_t nextHeaderSortOrder_ = 0;
};

}  // namespace qor::dbm
