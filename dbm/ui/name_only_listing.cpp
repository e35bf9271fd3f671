#include "name_only_listing.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QEvent>
#include <QSignalBlocker>

namespace qor::dbm {
namespace {

// Icons and types of the entries by their kind and name; no file is opened.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
  using QFileIconProvider::icon;

  QIcon icon(const QFileInfo& info) const override { return icon(KindOf(info)); }

  QString type(const QFileInfo& info) const override {
    switch (KindOf(info)) {
      case Drive: return QStringLiteral("Drive");
      case Folder: return QStringLiteral("Folder");
      default: break;
    }
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix + QStringLiteral(" File");
  }

private:
  static IconType KindOf(const QFileInfo& info) {
    if (info.isRoot()) return Drive;
    return info.isDir() ? Folder : File;
  }
};

// One for every dialog of the run, never destroyed: a folder model may ask it until the end.
QAbstractFileIconProvider* Provider() {
  static auto* provider = new NameOnlyIconProvider;
  return provider;
}

// The dialog's folder model watches its folders only while the dialog is shown. A kept dialog whose
// model went on watching would read every entry of its folder again (and convert each entry's time to
// local time, which reads the time-zone file) at every change of the folder for the rest of the run: a
// busy temporary folder kept an idle program at this dozens of times a second. When the dialog is
// shown again, its folder is read afresh, so that it lists what the folder holds by then.
class WatchWhileShown final : public QObject {
public:
  WatchWhileShown(QFileDialog& dialog, QFileSystemModel& model) : QObject(&dialog), dialog_(dialog), model_(model) {
    model_.setOption(QFileSystemModel::DontWatchForChanges, !dialog_.isVisible());
    dialog_.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Show && model_.testOption(QFileSystemModel::DontWatchForChanges)) {
      model_.setOption(QFileSystemModel::DontWatchForChanges, false);
      // The model keeps what it read: a new root makes it read the folder again and watch it.
      // (Unseen by the dialog, which would note the step in its history of folders.)
      const QString folder = dialog_.directory().absolutePath();
      {
        const QSignalBlocker unseen(model_);
        model_.setRootPath(QString());
      }
      dialog_.setDirectory(folder);
    } else if (watched == &dialog_ && event->type() == QEvent::Hide) {
      model_.setOption(QFileSystemModel::DontWatchForChanges, true);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QFileDialog& dialog_;
  QFileSystemModel& model_;
};

}  // namespace

void ListByNamesOnly(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(Provider());
  if (auto* model = dialog.findChild<QFileSystemModel*>()) new WatchWhileShown(dialog, *model);
}

}  // namespace qor::dbm
