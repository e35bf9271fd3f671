/*
 * Builds the main window and turns the user's actions into commands on the current data source.
 * Nearly everything the user starts goes through RunCommand, which refuses while a task runs and
 * otherwise runs its steps and reports an error. Choosing a tree node shows its data source, and
 * then the actions are enabled or disabled from the current source, the selection and the record
 * clipboard. The client area has no layout: SizeControls places the panes from the splitter's
 * position, which the handle widget itself holds between calls. An event filter feeds it resizes
 * and the mouse.
 */
#include "frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

#include "automation/automation_error.h"
#include "busy_pointer.h"
#include "command_state.h"
#include "flexible_grid.h"
#include "frm_about.h"
#include "globals.h"
#include "help.h"
#include "name_only_listing.h"
#include "program_icon.h"
#include "program_settings.h"
#include "records/file_handler.h"
#include "records/program_names.h"
#include "toolbar_icons.h"
#include "tree_view_handler.h"
#include "ui/message_box.h"
#include "ui/twips.h"
#include "window_close_requests.h"
#include "window_placement.h"

namespace qor::dbm {
namespace {

constexpr int kTitleStripHeight = 300;  // twips
// In twips, like the height above and the two values below.
constexpr int kHandleWidth = 150;
constexpr int kLeastWidth = 3000;
constexpr int kInitialSplitter = 2040;
// Milliseconds.
constexpr int kSaidShownMs = 5000;
constexpr char kCloseRefusal[] = "A task is running: wait until it has finished, then close the window.";

// The layout is reckoned in twips while widgets report and take pixels; these two convert between
// them.
int Twips(int pixels) { return pixels * ui::kTwipsPerPixel; }
int Pixels(int twips) { return ui::TwipsToPixels(twips); }

// Touches an action just when its state differs, so UpdateCommands can run after any change at
// little cost.
void SetActionEnabled(QAction* action, bool enabled) {
  if (action->isEnabled() != enabled) action->setEnabled(enabled);
}

}  // namespace

frmMain::frmMain() {
  setObjectName(QStringLiteral("frmMain"));
  setWindowIcon(ProgramIcon());
  setMinimumWidth(Pixels(kLeastWidth));
  // The menus come first because the tool bar shares their actions.
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  CreateClientArea();
  dlgCommonDialog = new QFileDialog(this);
  dlgCommonDialog->setObjectName(QStringLiteral("dlgCommonDialog"));
  ListByNamesOnly(*dlgCommonDialog);
  // Gets the same test and the same refusal text that closeEvent uses, so a close is judged alike
  // on both ways.
  closeRequests_ = std::make_unique<WindowCloseRequests>([this] { return TaskRunning(); },
                                                         [this] { RefuseWhileTaskRuns(kCloseRefusal); });

  // The load handler.
  setWindowTitle(QString::fromUtf8(kProductName));
  LoadPlacement();
  TreeViewHandler::InitTreeView(*tvDataSources);
  // The tree's signals are connected by now, so an item made current during the fill goes through
  // tvDataSources_NodeClick. AllDataSources is dereferenced, so it must exist before this window
  // is constructed.
  TreeViewHandler::FillTreeView(*tvDataSources, *MainModule::AllDataSources);
  // Last, so that the actions start out matching the state the steps above have left.
  UpdateCommands();
}

// Defined here, where WindowCloseRequests is a complete type, as deleting it through its
// unique_ptr needs.
frmMain::~frmMain() = default;

// The window owns the action, not the menu, so a menu and the tool bar can share it. The name is
// the key by which findChild finds it.
QAction* frmMain::NewAction(QMenu* menu, const char* name, const char* caption) {
  auto* action = new QAction(QString::fromUtf8(caption), this);
  action->setObjectName(QString::fromLatin1(name));
  menu->addAction(action);
  return action;
}

void frmMain::CreateMenus() {
  QMenuBar* bar = menuBar();
  mnuFile = bar->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFileOpen = mnuFile->addMenu(QStringLiteral("Open"));
  mnuFileOpen->setObjectName(QStringLiteral("mnuFileOpen"));
  // The submenu's own action is named too: it is what the tool bar shows as its Open button.
  mnuFileOpen->menuAction()->setObjectName(QStringLiteral("mnuFileOpen"));
  mnuFileOpenQORDatabase = NewAction(mnuFileOpen, "mnuFileOpenQORDatabase", "QOR database");
  mnuFileOpenTextFiles = NewAction(mnuFileOpen, "mnuFileOpenTextFiles", "Text Files");
  mnuFileOpenIGDB = NewAction(mnuFileOpen, "mnuFileOpenIGDB", "IGDB");
  mnuFileOpenO5UserDatabase = NewAction(mnuFileOpen, "mnuFileOpenO5UserDatabase", "IGDB/Optics user database");
  // The database commands share one routine and differ in the file filter (description, bar,
  // pattern), the member that opens the file and the message handed over with them.
  connect(mnuFileOpenQORDatabase, &QAction::triggered, this, [this] {
    OpenDatabaseCommand("QOR database (qordata.mdb)|qordata.mdb", &frmMain::OpenQorDatabase,
                        "This may not be a valid QOR database, please check and try again.");
  });
  connect(mnuFileOpenIGDB, &QAction::triggered, this, [this] {
    OpenDatabaseCommand("LBNL International Glazing Database(glazing.mdb)|glazing.mdb", &frmMain::OpenIGDB,
                        "This may not be a valid International Glazing Database, please check and try again.");
  });
  connect(mnuFileOpenO5UserDatabase, &QAction::triggered, this, [this] {
    OpenDatabaseCommand("Optics/IGDB user database (*.mdb)|*.mdb", &frmMain::OpenOptics5UserDatabase,
                        "This may not be a valid Optics5 user database, please check and try again.");
  });
  connect(mnuFileOpenTextFiles, &QAction::triggered, this, [this] { OpenTextFilesCommand(); });
  mnuFileRemove = NewAction(mnuFile, "mnuFileRemove", "&Remove from list");
  connect(mnuFileRemove, &QAction::triggered, this, [this] { RemoveCommand(); });
  mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileTab0"));
  mnuFileClose = NewAction(mnuFile, "mnuFileClose", "&Close");
  // While a task runs, RunCommand refuses before close() is called; closing by the title bar meets
  // the same test in closeEvent.
  connect(mnuFileClose, &QAction::triggered, this, [this] { RunCommand({[this] { close(); }}); });

  mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  mnuEditCopy = NewAction(mnuEdit, "mnuEditCopy", "&Copy Records");
  mnuEditCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  connect(mnuEditCopy, &QAction::triggered, this, [this] { RunCommand({[this] { CopyRecords(); }}); });
  mnuEditPaste = NewAction(mnuEdit, "mnuEditPaste", "&Paste Records");
  mnuEditPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  connect(mnuEditPaste, &QAction::triggered, this, [this] { RunCommand({[this] { PasteRecords(); }}); });
  mnuEdit->addSeparator()->setObjectName(QStringLiteral("mnuEditBar1"));
  mnuEditDelete = NewAction(mnuEdit, "mnuEditDelete", "&Delete Records");
  connect(mnuEditDelete, &QAction::triggered, this, [this] { RunCommand({[this] { DeleteCommand(); }}); });
  mnuEditSort = mnuEdit->addMenu(QStringLiteral("&Sort Records"));
  mnuEditSort->setObjectName(QStringLiteral("mnuEditSort"));
  mnuEditSort->menuAction()->setObjectName(QStringLiteral("mnuEditSort"));
  mnuEditSortAscending = NewAction(mnuEditSort, "mnuEditSortAscending", "Ascending");
  mnuEditSortDescending = NewAction(mnuEditSort, "mnuEditSortDescending", "Descending");
  // 1 and 2 are the order codes that FlexibleGrid::Sort takes.
  connect(mnuEditSortAscending, &QAction::triggered, this, [this] { RunCommand({[this] { SortRecords(1); }}); });
  connect(mnuEditSortDescending, &QAction::triggered, this, [this] { RunCommand({[this] { SortRecords(2); }}); });

  mnuView = bar->addMenu(QStringLiteral("&View"));
  mnuView->setObjectName(QStringLiteral("mnuView"));
  mnuViewRefresh = NewAction(mnuView, "mnuViewRefresh", "Refresh");
  mnuViewRefresh->setShortcut(QKeySequence(Qt::Key_F5));
  // Connected directly, because RefreshView calls RunCommand itself with its own steps.
  connect(mnuViewRefresh, &QAction::triggered, this, &frmMain::RefreshView);

  mnuHelp = bar->addMenu(QStringLiteral("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpContents = NewAction(mnuHelp, "mnuHelpContents", "&Contents");
  connect(mnuHelpContents, &QAction::triggered, this, [this] { RunCommand({ShowHelpContents}); });
  mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpBar0"));
  mnuHelpAbout = NewAction(mnuHelp, "mnuHelpAbout", "&About ");
  connect(mnuHelpAbout, &QAction::triggered, this, [this] { RunCommand({[this] { ShowAbout(); }}); });
}

void frmMain::CreateToolBar() {
  tbToolBar = addToolBar(QStringLiteral("Toolbar"));
  tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
  tbToolBar->setMovable(false);
  tbToolBar->setFloatable(false);
  // Otherwise a right click would bring up the main window's own menu, in which the user can hide
  // the tool bar.
  tbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
  tbToolBar->setFixedHeight(Pixels(420));
  // Each button shares its command's action; its key is its tool tip and the key of its image.
  const struct {
    const char* key;
    QAction* action;
  } buttons[] = {{"Open", mnuFileOpen->menuAction()},  {"Copy", mnuEditCopy},
                 {"Paste", mnuEditPaste},              {"Delete", mnuEditDelete},
                 {"Sort Ascending", mnuEditSortAscending}, {"Sort Descending", mnuEditSortDescending}};
  for (const auto& button : buttons) {
    const QString key = QString::fromLatin1(button.key);
    // The action is shared, so the menu entry gets the image as well, and enabling or disabling
    // the action changes both places at once.
    button.action->setIcon(ToolbarImage(key));
    button.action->setToolTip(key);
    tbToolBar->addAction(button.action);
    QWidget* widget = tbToolBar->widgetForAction(button.action);
    widget->setObjectName(key);
    // Open has a submenu in place of a command of its own, so a plain click must drop the menu at
    // once rather than after a long press.
    if (auto* toolButton = qobject_cast<QToolButton*>(widget); toolButton && button.action->menu())
      toolButton->setPopupMode(QToolButton::InstantPopup);
  }
}

void frmMain::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("sbStatusBar"));
  bar->setSizeGripEnabled(true);
  for (int i = 0; i < 3; ++i) {
    sbPanel[i] = new QLabel(bar);
    sbPanel[i]->setObjectName(QStringLiteral("sbStatusBarPanel%1").arg(i + 1));
    sbPanel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sbPanel[i]->setContentsMargins(3, 0, 3, 0);
  }
  sbPanel[0]->setText(QStringLiteral("Status"));
  // The stretch of 1 gives the status text the room left over. It is a normal widget, which a
  // temporary message covers; the date and time are permanent ones and stay visible beside the
  // message.
  bar->addWidget(sbPanel[0], 1);
  bar->addPermanentWidget(sbPanel[1]);
  bar->addPermanentWidget(sbPanel[2]);
  // Called once by hand, or the two panels would stay blank until the first tick a second later.
  UpdateClock();
  clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, &frmMain::UpdateClock);
  clock->start(1000);
}

void frmMain::CreateClientArea() {
  clientArea = new QWidget(this);
  clientArea->setObjectName(QStringLiteral("clientArea"));
  setCentralWidget(clientArea);

  // No layout manages the client area's children; SizeControls sets every geometry.
  picTitles = new QWidget(clientArea);
  picTitles->setObjectName(QStringLiteral("picTitles"));
  const char* titles[] = {"Data sources:", "Records:"};
  for (int i = 0; i < 2; ++i) {
    lblTitle[i] = new QLabel(QString::fromLatin1(titles[i]), picTitles);
    lblTitle[i]->setObjectName(QStringLiteral("lblTitle%1").arg(i));
    lblTitle[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblTitle[i]->setIndent(2);
  }

  tvDataSources = new QTreeWidget(clientArea);
  tvDataSources->setObjectName(QStringLiteral("tvDataSources"));
  // One click can raise several of these signals. The first one shows the node, and
  // tvDataSources_NodeClick returns early from the others because the key is then the current one.
  connect(tvDataSources, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { tvDataSources_NodeClick(item); });
  connect(tvDataSources, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { tvDataSources_NodeClick(item); });
  // The node highlighted by the user's hand (a key, a press) is the node shown, as after a click:
  // the commands act on the node the tree highlights.
  connect(tvDataSources, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The signal carries null when no item is current any more, for instance once the tree is
    // emptied.
    if (item) tvDataSources_NodeClick(item);
  });
  connect(tvDataSources, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { tvDataSources_Collapse(item); });
  connect(tvDataSources, &QTreeWidget::itemDoubleClicked, this, [this] { RunCommand({[this] { PopupFileMenu(); }}); });
  // An item view receives its mouse events on the viewport, so a filter on the tree itself would
  // not see them.
  tvDataSources->viewport()->installEventFilter(this);

  imgSplitter = new QWidget(clientArea);
  imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
  imgSplitter->setCursor(Qt::SplitHCursor);
  imgSplitter->installEventFilter(this);

  RecordGrid = new FlexibleGrid(clientArea);
  RecordGrid->setObjectName(QStringLiteral("RecordGrid"));
  // The grid calls these after it has handled the input, so the handlers find its selection up to
  // date.
  RecordGrid->SelChange = [this] { RecordGrid_SelChange(); };
  RecordGrid->HeaderDoubleClick = [this](int column) { RecordGrid_DblClick(column); };
  RecordGrid->RightButtonUp = [this](int row, int column) { RecordGrid_RightButtonUp(row, column); };
  RecordGrid->hide();  // the text box shows "(no data...)" in its place

  DataSourceTextBox = new QPlainTextEdit(clientArea);
  DataSourceTextBox->setObjectName(QStringLiteral("DataSourceTextBox"));
  DataSourceTextBox->setReadOnly(true);
  DataSourceTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
  DataSourceTextBox->setPlainText(QStringLiteral("(no data...)\n"));

  // By keyboard, as in the list-and-detail windows of desktop programs: Tab and Shift+Tab go between
  // the tree and the pane beside it (the grid or the text box), the arrow keys move within each, and
  // F6 goes to the other pane.
  RecordGrid->setTabKeyNavigation(false);
  // A text box takes Tab as input by default and would hold the focus.
  DataSourceTextBox->setTabChangesFocus(true);
  // Hidden widgets are skipped in the tab order, so one chain serves whichever of the two panes is
  // showing.
  setTabOrder(tvDataSources, RecordGrid);
  setTabOrder(RecordGrid, DataSourceTextBox);
  auto* otherPane = new QAction(this);
  otherPane->setObjectName(QStringLiteral("actFocusOtherPane"));
  // With two panes, forward and backward lead to the same place, so both keys share one action.
  otherPane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
  connect(otherPane, &QAction::triggered, this, &frmMain::FocusOtherPane);
  // The action is in no menu; its keys work because the window itself holds it.
  addAction(otherPane);

  // The bar shown while the handle is dragged, above everything else.
  picSplitter = new QWidget(clientArea);
  picSplitter->setObjectName(QStringLiteral("picSplitter"));
  picSplitter->setAutoFillBackground(true);
  QPalette palette = picSplitter->palette();
  palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  picSplitter->setPalette(palette);
  picSplitter->hide();

  // Gives the starting position before the filter is installed, since the first resize reads it
  // back from the handle's x. The height is provisional: SizeControls replaces it.
  imgSplitter->setGeometry(ui::TwipsRect(kInitialSplitter, kTitleStripHeight, kHandleWidth, 4785));
  clientArea->installEventFilter(this);
}

// The placement is the window's normal geometry without its frame, restored as it was stored: the
// frame, which a window manager adds only once the window is mapped, never enters it, so that the
// window keeps its place and size over any number of starts.
void frmMain::LoadPlacement() {
  const WindowPlacement placement = ReadWindowPlacement(*ProgramSettings());
  // The screen that holds the stored top left corner. If it lies on none, as after a monitor was
  // unplugged, the primary screen serves; without any screen an empty rectangle is passed on.
  const QScreen* screen = QGuiApplication::screenAt(ui::TwipsPoint(static_cast<int>(placement.left),
                                                                   static_cast<int>(placement.top)));
  if (!screen) screen = QGuiApplication::primaryScreen();
  setGeometry(FitToScreen(placement, screen ? screen->availableGeometry() : QRect()));
}

void frmMain::SavePlacement() {
  // Also when the window is maximised: the next start opens a normal window where this one would
  // return to.
  auto settings = ProgramSettings();
  // normalGeometry leaves out the frame, which matches the setGeometry call in LoadPlacement.
  WriteWindowPlacement(*settings, PlacementOf(normalGeometry()));
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Tested before anything else, so that a refused close leaves the other windows open and stores
  // nothing.
  if (TaskRunning()) {  // the task runs in this window's handlers
    RefuseWhileTaskRuns(kCloseRefusal);
    event->ignore();
    return;
  }
  // Every other window of the program goes first, the most recent first.
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (*it != this && (*it)->isVisible()) (*it)->close();
  // For a minimised window nothing is written, and the placement stored earlier stays.
  if (!isMinimized()) {
    // A failed save is shown to the user but does not stop the close.
    if (const auto error = TryStep([this] { SavePlacement(); })) ShowUnexpectedError(*error);
  }
  ReturnDatabasesToOneFile();
  event->accept();
}

void frmMain::UpdateClock() {
  // Made anew at each tick, so it takes the default locale of that moment.
  const QLocale locale;
  sbPanel[1]->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
  sbPanel[2]->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

// While a temporary message is up, the new text waits beneath it and appears when the message
// goes.
void frmMain::SetStatusText(const std::string& text) { sbPanel[0]->setText(QString::fromStdString(text)); }

// Over the status text, for a few seconds.
void frmMain::SayInStatusBar(const char* text) { statusBar()->showMessage(QString::fromUtf8(text), kSaidShownMs); }

// A beep alone goes unnoticed on a muted machine: the status bar says why nothing happened, over the
// task's own status text.
void frmMain::RefuseWhileTaskRuns(const char* text) {
  QApplication::beep();
  SayInStatusBar(text);
}

void frmMain::UpdateCommands() {
  // May be null, when no data source is shown; its type is then passed as 0.
  const auto& current = MainModule::CurrentDataSource;
  const EnabledCommands state = CommandStateOf({current != nullptr, current ? current->DataType : 0,
                                                Selection.HasRecords(), RecordClipboard.HasRecords()});
  SetActionEnabled(mnuFileRemove, state.removeFromList);
  SetActionEnabled(mnuEditCopy, state.copyRecords);
  SetActionEnabled(mnuEditPaste, state.pasteRecords);
  SetActionEnabled(mnuEditDelete, state.deleteRecords);
  // The submenu's own action is set too, so that the entry "Sort Records" greys out with its two
  // commands.
  SetActionEnabled(mnuEditSort->menuAction(), state.sortRecords);
  SetActionEnabled(mnuEditSortAscending, state.sortRecords);
  SetActionEnabled(mnuEditSortDescending, state.sortRecords);
  update();
}

void frmMain::ShowUnexpectedError(const CommandError& error) {
  ui::MessageBox(this, "An unexpected error occured: " + error.description, kProductName,
                 ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Runs the steps in order, all of them even when one fails, and shows one message at the end, for
// the last error. If steps 1 and 3 of five fail, then 2, 4 and 5 still run and the message tells
// of step 3. Later steps must therefore cope with what a failed one left undone. The steps have
// finished when this returns, so they may capture the caller's locals by reference.
void frmMain::RunCommand(std::initializer_list<std::function<void()>> steps) {
  if (TaskRunning()) {
    RefuseWhileTaskRuns("A task is running: wait until it has finished, then choose the command again.");
    return;
  }
  std::optional<CommandError> last;
  for (const auto& step : steps)
    if (auto error = TryStep(step)) last = std::move(error);
  if (last) ShowUnexpectedError(*last);
}

int frmMain::ClientWidthTwips() const { return Twips(clientArea->width()); }

// Lays out the client area for a splitter at x, in twips from its left edge. Calling it again with
// the handle's own position keeps the layout, which is how a resize uses it.
void frmMain::SizeControls(int x) {
  const int width = ClientWidthTwips();
  const int height = Twips(clientArea->height());
  // Leaves each side at least 1500 twips. The second test wins if the area is narrower than 3000:
  // at a width of 2800, x goes up to 1500 and then down to 1300.
  if (x < 1500) x = 1500;
  if (x > width - 1500) x = width - 1500;

  const int treeWidth = x;
  // At a width of 9000 and x = 2040 the grid starts at 2080 and is 6920 wide. The 40 twips between
  // are the part of the handle that stays uncovered.
  const int gridLeft = x + 40;
  const int gridWidth = std::max(width - gridLeft, 0);
  const int top = kTitleStripHeight;
  const int paneHeight = std::max(height - top, 0);

  picTitles->setGeometry(0, 0, clientArea->width(), Pixels(kTitleStripHeight));
  lblTitle[0]->setGeometry(ui::TwipsRect(0, 12, treeWidth, kTitleStripHeight - 24));
  lblTitle[1]->setGeometry(ui::TwipsRect(gridLeft + 20, 15, std::max(gridWidth - 40, 0), kTitleStripHeight - 24));
  tvDataSources->setGeometry(ui::TwipsRect(0, top, treeWidth, paneHeight));
  imgSplitter->setGeometry(ui::TwipsRect(x, top, kHandleWidth, paneHeight));
  RecordGrid->setGeometry(ui::TwipsRect(gridLeft, top, gridWidth, paneHeight));
  // Grid and text box share one place; which of them shows is a matter of visibility alone.
  DataSourceTextBox->setGeometry(RecordGrid->geometry());
  // The handle lies under the grid: only the gap between tree and grid takes the mouse.
  imgSplitter->lower();
}

void frmMain::BeginSplitterDrag() {
  const QRect handle = imgSplitter->geometry();
  // The bar is half as wide as the handle, about 75 twips of 150, and slightly shorter than the
  // panes.
  picSplitter->setGeometry(handle.left(), handle.top(), Pixels(Twips(handle.width()) / 2),
                           std::max(handle.height() - Pixels(20), 0));
  picSplitter->show();
  // SizeControls and later widgets may have changed the stacking, so the bar is brought to the top
  // at each drag.
  picSplitter->raise();
  SplitterMoving = true;
}

// Moves just the bar; the panes stay put until the button is released. The limits are wider than
// those of SizeControls, so a bar dropped at 500 gives a splitter at 1500.
void frmMain::MoveSplitterBar(int x) {
  const int width = ClientWidthTwips();
  x = x < 500 ? 500 : (x > width - 500 ? width - 500 : x);
  picSplitter->move(Pixels(x), picSplitter->y());
}

void frmMain::EndSplitterDrag() {
  // The bar's position is the result of the drag; SizeControls clamps it and moves the handle
  // there.
  SizeControls(Twips(picSplitter->x()));
  picSplitter->hide();
  SplitterMoving = false;
}

// Serves three watched widgets. Returning true swallows the event; whatever is not handled here
// goes to the base class, so the widget still gets it.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clientArea && event->type() == QEvent::Resize) {
    // Keeps the tree's width and lets the grid take the change. A clamp is lasting, because the
    // position is stored in the handle alone: squeezed from 2040 to 1500 in a narrow window, the
    // splitter stays at 1500 when the window widens.
    SizeControls(Twips(imgSplitter->x()));
  } else if (watched == imgSplitter) {
    // The cast holds for mouse events alone, so this is called just in the mouse cases below.
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (mouse()->button() == Qt::LeftButton) BeginSplitterDrag();
        return true;
      case QEvent::MouseMove:
        // The event's position counts from the handle, which stands still during the drag; adding
        // its x gives the position in the client area.
        if (SplitterMoving) MoveSplitterBar(Twips(imgSplitter->x() + qRound(mouse()->position().x())));
        return true;
      case QEvent::MouseButtonRelease:
        if (SplitterMoving && mouse()->button() == Qt::LeftButton) EndSplitterDrag();
        return true;
      default:
        break;
    }
  } else if (watched == tvDataSources->viewport()) {
    // The right button highlights nothing: its File menu acts on the node highlighted and shown.
    const auto type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if ((press || type == QEvent::MouseButtonRelease) && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      // The press is swallowed without effect and the release opens the menu, so the tree sees
      // neither and its current item stays.
      if (!press) RunCommand({[this] { PopupFileMenu(); }});
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmMain::FocusOtherPane() {
  QWidget* beside = RecordGrid->isVisible() ? static_cast<QWidget*>(RecordGrid) : DataSourceTextBox;
  // From the tree to the pane beside it; from anywhere else, to the tree.
  QWidget* target = tvDataSources->hasFocus() && beside->isVisible() ? beside : tvDataSources;
  target->setFocus(Qt::OtherFocusReason);
}

// popup returns at once, unlike exec, so the command that opened the menu has ended before the
// user picks an entry.
void frmMain::PopupFileMenu() { mnuFile->popup(QCursor::pos()); }

void frmMain::ShowAbout() {
  frmAbout about(this);
  // Blocks until the dialog closes, which is why it can live on the stack.
  about.exec();
}

void frmMain::tvDataSources_NodeClick(QTreeWidgetItem* item) {
  const std::string key = TreeViewHandler::NodeKey(item);
  // The node is shown already; this ends the repeated signals of one click and keeps a click on
  // the current node from loading it again.
  if (MainModule::CurrentDataSource && MainModule::CurrentDataSource->key == key) return;
  // A step of its own, so the commands are brought up to date even when showing the data source
  // fails.
  RunCommand({[&] { ShowDataSource(key); }, [this] { UpdateCommands(); }});
}

// Has no test for the current key, unlike a click: collapsing a node calls ShowDataSource even if
// that node is the current one.
void frmMain::tvDataSources_Collapse(QTreeWidgetItem* item) {
  const std::string key = TreeViewHandler::NodeKey(item);
  RunCommand({[&] { ShowDataSource(key); }, [this] { UpdateCommands(); }});
}

void frmMain::RefreshView() {
  // Outlives the single steps, which share it. It is read before the tree is filled again, as the
  // current item may not survive that, and stays empty if reading it fails.
  std::string key;
  RunCommand({[&] { key = TreeViewHandler::NodeKey(tvDataSources->currentItem()); },
              [this] { TreeViewHandler::FillTreeView(*tvDataSources, *MainModule::AllDataSources); },
              [&] { ShowDataSource(key); },
              [&] {
                // Puts the highlight back on the node shown. Its data source is current by then,
                // so the signal this raises normally ends at the key test in
                // tvDataSources_NodeClick.
                if (!key.empty()) TreeViewHandler::SelectTreeNode(*tvDataSources, key);
              },
              [this] { UpdateCommands(); }});
}

}  // namespace qor::dbm
