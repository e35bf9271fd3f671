/*
 * Tests the placement twice over: first the functions by themselves, with settings values and
 * rectangles written by hand, then through real main windows that are shown, placed and closed.
 * The window tests compare what closing stored with PlacementOf of the geometry the window had,
 * and open further windows to see that they come up there. Expected positions are worked out from
 * the primary screen's available area, so they hold whatever its size.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <clocale>

#include "program_settings.h"
#include "ui/twips.h"
#include "testing/ui_test_fixture.h"
#include "window_placement.h"

namespace qor::dbm {
namespace {

// Members are built from the top down and destroyed in reverse, so the settings are opened after
// folder_ exists and closed before it goes.
class WindowPlacementTest : public ::testing::Test {
protected:
  QSettings& Settings() { return *settings_; }

  QApplication& application_ = ui::TestApplication();
  testing::ScopedSettingsFolder folder_;
  std::unique_ptr<QSettings> settings_ = ProgramSettings();
};

TEST_F(WindowPlacementTest, MissingKeysGiveTheDefaults) {
  EXPECT_EQ(ReadWindowPlacement(Settings()), (WindowPlacement{1000, 1000, 6500, 6500}));
}

// Rounding is to the nearest twip: 1234.4 is stored as 1234 and 7500.6 as 7501, so the values read
// back are the rounded ones.
TEST_F(WindowPlacementTest, ValuesRoundTripAsLocaleFreeIntegers) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string that the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // On a machine without this locale the call returns null and changes nothing; the test still
  // runs, and the failure message tells which case it was.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;  // where the machine has it
  WriteWindowPlacement(Settings(), {1234.4, -150, 9000, 7500.6});
  // Put back before the first expectation, so that a failure cannot leave the comma locale to
  // later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  Settings().sync();
  EXPECT_EQ(Settings().value("Settings/MainLeft").toString(), QStringLiteral("1234")) << "comma locale: " << comma;
  EXPECT_EQ(Settings().value("Settings/MainTop").toString(), QStringLiteral("-150"));
  EXPECT_EQ(Settings().value("Settings/MainHeight").toString(), QStringLiteral("7501"));
  EXPECT_EQ(ReadWindowPlacement(Settings()), (WindowPlacement{1234, -150, 9000, 7501}));
}

// The texts fail in different ways: "12,5" is not read as 12 or 12.5, "1e400" is beyond a double,
// and "1e30" is a fine double but over the largest twips. "750.5" comes back unrounded, since only
// writing rounds.
TEST_F(WindowPlacementTest, GarbageGivesThatKeysDefault) {
  const struct {
    const char* text;
    double width;
  } values[] = {{"abc", 6500},  {"", 6500},     {"12,5", 6500},   {"1e400", 6500}, {"nan", 6500},
                {"inf", 6500},  {"1e30", 6500}, {"750.5", 750.5}, {" 750 ", 750}};
  for (const auto& value : values) {
    Settings().setValue("Settings/MainWidth", QString::fromLatin1(value.text));
    // Differs from the default of 1000, so the check on left shows that a bad width does not make
    // the other keys fall back too.
    Settings().setValue("Settings/MainLeft", 2000);
    const WindowPlacement placement = ReadWindowPlacement(Settings());
    EXPECT_EQ(placement.width, value.width) << value.text;
    EXPECT_EQ(placement.left, 2000) << value.text;
  }
}

TEST_F(WindowPlacementTest, APlacementIsFittedIntoTheScreen) {
  const QRect screen(0, 0, 800, 600);
  // Pixels are 15 twips.
  EXPECT_EQ(FitToScreen({1500, 1500, 6000, 4500}, screen), QRect(100, 100, 400, 300));
  // Off the right and bottom edges: moved in.
  EXPECT_EQ(FitToScreen({15000, 12000, 6000, 4500}, screen), QRect(400, 300, 400, 300));
  // Far off to the top left, and larger than the screen: the whole screen.
  EXPECT_EQ(FitToScreen({-90000, -90000, 90000, 90000}, screen), QRect(0, 0, 800, 600));
  // A screen that does not start at 0.
  EXPECT_EQ(FitToScreen({0, 0, 1500, 1500}, QRect(1920, 40, 1280, 984)), QRect(1920, 40, 100, 100));
}

class MainWindowPlacementTest : public testing::UiTest {
protected:
  QRect Available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(MainWindowPlacementTest, TheFirstStartOpensAtTheDefaults) {
  frmMain window;
  window.show();
  EXPECT_EQ(window.geometry(), FitToScreen(WindowPlacement{}, Available()));
  window.close();
}

// The placement is the window's geometry without its frame: what one start stores, the next gets.
TEST_F(MainWindowPlacementTest, ClosingStoresThePlacementAndTheNextStartUsesIt) {
  QRect placed;
  {
    frmMain window;
    window.show();
    window.setGeometry(QRect(Available().topLeft() + QPoint(30, 20), QSize(500, 400)));
    // Read back from the window, which may adjust the rectangle it was asked for.
    placed = window.geometry();
    window.close();
  }
  EXPECT_EQ(ReadWindowPlacement(*ProgramSettings()), PlacementOf(placed));
  // Several starts, because an error of a few pixels between storing and restoring would add up
  // from one to the next.
  for (int start = 0; start < 3; ++start) {
    frmMain next;
    next.show();
    EXPECT_EQ(next.geometry(), placed) << start;
    next.close();
    EXPECT_EQ(ReadWindowPlacement(*ProgramSettings()), PlacementOf(placed)) << start;
  }
}

TEST_F(MainWindowPlacementTest, AMaximisedWindowStoresItsNormalPlaceAndAMinimisedOneNothing) {
  QRect placed;
  {
    frmMain window;
    window.show();
    window.setGeometry(QRect(Available().topLeft() + QPoint(40, 30), QSize(450, 350)));
    placed = window.geometry();
    window.showMaximized();
    QApplication::processEvents();
    // If maximising had not changed the geometry, the comparison after closing could not tell the
    // normal place from the maximised one.
    ASSERT_NE(window.geometry(), placed);
    window.close();
  }
  const WindowPlacement normal = ReadWindowPlacement(*ProgramSettings());
  EXPECT_EQ(normal, PlacementOf(placed));
  {
    frmMain window;  // opens as a normal window with those bounds
    window.show();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.geometry(), placed);
    window.close();
  }
  {
    frmMain window;
    window.show();
    window.showMinimized();
    QApplication::processEvents();
    // A rectangle unlike the 450 by 350 stored before: had closing while minimised written
    // anything from it, the last expectation would fail.
    window.setGeometry(QRect(Available().topLeft(), QSize(300, 300)));
    window.close();
  }
  EXPECT_EQ(ReadWindowPlacement(*ProgramSettings()), normal);
}

// Each key goes wrong in its own way. "1.000,5" and "x" are no numbers and give the defaults 1000
// and 6500; 9e6 is under the limit of 1e7, so it is accepted and has to be pulled up from far
// below the screen; 450 is a valid width that the window itself widens to 3000 twips.
TEST_F(MainWindowPlacementTest, GarbageOffScreenAndTooNarrowPlacementsGiveAUsableWindow) {
  auto settings = ProgramSettings();
  settings->setValue("Settings/MainLeft", "1.000,5");
  settings->setValue("Settings/MainTop", 9e6);
  settings->setValue("Settings/MainWidth", 450);  // below the least width
  settings->setValue("Settings/MainHeight", "x");
  settings->sync();
  frmMain window;
  window.show();
  const QRect placed = window.geometry();
  EXPECT_TRUE(Available().contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  EXPECT_EQ(placed.left(), std::max(Available().left(), ui::TwipsToPixels(1000)));
  EXPECT_EQ(window.width(), ui::TwipsToPixels(3000));
  EXPECT_EQ(placed.height(), std::min(Available().height(), ui::TwipsToPixels(6500)));
  window.close();
}

}  // namespace
}  // namespace qor::dbm
