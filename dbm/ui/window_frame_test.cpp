// The main window's placement over repeated starts under a window manager that frames it, on a virtual
// X server (the test runs under xvfb-run with Qt's xcb platform). The frame's margins are known, and
// the program learns them only after its window is mapped, as under a real window manager. Also the
// progress window's place, and the answer to a window manager's request to close a window while a
// task runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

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

// The flags and the decorations of a window's Motif hints, as a window manager reads them.
std::optional<std::pair<std::uint32_t, std::uint32_t>> MotifDecorations(const QWidget& window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  std::optional<std::pair<std::uint32_t, std::uint32_t>> decorations;
  const char name[] = "_MOTIF_WM_HINTS";
  if (xcb_intern_atom_reply_t* atom =
          xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr)) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (xcb_get_property_reply_t* hints = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, atom->atom, XCB_ATOM_ANY, 0, 5), nullptr)) {
      const auto* fields = static_cast<const std::uint32_t*>(xcb_get_property_value(hints));
      if (hints->format == 32 && xcb_get_property_value_length(hints) >= 3 * 4) decorations = {{fields[0], fields[2]}};
      std::free(hints);
    }
    std::free(atom);
  }
  xcb_disconnect(connection);
  return decorations;
}

// The progress window of a long task stands centred over the main window, where it covers none of
// the main window's title bar and its buttons. Without Cancel it asks for no decorations, so that no
// window manager puts a button on it that it would not honour (openbox puts a close, a minimise and a
// maximise button on any title bar).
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
  ASSERT_TRUE(EventsUntil([&] { return shown->windowHandle() && shown->windowHandle()->isExposed(); })) << "not shown";
  constexpr std::uint32_t kDecorationsGiven = 1u << 1;
  const auto decorations = MotifDecorations(*shown);
  ASSERT_TRUE(decorations);
  EXPECT_TRUE(decorations->first & kDecorationsGiven);
  EXPECT_EQ(decorations->second, 0u);
  EXPECT_EQ(shown->frameGeometry(), shown->geometry());
  const QPoint offCentre = shown->frameGeometry().center() - window.frameGeometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << " " << offCentre.y();
  EXPECT_GT(shown->frameGeometry().top(), window.geometry().top());
  progress->StopTask();
}

// Sends the window manager's request to close the window (WM_DELETE_WINDOW), as its title bar's close
// button and Alt+F4 do.
void RequestClose(const QWidget& window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const auto atom = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return found;
  };
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = static_cast<xcb_window_t>(window.winId());
  request.type = atom("WM_PROTOCOLS");
  request.data.data32[0] = atom("WM_DELETE_WINDOW");
  request.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, request.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&request));
  // Answered once the server has taken the request: a connection closed before may lose it.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  xcb_disconnect(connection);
}

// While a task runs (here the grid's fill, which shows its progress window over the main window and
// blocks it), a request to close the main window or the progress window is answered in the status
// bar and both windows stay; once the task has ended the same request closes the main window.
TEST_F(WindowFrameTest, ARequestToCloseAWindowWhileATaskRunsIsAnsweredInTheStatusBarAndTheWindowsStay) {
  const QString refusal = QStringLiteral("A task is running: wait until it has finished, then close the window.");
  frmMain window;
  window.show();
  ASSERT_TRUE(EventsUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
  bool ran = false;
  QTimer::singleShot(0, &window, [&] {
    QWidget* progress = QApplication::activeModalWidget();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(window.TaskRunning());
    ran = true;
    for (const QWidget* closed : {static_cast<QWidget*>(&window), progress}) {
      SCOPED_TRACE(closed->objectName().toStdString());
      window.statusBar()->clearMessage();
      RequestClose(*closed);
      EXPECT_TRUE(EventsUntil([&] { return window.statusBar()->currentMessage() == refusal; }));
      EXPECT_TRUE(window.isVisible());
      EXPECT_TRUE(progress->isVisible());
    }
  });
  window.ShowRecordSetData();  // without a record set: the task's steps at once
  EXPECT_TRUE(ran);
  RequestClose(window);
  EXPECT_TRUE(EventsUntil([&] { return !window.isVisible(); }));
}

}  // namespace
}  // namespace qor::dbm
