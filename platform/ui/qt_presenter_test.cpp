/*
 * Opens real message boxes on Qt's offscreen platform and checks how they look and what they
 * answer. Show blocks until its box is closed, so the press is arranged beforehand: a timer fires
 * while the box is open, finds it as the active modal widget, notes its properties and clicks a
 * button or sends a key. That ends the box, Show returns the answer, and the notes are compared
 * afterwards. The last test has another thread block in Show while the test thread runs the event
 * loop.
 */
#include "ui/qt_presenter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using namespace qor::ui;

// QApplication keeps using argc and argv after its constructor, so they are static and outlive
// this call. The platform is chosen during construction, so the variable has to be set before
// that.
QApplication& App() {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // never a window on the screen
  static int argc = 1;
  static char name[] = "qt_presenter_test";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: destroying it among the static objects at exit is not safe.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Filled by the timer callback while the box is open, read after Show has returned. As long as
// shown is false the other fields are only defaults, and a null parent or NoIcon proves nothing.
struct SeenBox {
  bool shown = false;
  QWidget* parent = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title, text;
  QList<QMessageBox::StandardButton> buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows the box through the presenter; once it is open, notes what it looks like and then presses
// `press` (or the escape key when press is NoButton).
int ShowAndPress(const Box& box, QMessageBox::StandardButton press, SeenBox& seen) {
  App();
  // A zero timer does not run here but at the next turn of an event loop, which is the one that
  // runs while Show waits. Capturing by reference works because this frame stays alive during
  // Show.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen.shown = true;
    seen.parent = dialog->parentWidget();
    seen.modality = dialog->windowModality();
    seen.icon = dialog->icon();
    seen.title = dialog->windowTitle();
    seen.text = dialog->text();
    for (QAbstractButton* b : dialog->buttons()) seen.buttons.push_back(dialog->standardButton(b));
    // A box without a default button leaves defaultButton at NoButton.
    if (dialog->defaultButton()) seen.defaultButton = dialog->standardButton(dialog->defaultButton());
    if (press == QMessageBox::NoButton) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      // sendEvent delivers at once and does not take ownership, so the event can live on the
      // stack.
      QCoreApplication::sendEvent(dialog, &escape);
    } else
      dialog->button(press)->click();
  });
  return QtPresenter().Show(box);
}

TEST(QtPresenter, BoxIsModalAndOwnedByTheOwnerWindow) {
  App();
  QWidget owner;
  owner.show();
  SeenBox seen;
  const int answer =
      ShowAndPress({&owner, "Unknown id", "Error", MB_OK | MB_ICONERROR}, QMessageBox::Ok, seen);
  // Must come before the other checks and end the test on failure, since they would compare mere
  // defaults.
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.parent, &owner);
  EXPECT_EQ(seen.modality, Qt::WindowModal);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.title, "Error");
  EXPECT_EQ(seen.text, "Unknown id");
  EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
  EXPECT_EQ(answer, IDOK);
}

TEST(QtPresenter, BoxWithoutOwnerHasNoParentAndBlocksTheApplication) {
  SeenBox seen;
  ShowAndPress({nullptr, "text", "Warning", MB_OK | MB_ICONWARNING}, QMessageBox::Ok, seen);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.parent, nullptr);
  // Without an owner there is no single window to block, so the modality differs from the
  // WindowModal of an owned box.
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

// The pressed button and the default button are checked apart: MB_YESNOCANCEL with MB_DEFBUTTON2
// has No as its default, yet pressing Cancel answers IDCANCEL. Escape answers IDCANCEL where there
// is a Cancel button and IDYES for MB_YESNO.
TEST(QtPresenter, ButtonSetsDefaultsAndAnswers) {
  struct Case {
    unsigned style;
    QMessageBox::StandardButton press;
    int answer;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {MB_ABORTRETRYIGNORE, QMessageBox::Retry, IDRETRY, QMessageBox::Abort, QMessageBox::NoIcon},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, QMessageBox::Ignore, IDIGNORE, QMessageBox::Ignore,
       QMessageBox::NoIcon},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, QMessageBox::Cancel, IDCANCEL, QMessageBox::No, QMessageBox::NoIcon},
      {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO, QMessageBox::Yes, QMessageBox::Question},
      {MB_RETRYCANCEL | MB_ICONINFORMATION, QMessageBox::Retry, IDRETRY, QMessageBox::Retry,
       QMessageBox::Information},
      {MB_OKCANCEL, QMessageBox::NoButton, IDCANCEL, QMessageBox::Ok, QMessageBox::NoIcon},  // escape
      {MB_YESNO, QMessageBox::NoButton, IDYES, QMessageBox::Yes, QMessageBox::NoIcon},  // escape, no Cancel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    SeenBox seen;
    EXPECT_EQ(ShowAndPress({nullptr, "t", "c", c.style}, c.press, seen), c.answer);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    EXPECT_EQ(seen.icon, c.icon);
    // Only the style matters here; the number of buttons on the dialog must equal the number that
    // Box derives from it.
    const Box box{nullptr, "", "", c.style};
    EXPECT_EQ(static_cast<std::size_t>(seen.buttons.size()), box.Buttons().size());
  }
}

// The buttons that have an access key show it, and its letter presses the button, with Alt or alone.
TEST(QtPresenter, AccessKeysPressTheirButtons) {
  App();
  const struct {
    unsigned style;
    int key;
    Qt::KeyboardModifiers modifiers;
    int answer;
  } cases[] = {
      {MB_ABORTRETRYIGNORE, Qt::Key_I, Qt::AltModifier, IDIGNORE},
      {MB_ABORTRETRYIGNORE, Qt::Key_R, Qt::NoModifier, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, Qt::Key_A, Qt::AltModifier, IDABORT},
      {MB_YESNOCANCEL, Qt::Key_N, Qt::NoModifier, IDNO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Also serves as the mark that the key has been sent: it is empty until then.
    QStringList captions;
    QElapsedTimer clock;
    clock.start();
    QTimer pressing;  // once the box has the keyboard; a box that takes no key is closed after 5 s
    QObject::connect(&pressing, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (dialog && clock.elapsed() > 5000) dialog->close();
      // The timer repeats every 5 ms, so this waits for the box to become the active window and
      // lets the key go out only once.
      if (!dialog || QApplication::activeWindow() != dialog || !captions.isEmpty()) return;
      // Read before the key is sent, because the key may end the box.
      for (QAbstractButton* button : dialog->buttons()) captions << button->text();
      QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
      // Sent to the widget with the focus, where a typed key would arrive, so the test covers how
      // the key finds its button from there.
      QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    });
    pressing.start(5);
    EXPECT_EQ(QtPresenter().Show({nullptr, "t", "c", c.style}), c.answer);
    for (const QString& caption : captions) {
      if (caption != "Cancel") {
        EXPECT_TRUE(caption.startsWith('&')) << caption.toStdString();
      }
    }
  }
}

// A box asked for from another thread comes up in the application's thread, and the asking thread
// gets the answer given there.
TEST(QtPresenter, ABoxAskedForFromAnotherThreadIsShownInTheApplicationsThread) {
  App();
  // Tells the loop below when to stop. The plain int answer needs no atomic of its own, as it is
  // read only after join.
  std::atomic<bool> answered{false};
  int answer = 0;
  std::thread asking([&] {
    answer = QtPresenter().Show({nullptr, "from another thread", "Warning", MB_OKCANCEL | MB_ICONWARNING});
    answered = true;
  });
  QString text;
  bool inApplicationThread = false;
  QTimer pressing;
  QObject::connect(&pressing, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!dialog) return;
    text = dialog->text();
    // Checks both the thread the dialog belongs to and the thread this callback runs in.
    inApplicationThread = dialog->thread() == App().thread() && QThread::currentThread() == App().thread();
    dialog->button(QMessageBox::Cancel)->click();
  });
  pressing.start(5);
  while (!answered) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Joined only after the loop has seen the answer: joining earlier would stop this thread from
  // showing the box, and both threads would wait for each other.
  asking.join();
  EXPECT_EQ(text, "from another thread");
  EXPECT_TRUE(inApplicationThread);
  EXPECT_EQ(answer, IDCANCEL);
}

}  // namespace
