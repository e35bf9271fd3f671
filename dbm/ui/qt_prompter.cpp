#include "qt_prompter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QInputDialog>
#include <QStringList>

#include <memory>

#include "name_only_listing.h"
#include "text_file_type.h"
#include "ui/qt_presenter.h"

namespace qor::dbm {

QStringList FileDialogNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    const QString pattern = parts[i + 1].trimmed();
    const QString qtPattern = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    const QString inParentheses = QLatin1Char('(') + pattern + QLatin1Char(')');
    if (description.endsWith(inParentheses)) description.chop(inParentheses.size());
    filters << description.trimmed() + QStringLiteral(" (") + qtPattern + QLatin1Char(')');
  }
  return filters;
}

int QtPrompter::Show(const ui::Box& box) { return ui::QtPresenter().Show(box); }

std::string QtPrompter::InputBox(ui::WindowHandle owner, const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
  bool accepted = false;
  const QString answer =
      QInputDialog::getText(static_cast<QWidget*>(owner), QString::fromStdString(title), QString::fromStdString(prompt),
                            QLineEdit::Normal, QString::fromStdString(defaultText), &accepted);
  return accepted ? answer.toStdString() : std::string();
}

std::vector<std::string> QtPrompter::OpenFiles(ui::WindowHandle dialog, const OpenFileRequest& request) {
  std::unique_ptr<QFileDialog> ownDialog;
  auto* fileDialog = static_cast<QFileDialog*>(dialog);
  if (!fileDialog) {
    ownDialog = std::make_unique<QFileDialog>();
    ListByNamesOnly(*ownDialog);
    fileDialog = ownDialog.get();
  }
  fileDialog->setAcceptMode(QFileDialog::AcceptOpen);
  fileDialog->setWindowTitle(QString::fromStdString(request.title));
  // A single file need not exist, only its folder.
  fileDialog->setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  const QStringList filters = FileDialogNameFilters(request.filter);
  fileDialog->setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    fileDialog->selectNameFilter(filters[request.filterIndex - 1]);
  fileDialog->selectFile(QString());
  std::vector<std::string> files;
  const int result = fileDialog->exec();
  // The list of a completer goes with the dialog: left on the screen it would take the next click.
  for (QCompleter* completer : fileDialog->findChildren<QCompleter*>()) completer->popup()->hide();
  if (result == QDialog::Accepted)
    for (const QString& file : fileDialog->selectedFiles()) files.push_back(file.toStdString());
  return files;
}

int QtPrompter::TextFileType(ui::WindowHandle owner) { return dbm::TextFileType(owner); }

}  // namespace qor::dbm
