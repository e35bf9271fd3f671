// The user of a recording run, inside the driver's process. When the application starts it
//  - puts an observer in front of the message-box presenter that records every box with its owner:
//    "box CAPTION|TEXT owner=NAME 'TITLE'" (then the box goes on to the presenter that was there);
//  - when QOR_DRIVE is set, runs its steps (separated by ';') from the event loop:
//      menu               records the menu (see RecordMenu)
//      click POPUP/ITEM   triggers the item and records "after ITEM status=TEXT"; a modal dialog it
//                         opens is recorded as "modal TITLE owner=NAME 'TITLE': TEXT|..." and closed
//      shot [POPUP=]FILE  writes a picture of the screen to FILE (PNG), with the popup open if named
// See probe/testing/screenshot.sh for a picture of the window under a virtual X server.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "record_file.h"
#include "ui/message_box.h"

namespace probe::testing {
namespace {

struct ObservingPresenter : qor::ui::Presenter {
  int Show(const qor::ui::Box& box) override {
    Record("box " + box.caption + "|" + box.text + " owner=" + Describe(static_cast<QWidget*>(box.owner)));
    return next ? next->Show(box) : qor::ui::ConsolePresenter().Show(box);
  }
  std::shared_ptr<qor::ui::Presenter> next;  // the presenter that was installed before
};

QMenu* Popup(const QString& title) {
  QWidget* window = DriverWindow();
  QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
  if (!bar) return nullptr;
  for (QAction* action : bar->actions())
    if (action->text() == title) return action->menu();
  return nullptr;
}

void RecordAndCloseModal() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (!dialog) return;
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) texts << button->text();
  Record("modal " + dialog->windowTitle().toStdString() + " owner=" + Describe(dialog->parentWidget()) + ": " +
         texts.join('|').toStdString());
  dialog->accept();
}

void Click(const QString& path) {
  const QString popupTitle = path.section('/', 0, 0), itemText = path.section('/', 1);
  QMenu* popup = Popup(popupTitle);
  if (!popup) return Record("no popup " + popupTitle.toStdString());
  for (QAction* item : popup->actions()) {
    if (item->text() != itemText) continue;
    QTimer::singleShot(0, RecordAndCloseModal);  // runs inside the dialog's own loop, if one opens
    item->trigger();
    return Record("after " + itemText.toStdString() + " status=" + DriverStatus());
  }
  Record("no item " + path.toStdString());
}

void RunSteps(QStringList steps);

void Shoot(const QString& argument, QStringList rest) {
  const bool withPopup = argument.contains('=');
  const QString file = withPopup ? argument.section('=', 1) : argument;
  QMenu* popup = withPopup ? Popup(argument.section('=', 0, 0)) : nullptr;
  if (withPopup && !popup) return Record("no popup " + argument.toStdString());
  if (popup) DriverWindow()->findChild<QMenuBar*>()->setActiveAction(popup->menuAction());
  QTimer::singleShot(700, [popup, file, rest] {
    QScreen* screen = QGuiApplication::primaryScreen();
    Record(std::string("shot ") + (screen->grabWindow(0).save(file, "PNG") ? "written" : "failed"));
    if (popup) popup->hide();
    RunSteps(rest);
  });
}

void RunSteps(QStringList steps) {
  while (!steps.isEmpty()) {
    const QString step = steps.takeFirst().trimmed();
    const QString verb = step.section(' ', 0, 0), argument = step.section(' ', 1);
    if (verb == "menu") RecordMenu();
    if (verb == "click") Click(argument);
    if (verb == "shot") return Shoot(argument, steps);  // goes on once the picture is taken
  }
}

}  // namespace
}  // namespace probe::testing

namespace {

// Runs when the application object is made, before the driver installs a presenter of its own; off
// screen the driver keeps the console presenter, which the observer then hands every box on to.
void StartWatching() {
  using namespace probe::testing;
  auto observer = std::make_shared<ObservingPresenter>();
  observer->next = qor::ui::SetPresenter(observer);
  if (const char* drive = std::getenv("QOR_DRIVE"))
    QTimer::singleShot(0, [steps = QString(drive).split(';')] { RunSteps(steps); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWatching)
