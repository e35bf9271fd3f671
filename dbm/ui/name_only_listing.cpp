#include "name_only_listing.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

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

}  // namespace

void ListByNamesOnly(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(Provider());
}

}  // namespace qor::dbm
