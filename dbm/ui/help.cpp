#include "help.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

#include "process/launcher.h"
#include "process/process_environment.h"
#include "records/program_names.h"
#include "ui/message_box.h"

namespace qor::dbm {
namespace {

void ShowHelpFailure() {
  ui::MessageBox(QApplication::activeWindow(), HelpFailureText(), kProductName, ui::MB_OK | ui::MB_ICONINFORMATION);
}

}  // namespace

std::string HelpFilePath() { return process::ExecutableFolder() + kHelpFileName; }

std::string HelpFailureText() {
  return "The help could not be opened: no program to show it was found, or it failed.\r\n\r\nThe help file is " +
         HelpFilePath() + "; a web browser can show it.";
}

void ShowHelpContents() {
  // The opener ends on a thread of its own; its failure is shown by the user-interface thread.
  QPointer<QCoreApplication> application = QCoreApplication::instance();
  const bool started = process::OpenDocument(HelpFilePath(), [application] {
    if (application) QMetaObject::invokeMethod(application.data(), &ShowHelpFailure, Qt::QueuedConnection);
  });
  if (!started) ShowHelpFailure();
}

HelpKey::HelpKey(QObject& application) { application.installEventFilter(this); }

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  // The press reaches the filter first for the widget with the focus, where it ends.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat()) {
      ShowHelpContents();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qor::dbm
