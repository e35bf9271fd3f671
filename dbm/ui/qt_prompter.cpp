#include "qt_prompter.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QStringList>

#include <memory>

#include "file_dialog_columns.h"
#include "line_break_places.h"
#include "name_only_listing.h"
#include "text_file_type.h"
#include "ui/modal_keyboard.h"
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

namespace {

// While it lives, what is copied from a box (its text can be selected and copied, to the clipboard
// or to the selection that a middle click pastes) is the text as it was given, without the places
// where its lines may break.
class PlainCopies {
public:
  PlainCopies() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto plain = [clipboard](QClipboard::Mode mode) {
      const QString copied = clipboard->text(mode);
      const QString given = WithoutLineBreakPlaces(copied);
      if (given != copied) clipboard->setText(given, mode);
    };
    copies_ = QObject::connect(clipboard, &QClipboard::dataChanged, [plain] { plain(QClipboard::Clipboard); });
    selections_ = QObject::connect(clipboard, &QClipboard::selectionChanged, [plain] { plain(QClipboard::Selection); });
  }
  ~PlainCopies() {
    QObject::disconnect(copies_);
    QObject::disconnect(selections_);
  }
  PlainCopies(const PlainCopies&) = delete;
  PlainCopies& operator=(const PlainCopies&) = delete;

private:
  QMetaObject::Connection copies_, selections_;
};

}  // namespace

// A box's long paths wrap, so that the whole name can be read.
int QtPrompter::Show(const ui::Box& box) {
  ui::Box shown = box;
  shown.text = WithLineBreakPlaces(QString::fromStdString(box.text)).toStdString();
  const PlainCopies copies;
  return ui::QtPresenter().Show(shown);
}

std::string QtPrompter::InputBox(ui::WindowHandle owner, const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
  QInputDialog dialog(static_cast<QWidget*>(owner));
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(defaultText));
  // The group name of a paste is asked while the task's progress window is up.
  ui::TakeKeyboardWhileShown(dialog);
  return dialog.exec() == QDialog::Accepted ? dialog.textValue().toStdString() : std::string();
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
  ShowColumnsWhole(*fileDialog);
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
