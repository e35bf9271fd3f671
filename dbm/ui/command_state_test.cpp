/*
 * Checks the enabling rules twice: first the pure function against a table written out here, then
 * the real window, whose menu actions and toolbar buttons are compared with that function's
 * result. The window table test sets the current node and the record counts, and calls
 * UpdateCommands before it reads anything back. The last two tests check that the buttons use the
 * menus' own actions and that their images change visibly when disabled.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QToolButton>

#include <cmath>

#include "command_state.h"
#include "data_source.h"
#include "testing/ui_test_fixture.h"

namespace qor::dbm {
namespace {

using namespace DataSourceType;

// The fourteen constants of DataSourceType: 2 to 11 and 16 to 19. A kind added there has to be
// added here as well, or the table tests pass it over.
const std::int32_t kAllKinds[] = {Qor201Database, Qor300Database, IgdbDatabase,   Optics5UserDatabase,
                                  Qor201Panes,    Qor201Frames,   Qor300Panes,    Qor300Frames,
                                  Optics5Panes,   TextFileFolder, Qor201Shadings, Qor300Shadings,
                                  PaneTextFile,   ShadingTextFile};

// Spells the sortable kinds out as numbers instead of calling HasGridRows, so the expectation does
// not depend on the code under test: 11 is sortable, 18 is not.
bool Sortable(std::int32_t kind) {
  for (std::int32_t sortable : {6, 7, 8, 9, 10, 11, 16, 17})
    if (kind == sortable) return true;
  return false;
}

// Every current node (none, or each kind) with every selection and clipboard state.
TEST(CommandStateTest, TheTableOfNodeSelectionAndClipboard) {
  for (bool selection : {false, true}) {
    for (bool clipboard : {false, true}) {
      // Kind 0 is no DataSourceType value; without a node the kind has no effect.
      const EnabledCommands none = CommandStateOf({false, 0, selection, clipboard});
      // The members are in the order remove, copy, paste, delete, sort, so the selection fills the
      // second and fourth places and the clipboard the third. The parentheses keep the commas of
      // the braced list from splitting the macro's arguments.
      EXPECT_EQ(none, (EnabledCommands{false, selection, clipboard, selection, false}));
      for (std::int32_t kind : kAllKinds) {
        const EnabledCommands state = CommandStateOf({true, kind, selection, clipboard});
        EXPECT_EQ(state, (EnabledCommands{true, selection, clipboard, selection, Sortable(kind)}))
            << "kind " << kind << " selection " << selection << " clipboard " << clipboard;
      }
    }
  }
}

class CommandStateWindowTest : public testing::MainWindowTest {
protected:
  bool Enabled(const char* action) const { return Find<QAction>(action)->isEnabled(); }
  // Buttons are found by their own key, such as "Sort Ascending", so a button's state is read
  // separately from the action's.
  bool ButtonEnabled(const char* key) const { return Find<QToolButton>(key)->isEnabled(); }
};

// The body changes nothing first, so it reads the state in which the fixture hands over the
// window.
TEST_F(CommandStateWindowTest, AfterLoadOnlyOpenCloseViewAndHelpAreEnabled) {
  for (const char* name : {"mnuFileRemove", "mnuEditCopy", "mnuEditPaste", "mnuEditDelete", "mnuEditSort",
                           "mnuEditSortAscending", "mnuEditSortDescending"})
    EXPECT_FALSE(Enabled(name)) << name;
  for (const char* name : {"mnuFileOpen", "mnuFileOpenQORDatabase", "mnuFileOpenTextFiles", "mnuFileOpenIGDB",
                           "mnuFileOpenO5UserDatabase", "mnuFileClose", "mnuViewRefresh", "mnuHelpContents",
                           "mnuHelpAbout"})
    EXPECT_TRUE(Enabled(name)) << name;
  EXPECT_TRUE(ButtonEnabled("Open"));
  for (const char* key : {"Copy", "Paste", "Delete", "Sort Ascending", "Sort Descending"})
    EXPECT_FALSE(ButtonEnabled(key)) << key;
}

// The menus and the toolbar follow the table, for a node of each kind with and without records.
TEST_F(CommandStateWindowTest, MenusAndToolbarFollowTheTable) {
  for (std::int32_t kind : kAllKinds) {
    for (bool selection : {false, true}) {
      for (bool clipboard : {false, true}) {
        // Each combination gets a new node: 14 kinds times 4 states make 56. The loop removes none
        // of them; the node under test is the one that CurrentDataSource holds.
        MainModule::CurrentDataSource = MainModule::AllDataSources->AddDataSource(kind, "node", nullptr, "", "");
        // The flags tell only zero from non-zero, so 2 and 1 stand for any filled state.
        window_->Selection.SetRecordsCount(selection ? 2 : 0);
        window_->RecordClipboard.SetRecordsCount(clipboard ? 1 : 0);
        window_->UpdateCommands();
        // The function has been checked against its own table in the first test, so a mismatch
        // here points to the wiring between the flags and the widgets.
        const EnabledCommands expected = CommandStateOf({true, kind, selection, clipboard});
        const std::string at = "kind " + std::to_string(kind) + " selection " + std::to_string(selection) +
                               " clipboard " + std::to_string(clipboard);
        EXPECT_EQ(Enabled("mnuFileRemove"), expected.removeFromList) << at;
        EXPECT_EQ(Enabled("mnuEditCopy"), expected.copyRecords) << at;
        EXPECT_EQ(ButtonEnabled("Copy"), expected.copyRecords) << at;
        EXPECT_EQ(Enabled("mnuEditPaste"), expected.pasteRecords) << at;
        EXPECT_EQ(ButtonEnabled("Paste"), expected.pasteRecords) << at;
        EXPECT_EQ(Enabled("mnuEditDelete"), expected.deleteRecords) << at;
        EXPECT_EQ(ButtonEnabled("Delete"), expected.deleteRecords) << at;
        EXPECT_EQ(Enabled("mnuEditSort"), expected.sortRecords) << at;
        // One flag drives the Sort menu and the buttons of both directions.
        EXPECT_EQ(ButtonEnabled("Sort Ascending"), expected.sortRecords) << at;
        EXPECT_EQ(ButtonEnabled("Sort Descending"), expected.sortRecords) << at;
        EXPECT_TRUE(ButtonEnabled("Open")) << at;
      }
    }
  }
  // A filled clipboard keeps Paste enabled with no current node.
  MainModule::CurrentDataSource.reset();
  // The last round of the loop left one record in the clipboard, and that count still stands; only
  // the node and the selection are emptied.
  window_->Selection.SetRecordsCount(0);
  window_->UpdateCommands();
  EXPECT_TRUE(Enabled("mnuEditPaste"));
  EXPECT_FALSE(Enabled("mnuFileRemove"));
  EXPECT_FALSE(Enabled("mnuEditSort"));
}

// Each toolbar button is its command's action, so a click runs the command and a disabled command
// cannot be clicked.
TEST_F(CommandStateWindowTest, ToolbarButtonsShareTheMenusActions) {
  const struct {
    // Serves as the button's lookup name and as its expected tooltip.
    const char* key;
    const char* action;
  } buttons[] = {{"Copy", "mnuEditCopy"},
                 {"Paste", "mnuEditPaste"},
                 {"Delete", "mnuEditDelete"},
                 {"Sort Ascending", "mnuEditSortAscending"},
                 {"Sort Descending", "mnuEditSortDescending"}};
  for (const auto& button : buttons) {
    auto* toolButton = Find<QToolButton>(button.key);
    // Compares pointers: a second action with the same text would fail.
    EXPECT_EQ(toolButton->defaultAction(), Find<QAction>(button.action)) << button.key;
    EXPECT_EQ(toolButton->toolTip(), QString::fromLatin1(button.key));
    EXPECT_FALSE(toolButton->icon().isNull()) << button.key;
  }
  auto* open = Find<QToolButton>("Open");
  EXPECT_EQ(open->toolTip(), QStringLiteral("Open"));
  // Open stands for several commands, so its action carries the menu of them; InstantPopup shows
  // that menu on the press instead of triggering the action.
  EXPECT_EQ(open->defaultAction()->menu(), Find<QMenu>("mnuFileOpen"));
  EXPECT_EQ(open->popupMode(), QToolButton::InstantPopup);
}

// How far the disabled look of a toolbar image lies from its enabled look: the mean difference of
// the colour channels over the image's pixels, 0 to 255.
double DisabledLookDistance(const QIcon& icon) {
  // Both looks are fetched at the same size, because the loop below uses one pair of coordinates
  // for both images.
  const QImage normal = icon.pixmap(24, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage disabled = icon.pixmap(24, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
  double sum = 0;
  int pixels = 0;
  for (int y = 0; y < normal.height(); ++y)
    for (int x = 0; x < normal.width(); ++x) {
      const QColor a = normal.pixelColor(x, y), b = disabled.pixelColor(x, y);
      // Pixels that are fully transparent in the normal look are left out, as they would pull the
      // mean down for an image with much empty space.
      if (a.alpha() == 0) continue;
      // A pixel going from (0, 0, 200) to (90, 90, 140) adds (90 + 90 + 60) / 3 = 80.
      sum += (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())) / 3.0;
      ++pixels;
    }
  // An image without a visible pixel gives 0, which avoids a division by zero and fails the
  // caller's threshold.
  return pixels ? sum / pixels : 0;
}

// A button whose image looks the same enabled and disabled seems to stay grey while its command is
// enabled: every image looks clearly different when it is disabled.
TEST_F(CommandStateWindowTest, EachButtonLooksDisabledOnlyWhenItIs) {
  // The threshold of 35 is about 14 percent of the 255 that a channel can differ by.
  for (const char* key : {"Open", "Copy", "Paste", "Delete", "Sort Ascending", "Sort Descending"})
    EXPECT_GE(DisabledLookDistance(Find<QToolButton>(key)->icon()), 35.0) << key;
}

}  // namespace
}  // namespace qor::dbm
