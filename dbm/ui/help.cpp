#include "help.h"

#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QUrl>

#include "process/process_environment.h"

namespace qor::dbm {

std::string HelpFilePath() { return process::ExecutableFolder() + kHelpFileName; }

void ShowHelpContents() { QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(HelpFilePath()))); }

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
