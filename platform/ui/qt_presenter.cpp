#include "qt_presenter.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QString>
#include <QThread>

#include <algorithm>
#include <map>

#include "modal_keyboard.h"

namespace qor::ui {
namespace {

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The access keys of the buttons that have one, as the desktop's own boxes show them.
const char* CaptionOf(int answer) {
  switch (answer) {
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return nullptr;
  }
}

QMessageBox::StandardButton ToQtButton(int answer) {
  switch (answer) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

}  // namespace

int QtPresenter::Show(const Box& box) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() == application->thread()) return ShowHere(box);
  int answer = box.DefaultButton();
  QMetaObject::invokeMethod(application, [&] { answer = ShowHere(box); }, Qt::BlockingQueuedConnection);
  return answer;
}

int QtPresenter::ShowHere(const Box& box) {
  QMessageBox dialog(ToQtIcon(box.BoxIcon()), QString::fromStdString(box.caption),
                     QString::fromStdString(box.text), QMessageBox::NoButton,
                     static_cast<QWidget*>(box.owner));
  dialog.setWindowModality(box.owner ? Qt::WindowModal : Qt::ApplicationModal);
  std::map<QAbstractButton*, int> answers;
  for (int answer : box.Buttons()) {
    QPushButton* button = dialog.addButton(ToQtButton(answer));
    if (const char* caption = CaptionOf(answer)) button->setText(QString::fromLatin1(caption));
    answers[button] = answer;
    if (answer == box.DefaultButton()) dialog.setDefaultButton(button);
  }
  // The escape key and the close box answer Cancel where the box offers it, else the default button.
  const std::vector<int> buttons = box.Buttons();
  const bool offersCancel = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end();
  dialog.setEscapeButton(dialog.button(ToQtButton(offersCancel ? IDCANCEL : box.DefaultButton())));
  // Also while a task's progress window is up: Return presses the button that has the focus, Escape the
  // escape button, a button's letter (with Alt or without) that button.
  TakeKeyboardWhileShown(dialog);
  dialog.exec();
  const auto it = answers.find(dialog.clickedButton());
  return it == answers.end() ? box.DefaultButton() : it->second;
}

}  // namespace qor::ui
