#pragma once
// Tests: a file dialog shown on a folder, in the view with every column, once its folder model has
// read every entry of the folder.

#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTimer>

#include <filesystem>

namespace qor::dbm::testing {

// Shows the dialog on the folder and waits until its model has read the folder (at most 30 s); false
// when it has not. A dialog already on the folder is moved off it first, so that its model reads the
// folder anew. The dialog stays shown, and its model goes on watching the folder.
inline bool ShowFolder(QFileDialog& dialog, const std::filesystem::path& folder) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!model) return false;
  const QString path = QFileInfo(QString::fromStdString(folder.string())).canonicalFilePath();
  if (QFileInfo(dialog.directory().path()).canonicalFilePath() == path)
    dialog.setDirectory(QFileInfo(path).absolutePath());  // the folder above
  QEventLoop loop;
  bool loaded = false;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, [&](const QString& directory) {
    if (QFileInfo(directory).canonicalFilePath() != path) return;
    loaded = true;
    loop.quit();
  });
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setDirectory(path);
  dialog.show();
  if (!loaded) loop.exec();
  return loaded;
}

}  // namespace qor::dbm::testing
