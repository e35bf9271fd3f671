// The main window's placement over repeated starts under a window manager that frames it, on a virtual
// X server (the test runs under xvfb-run with Qt's xcb platform). The frame's margins are known, and
// the program learns them only after its window is mapped, as under a real window manager.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <optional>

#include "automation/create_object.h"
#include "program_settings.h"
#include "taskmeter/taskgauge.h"
#include "testing/framing_window_manager.h"
#include "testing/ui_test_fixture.h"
#include "window_placement.h"

namespace qor::dbm {
namespace {

constexpr testing::FrameMargins kMargins{4, 25, 3, 2};

// Lets events through until the condition holds, for at most 10 seconds.
bool EventsUntil(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > 10000) return false;
    QApplication::processEvents();
    QThread::msleep(10);
  }
  for (int i = 0; i < 10; ++i) {  // and what the window manager still sends
    QApplication::processEvents();
    QThread::msleep(10);
  }
  return true;
}

class WindowFrameTest : public testing::UiTest {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
  }
};

TEST_F(WindowFrameTest, TheStoredPlacementStaysTheSameOverRepeatedStarts) {
  const testing::FramingWindowManager manager(kMargins);
  std::optional<WindowPlacement> first;
  for (int start = 1; start <= 4; ++start) {
    SCOPED_TRACE(start);
    frmMain window;
    window.show();
    ASSERT_TRUE(EventsUntil([&] { return window.frameGeometry() != window.geometry(); })) << "no frame";
    const QRect frame = window.frameGeometry(), inner = window.geometry();
    EXPECT_EQ(inner.left() - frame.left(), kMargins.left);
    EXPECT_EQ(inner.top() - frame.top(), kMargins.top);
    EXPECT_EQ(frame.right() - inner.right(), kMargins.right);
    EXPECT_EQ(frame.bottom() - inner.bottom(), kMargins.bottom);
    window.close();
    const WindowPlacement stored = ReadWindowPlacement(*ProgramSettings());
    if (!first) first = stored;
    EXPECT_EQ(stored, *first) << "left " << stored.left << " top " << stored.top << " width " << stored.width
                              << " height " << stored.height;
  }
}

// The progress window of a long task stands centred over the main window, where it covers none of
// the main window's title bar and its buttons.
TEST_F(WindowFrameTest, TheProgressWindowStandsCentredOverTheMainWindowBelowItsTitleBar) {
  const testing::FramingWindowManager manager(kMargins);
  frmMain window;
  window.show();
  ASSERT_TRUE(EventsUntil([&] { return window.frameGeometry() != window.geometry(); })) << "no frame";
  const auto progress = automation::CreateObject<tgxProject::TaskGauge>(tgxProject::kTaskGaugeClassId);
  progress->SetWindowStyle(tgxProject::tgxWindowStyle::WindowNoCancelButton);
  progress->StartTask();
  QWidget* shown = QApplication::activeModalWidget();
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(EventsUntil([&] { return shown->frameGeometry() != shown->geometry(); })) << "no frame";
  const QPoint offCentre = shown->frameGeometry().center() - window.frameGeometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << " " << offCentre.y();
  EXPECT_GT(shown->frameGeometry().top(), window.geometry().top());
  progress->StopTask();
}

}  // namespace
}  // namespace qor::dbm
