#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "automation/create_object.h"
#include "automation/expect_error.h"
#include "automation/scoped_test_registry.h"
#include "taskmeter/taskgauge.h"
#include "ui/qt_test_application.h"

namespace qor::tgxProject {
namespace {

using automation::ExpectedError;
using automation::Raises;

const ExpectedError kNotStarted{0x800403E9, "Task has not been started or has been stopped.", "TaskGauge"};
const ExpectedError kInProgress{0x800403EA, "Property or method not available when task is in progress.",
                                "TaskGauge"};
const ExpectedError kOverflow{6, "Overflow", "TaskGauge"};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The open progress windows of the process (at most one in these tests).
std::vector<QWidget*> ProgressWindows() {
  std::vector<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "frmProgress") windows.push_back(widget);
  }
  return windows;
}

QWidget* ProgressWindow() {
  const std::vector<QWidget*> windows = ProgressWindows();
  return windows.size() == 1 ? windows.front() : nullptr;
}

std::string Shown(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// Records the events as text, with whether the progress window was open and visible at that moment;
// handlers can be added to act on an event.
class EventLog : public TaskGaugeEvents {
public:
  void StatusTextChanged(std::string& NewStatus) override {
    Note("StatusTextChanged(" + NewStatus + ")");
    if (onStatus) onStatus(NewStatus);
  }
  void PercentageChanged(float& newPercentage) override {
    Note("PercentageChanged(" + Shown(newPercentage) + ")");
    if (onPercentage) onPercentage(newPercentage);
  }
  void CancelButtonClick() override { Note("CancelButtonClick"); }

  // The events since the last call, without or with the state of the window.
  std::vector<std::string> Take() {
    eventsWithWindow_.clear();
    return std::exchange(events_, {});
  }
  std::vector<std::string> TakeWithWindow() {
    events_.clear();
    return std::exchange(eventsWithWindow_, {});
  }

  std::function<void(std::string&)> onStatus;
  std::function<void(float&)> onPercentage;

private:
  void Note(const std::string& event) {
    events_.push_back(event);
    QWidget* window = ProgressWindow();
    eventsWithWindow_.push_back(event + (window ? (window->isVisible() ? " shown" : " hidden") : " closed"));
  }

  std::vector<std::string> events_;
  std::vector<std::string> eventsWithWindow_;
};

using Events = std::vector<std::string>;

class TaskGaugeTest : public ::testing::Test {
protected:
  void SetUp() override { gauge_->Advise(events_); }

  // Whether a task runs, seen from outside: only then is the window style refused.
  bool Running() {
    try {
      gauge_->SetWindowStyle(gauge_->WindowStyle());
      return false;
    } catch (const automation::AutomationError& error) {
      return error.Number() == kInProgress.number;
    }
  }

  void StartWith(tgxWindowStyle style) {
    gauge_->SetWindowStyle(style);
    gauge_->StartTask();
    events_->Take();
  }

  template <class Control>
  Control* Find(const char* name) {
    QWidget* window = ProgressWindow();
    return window ? window->findChild<Control*>(name) : nullptr;
  }

  // Presses Cancel when the thread next processes its window events.
  void ClickCancelLater(int clicks = 1) {
    QTimer::singleShot(0, [this, clicks] {
      for (int i = 0; i < clicks; ++i) Find<QPushButton>("cmdCancel")->click();
    });
  }

  QApplication& application_ = ui::TestApplication();
  automation::ScopedTestRegistry registry_{{TASKMETER_LIBRARY}};
  std::shared_ptr<TaskGauge> gauge_ = automation::CreateObject<TaskGauge>(kTaskGaugeClassId);
  std::shared_ptr<EventLog> events_ = std::make_shared<EventLog>();
};

TEST_F(TaskGaugeTest, NewGaugeIsIdleWithItsFirstValues) {
  EXPECT_FALSE(Running());
  EXPECT_EQ(gauge_->StatusText(), "");
  EXPECT_EQ(gauge_->Percentage(), 0);
  EXPECT_EQ(gauge_->WindowStyle(), tgxWindowStyle::NoWindow);
  EXPECT_EQ(gauge_->WindowCaption(), "");
  EXPECT_EQ(gauge_->WindowLeft(), 0);
  EXPECT_EQ(gauge_->WindowTop(), 0);
  EXPECT_TRUE(ProgressWindows().empty());
}

// Every operation, once while idle and once while a task runs: the error it raises (none), whether a
// task runs afterwards, and that a refused operation changes nothing and raises no event.
TEST_F(TaskGaugeTest, StateTable) {
  struct Operation {
    const char* name;
    std::function<void(TaskGauge&)> run;
    std::optional<ExpectedError> idleError;
    bool runningAfterIdle;
    std::optional<ExpectedError> runningError;
    bool runningAfterRunning;
  };
  const Operation operations[] = {
      {"StartTask", [](TaskGauge& g) { g.StartTask(); }, {}, true, {}, true},
      {"StopTask", [](TaskGauge& g) { g.StopTask(); }, kNotStarted, false, {}, false},
      {"StatusText", [](TaskGauge& g) { g.SetStatusText("Reading"); }, kNotStarted, false, {}, true},
      {"Percentage", [](TaskGauge& g) { g.SetPercentage(40); }, kNotStarted, false, {}, true},
      {"WindowStyle", [](TaskGauge& g) { g.SetWindowStyle(tgxWindowStyle::WindowWithCancelButton); }, {}, false,
       kInProgress, true},
      {"WindowCaption", [](TaskGauge& g) { g.SetWindowCaption("Status"); }, {}, false, {}, true},
      {"WindowLeft", [](TaskGauge& g) { g.SetWindowLeft(300); }, {}, false, {}, true},
      {"WindowTop", [](TaskGauge& g) { g.SetWindowTop(450); }, {}, false, {}, true},
  };
  struct Values {
    std::string status, caption;
    float percentage, left, top;
    tgxWindowStyle style;
    bool operator==(const Values&) const = default;
  };
  const auto values = [](const TaskGauge& g) {
    return Values{g.StatusText(), g.WindowCaption(), g.Percentage(), g.WindowLeft(), g.WindowTop(),
                  g.WindowStyle()};
  };
  for (const Operation& operation : operations) {
    for (const bool startRunning : {false, true}) {
      SCOPED_TRACE(std::string(operation.name) + (startRunning ? " while running" : " while idle"));
      gauge_ = automation::CreateObject<TaskGauge>(kTaskGaugeClassId);
      gauge_->Advise(events_);
      if (startRunning) {
        gauge_->StartTask();
        gauge_->SetStatusText("Copying");
        gauge_->SetPercentage(25);
      }
      events_->Take();
      const Values before = values(*gauge_);
      const std::optional<ExpectedError>& error = startRunning ? operation.runningError : operation.idleError;
      if (error) {
        EXPECT_TRUE(Raises([&] { operation.run(*gauge_); }, *error));
        EXPECT_TRUE(values(*gauge_) == before);
        EXPECT_EQ(events_->Take(), Events{});
      } else {
        operation.run(*gauge_);
      }
      EXPECT_EQ(Running(), startRunning ? operation.runningAfterRunning : operation.runningAfterIdle);
    }
  }
}

TEST_F(TaskGaugeTest, WritesStoreTheValueAndRaiseTheirEvent) {
  StartWith(tgxWindowStyle::NoWindow);
  gauge_->SetStatusText("Opening database...");
  gauge_->SetPercentage(12.5f);
  EXPECT_EQ(gauge_->StatusText(), "Opening database...");
  EXPECT_EQ(gauge_->Percentage(), 12.5f);
  EXPECT_EQ(events_->Take(), (Events{"StatusTextChanged(Opening database...)", "PercentageChanged(12.5)"}));
  // A handler that assigns to the parameter changes the stored value.
  events_->onStatus = [](std::string& text) { text += " (changed)"; };
  events_->onPercentage = [](float& value) { value = 42; };
  gauge_->SetStatusText("Ready");
  gauge_->SetPercentage(99);
  EXPECT_EQ(gauge_->StatusText(), "Ready (changed)");
  EXPECT_EQ(gauge_->Percentage(), 42);
}

TEST_F(TaskGaugeTest, StartAndStopResetTheTextAndPercentageWithTheirEventsWhileTheWindowIsOpen) {
  gauge_->SetWindowStyle(tgxWindowStyle::WindowNoCancelButton);
  gauge_->StartTask();
  EXPECT_EQ(events_->TakeWithWindow(), (Events{"StatusTextChanged() shown", "PercentageChanged(0) shown"}));
  gauge_->SetStatusText("Deleting");
  gauge_->SetPercentage(60);
  events_->Take();

  gauge_->StopTask();
  EXPECT_EQ(events_->TakeWithWindow(), (Events{"StatusTextChanged() shown", "PercentageChanged(0) shown"}));
  EXPECT_TRUE(ProgressWindows().empty());
  EXPECT_EQ(gauge_->StatusText(), "");
  EXPECT_EQ(gauge_->Percentage(), 0);
  EXPECT_FALSE(Running());

  // A second start begins afresh, a second stop is refused.
  gauge_->StartTask();
  gauge_->SetPercentage(30);
  gauge_->StartTask();
  EXPECT_EQ(gauge_->Percentage(), 0);
  gauge_->StopTask();
  EXPECT_TRUE(Raises([&] { gauge_->StopTask(); }, kNotStarted));
}

TEST_F(TaskGaugeTest, TheBarShowsThePercentageClampedAndTheTextBoxTheStatus) {
  StartWith(tgxWindowStyle::WindowNoCancelButton);
  const struct {
    float percentage;
    int bar;
  } cases[] = {{50, 50},   {0, 0},          {100, 100}, {33.7f, 33}, {99.9f, 99},         {150, 100},
               {-5, 0},    {kInfinity, 100}, {-kInfinity, 0},        {kNaN, 0}, {1e30f, 100}, {-0.5f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percentage);
    gauge_->SetPercentage(c.percentage);
    EXPECT_EQ(Find<QProgressBar>("PercentageProgress")->value(), c.bar);
    // Stored and announced as written.
    const Events expected{"PercentageChanged(" + Shown(c.percentage) + ")"};
    EXPECT_EQ(events_->Take(), expected);
    if (std::isnan(c.percentage)) {
      EXPECT_TRUE(std::isnan(gauge_->Percentage()));
    } else {
      EXPECT_EQ(gauge_->Percentage(), c.percentage);
    }
  }
  gauge_->SetStatusText("Reading database...");
  EXPECT_EQ(Find<QLineEdit>("txtProgress")->text(), "Reading database...");
  // What a handler assigns is shown at the next update.
  events_->onPercentage = [](float& value) { value = 75; };
  gauge_->SetPercentage(10);
  EXPECT_EQ(Find<QProgressBar>("PercentageProgress")->value(), 10);
  events_->onPercentage = nullptr;
  gauge_->SetStatusText("next");
  EXPECT_EQ(Find<QProgressBar>("PercentageProgress")->value(), 75);
}

TEST_F(TaskGaugeTest, WindowIsAFixedToolWindowOfTheStyle) {
  gauge_->SetWindowCaption("Pasting records...");
  StartWith(tgxWindowStyle::WindowNoCancelButton);
  QWidget* window = ProgressWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowType(), Qt::Tool);
  EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);  // the caller's windows wait for the task
  EXPECT_EQ(QApplication::activeModalWidget(), window);
  EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window->windowTitle(), "Pasting records...");
  // 6000 by 1500 twips, fixed.
  EXPECT_EQ(window->size(), QSize(400, 100));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(Find<QProgressBar>("PercentageProgress")->geometry(), QRect(8, 8, 385, 25));
  EXPECT_EQ(Find<QProgressBar>("PercentageProgress")->maximum(), 100);
  EXPECT_EQ(Find<QLineEdit>("txtProgress")->geometry(), QRect(8, 40, 385, 25));
  EXPECT_FALSE(Find<QLineEdit>("txtProgress")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("cmdCancel")->isVisible());
  gauge_->StopTask();

  StartWith(tgxWindowStyle::WindowWithCancelButton);
  window = ProgressWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->size(), QSize(400, 140));  // 6000 by 2100 twips
  QPushButton* cancel = Find<QPushButton>("cmdCancel");
  EXPECT_TRUE(cancel->isVisible());
  EXPECT_EQ(cancel->text(), "Cancel");
  EXPECT_EQ(cancel->geometry(), QRect(328, 80, 65, 25));
  EXPECT_EQ(cancel->cursor().shape(), Qt::ArrowCursor);

  // Position and caption apply at once, in twips at 15 to a pixel.
  gauge_->SetWindowLeft(1500);
  gauge_->SetWindowTop(3000);
  gauge_->SetWindowCaption("Deleting records...");
  EXPECT_EQ(window->pos(), QPoint(100, 200));
  EXPECT_EQ(window->windowTitle(), "Deleting records...");
  EXPECT_EQ(gauge_->WindowLeft(), 1500);
  EXPECT_EQ(gauge_->WindowTop(), 3000);
}

// The window the task is started from: the active one, else the one main window on show. The
// progress window stands centred over it, within the screen.
TEST_F(TaskGaugeTest, ANewWindowStandsCentredOverTheCallersWindowAndInFrontOfIt) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* name;
    QRect caller;
    bool active;
    bool centred;  // else only within the screen, since the centre would put it beyond
  } cases[] = {
      {"active", QRect(100, 100, 500, 300), true, true},
      {"the main window alone", QRect(50, 80, 600, 400), false, true},
      {"partly beyond the screen's corner", QRect(screen.right() - 150, screen.bottom() - 50, 300, 200), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget caller;
    caller.setGeometry(c.caller);
    caller.show();
    if (c.active) QApplication::setActiveWindow(&caller);
    ASSERT_EQ(QApplication::activeWindow() == &caller, c.active);
    StartWith(tgxWindowStyle::WindowNoCancelButton);
    QWidget* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    const QPoint offCentre = window->frameGeometry().center() - caller.frameGeometry().center();
    if (c.centred) {
      EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << " " << offCentre.y();
    }
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    EXPECT_TRUE(window->frameGeometry().intersects(caller.frameGeometry()));
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), caller.windowHandle());
    gauge_->StopTask();
    QApplication::setActiveWindow(nullptr);
  }
}

TEST_F(TaskGaugeTest, WithoutCancelTheWindowHasNoCloseButtonAndStaysShownUntilTheTaskEnds) {
  StartWith(tgxWindowStyle::WindowNoCancelButton);
  QWidget* window = ProgressWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  // No title bar, on which some window managers put buttons whatever the window asks for.
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  window->close();  // from the window manager's menu or a key
  EXPECT_TRUE(window->isVisible());
  gauge_->SetStatusText("going on");
  EXPECT_TRUE(window->isVisible());
  gauge_->StopTask();
  EXPECT_TRUE(ProgressWindows().empty());

  StartWith(tgxWindowStyle::WindowWithCancelButton);
  EXPECT_TRUE(ProgressWindow()->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(ProgressWindow()->windowFlags() & Qt::FramelessWindowHint);
}

// The window the task was started from, minimised while the task runs (by the user, or by the window
// manager together with the progress window), is shown again when the task ends.
TEST_F(TaskGaugeTest, TheCallersWindowMinimisedDuringTheTaskIsShownAgainAtItsEnd) {
  QWidget caller;
  caller.show();
  QApplication::setActiveWindow(&caller);
  StartWith(tgxWindowStyle::WindowNoCancelButton);
  caller.showMinimized();
  ASSERT_TRUE(caller.isMinimized());
  gauge_->SetPercentage(50);
  EXPECT_TRUE(caller.isMinimized());  // only the end of the task shows it
  gauge_->StopTask();
  EXPECT_FALSE(caller.isMinimized());
  EXPECT_TRUE(caller.isVisible());
  QApplication::setActiveWindow(nullptr);
}

TEST_F(TaskGaugeTest, PositionsThatGiveNoPixelPositionAreRefused) {
  StartWith(tgxWindowStyle::WindowNoCancelButton);
  gauge_->SetWindowLeft(150);
  gauge_->SetWindowTop(-300);
  for (const float bad : {kNaN, kInfinity, -kInfinity, 1e30f, -1e11f}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(Raises([&] { gauge_->SetWindowLeft(bad); }, kOverflow));
    EXPECT_TRUE(Raises([&] { gauge_->SetWindowTop(bad); }, kOverflow));
    EXPECT_EQ(gauge_->WindowLeft(), 150);
    EXPECT_EQ(gauge_->WindowTop(), -300);
    EXPECT_EQ(ProgressWindow()->pos(), QPoint(10, -20));
  }
  // Far but representable positions are kept and the window goes as far as Qt allows.
  gauge_->SetWindowLeft(3e10f);
  EXPECT_EQ(gauge_->WindowLeft(), 3e10f);
  EXPECT_EQ(ProgressWindow()->x(), QWIDGETSIZE_MAX);
}

TEST_F(TaskGaugeTest, CancelClickIsReportedOnceAfterTheNextWrite) {
  StartWith(tgxWindowStyle::WindowWithCancelButton);
  ClickCancelLater(2);  // two clicks before the caller hears of them still make one report
  gauge_->SetPercentage(10);
  EXPECT_EQ(events_->Take(), (Events{"PercentageChanged(10)", "CancelButtonClick"}));
  gauge_->SetStatusText("on");
  gauge_->SetPercentage(20);
  EXPECT_EQ(events_->Take(), (Events{"StatusTextChanged(on)", "PercentageChanged(20)"}));

  // Esc presses Cancel (here on its way from the focused button to the window).
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(Find<QPushButton>("cmdCancel"), &escape);
  gauge_->SetStatusText("after Esc");
  EXPECT_EQ(events_->Take(), (Events{"StatusTextChanged(after Esc)", "CancelButtonClick"}));

  // A click seen during StopTask is reported right after its first event, before the window closes.
  ClickCancelLater();
  gauge_->StopTask();
  EXPECT_EQ(events_->TakeWithWindow(),
            (Events{"StatusTextChanged() shown", "CancelButtonClick shown", "PercentageChanged(0) shown"}));

  // A click left unreported when a task ends is forgotten by the next one.
  StartWith(tgxWindowStyle::WindowWithCancelButton);
  Find<QPushButton>("cmdCancel")->click();
  gauge_->StartTask();
  gauge_->SetPercentage(5);
  EXPECT_EQ(events_->Take(), (Events{"StatusTextChanged()", "PercentageChanged(0)", "PercentageChanged(5)"}));
}

TEST_F(TaskGaugeTest, EscapeDoesNothingWithoutCancelButton) {
  StartWith(tgxWindowStyle::WindowNoCancelButton);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(ProgressWindow(), &escape);
  gauge_->SetPercentage(1);
  EXPECT_EQ(events_->Take(), (Events{"PercentageChanged(1)"}));
}

TEST_F(TaskGaugeTest, WindowHiddenByTheUserStaysHiddenUntilTheNextStart) {
  StartWith(tgxWindowStyle::WindowWithCancelButton);
  QWidget* window = ProgressWindow();
  ASSERT_NE(window, nullptr);
  window->close();  // the close box
  EXPECT_EQ(ProgressWindow(), window);
  EXPECT_FALSE(window->isVisible());

  gauge_->SetStatusText("unseen");
  gauge_->SetPercentage(70);
  gauge_->SetWindowCaption("still hidden");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Find<QLineEdit>("txtProgress")->text(), "unseen");
  EXPECT_EQ(Find<QProgressBar>("PercentageProgress")->value(), 70);

  gauge_->StartTask();
  EXPECT_EQ(ProgressWindow(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Find<QLineEdit>("txtProgress")->text(), "");
  gauge_->StopTask();
  EXPECT_TRUE(ProgressWindows().empty());
}

TEST_F(TaskGaugeTest, StylesWithoutWindowShowNothingAndProcessNoWindowEvents) {
  for (const tgxWindowStyle style : {tgxWindowStyle::NoWindow, tgxWindowStyle{7}, tgxWindowStyle{-1}}) {
    SCOPED_TRACE(static_cast<int>(style));
    bool processed = false;
    QTimer::singleShot(0, [&] { processed = true; });
    gauge_->SetWindowStyle(style);
    EXPECT_EQ(gauge_->WindowStyle(), style);
    gauge_->StartTask();
    gauge_->SetStatusText("quiet");
    gauge_->SetPercentage(50);
    EXPECT_TRUE(ProgressWindows().empty());
    EXPECT_FALSE(processed);
    EXPECT_EQ(events_->Take(), (Events{"StatusTextChanged()", "PercentageChanged(0)", "StatusTextChanged(quiet)",
                                       "PercentageChanged(50)"}));
    gauge_->StopTask();
    events_->Take();
    QCoreApplication::processEvents();
    EXPECT_TRUE(processed);
  }
}

TEST_F(TaskGaugeTest, CallerStoppingTheTaskFromItsOwnHandlerDuringAnUpdate) {
  StartWith(tgxWindowStyle::WindowWithCancelButton);
  // The caller's window handles an event while the gauge processes them, and stops the task.
  QTimer::singleShot(0, [this] { gauge_->StopTask(); });
  gauge_->SetStatusText("interrupted");
  EXPECT_TRUE(ProgressWindows().empty());
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Raises([&] { gauge_->SetPercentage(1); }, kNotStarted));
  // A handler of the gauge's own event may stop it too.
  StartWith(tgxWindowStyle::WindowNoCancelButton);
  events_->onPercentage = [this](float& value) {
    if (value == 80) gauge_->StopTask();  // whose own write of 0 comes back here
  };
  gauge_->SetPercentage(80);
  events_->onPercentage = nullptr;
  EXPECT_TRUE(ProgressWindows().empty());
  EXPECT_FALSE(Running());
}

TEST_F(TaskGaugeTest, ReleasingTheGaugeClosesItsWindow) {
  StartWith(tgxWindowStyle::WindowWithCancelButton);
  ASSERT_NE(ProgressWindow(), nullptr);
  gauge_.reset();
  EXPECT_TRUE(ProgressWindows().empty());
}

TEST_F(TaskGaugeTest, ReceiversAreToldInOrderUntilTheyDisconnect) {
  auto second = std::make_shared<EventLog>();
  const std::uint32_t cookie = gauge_->Advise(second);
  std::vector<std::string> order;
  events_->onStatus = [&](std::string&) { order.push_back("first"); };
  second->onStatus = [&](std::string&) { order.push_back("second"); };
  StartWith(tgxWindowStyle::NoWindow);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  gauge_->Unadvise(cookie);
  second->Take();
  gauge_->SetStatusText("one");
  EXPECT_EQ(second->Take(), Events{});
  EXPECT_EQ(events_->Take(), Events{"StatusTextChanged(one)"});
  EXPECT_TRUE(Raises([&] { gauge_->Advise(nullptr); }, {5, "Invalid procedure call or argument", "TaskGauge"}));
}

}  // namespace
}  // namespace qor::tgxProject
