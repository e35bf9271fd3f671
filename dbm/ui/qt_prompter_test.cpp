// The boxes and the open dialog as the program shows them on the screen.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <fstream>

#include "name_only_listing.h"
#include "qt_prompter.h"
#include "ui/modal_dialog_test.h"
#include "ui/qt_test_application.h"

namespace qor::dbm {
namespace {

// The list of the file name's completer, open when the dialog ends (Return on a name it offers),
// closes with the dialog: left over the main window, it would take the next click.
TEST(QtPrompterOpenFiles, TheCompletersListClosesWithTheDialog) {
  ui::TestApplication();
  QFileDialog dialog;
  ListByNamesOnly(dialog);
  for (const bool accepted : {false, true}) {
    SCOPED_TRACE(accepted);
    QPointer<QWidget> list;
    QTimer::singleShot(0, &dialog, [&] {
      const auto completers = dialog.findChildren<QCompleter*>();
      ASSERT_FALSE(completers.isEmpty());
      list = completers.front()->popup();
      list->show();
      if (accepted) {
        dialog.selectFile(QStringLiteral("/a file that need not exist"));
        static_cast<QDialog&>(dialog).accept();  // as Return does
      } else {
        dialog.reject();
      }
    });
    QtPrompter().OpenFiles(&dialog, {"Open new data source", false, "All Files (*.*)|*.*", 1});
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isVisible());
  }
}

// The detail view's columns show what they hold whole (Qt's own widths cut a size and a date as many
// locales write them), the names keep room, and the dialog stands within its screen.
TEST(QtPrompterOpenFiles, TheColumnsShowWhatTheyHoldWholeAndTheDialogFitsItsScreen) {
  ui::TestApplication();
  QTemporaryDir folder;
  std::ofstream((folder.path() + QStringLiteral("/a product database of the catalogue.mdb")).toStdString())
      << std::string(1234567, 'x');
  QFileDialog dialog;
  ListByNamesOnly(dialog);
  dialog.setDirectory(folder.path());
  const bool shown = ui::WhileModal(
      [&] { QtPrompter().OpenFiles(&dialog, {"Open new data source", false, "All Files (*.*)|*.*", 1}); },
      [&](QDialog&) {
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QElapsedTimer clock;
        clock.start();
        while (view->model()->rowCount(view->rootIndex()) == 0 && clock.elapsed() < 10000)
          QApplication::processEvents();
        ASSERT_EQ(view->model()->rowCount(view->rootIndex()), 1);
        QApplication::processEvents();
        const QHeaderView* header = view->header();
        for (int column = 1; column < header->count(); ++column) {
          const QString text = view->model()->index(0, column, view->rootIndex()).data().toString();
          EXPECT_GE(header->sectionSize(column), view->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        }
        EXPECT_GE(header->sectionSize(0), view->fontMetrics().horizontalAdvance(QString(16, QLatin1Char('n'))));
        EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.geometry()));
        dialog.reject();
      });
  EXPECT_TRUE(shown);
}

// A path of 200 characters, most of them one file name, wraps in the box at its separators and within
// the name, so that every character of it is on the screen; a copy of the box holds the path as it is.
TEST(QtPrompterBoxes, ALongPathWrapsSoThatTheWholeNameCanBeReadAndACopyHoldsItAsItIs) {
  ui::TestApplication();
  const std::string path = "/srv/catalogue/" + std::string(170, 'n') + "/QOR.mdb";
  const std::string text = "Could not find file '" + path + "'.";
  const bool shown = ui::WhileModal(
      [&] { QtPrompter().Show({nullptr, text, "QOR database manager", ui::MB_OK | ui::MB_ICONINFORMATION}); },
      [&](QDialog& dialog) {
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QRect needed = QFontMetrics(label->font()).boundingRect(label->rect(), Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.width(), label->width());
        EXPECT_LE(needed.height(), label->height());
        EXPECT_LE(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width());
        // The whole text selected and copied, as with the mouse and Ctrl+C.
        label->setSelection(0, static_cast<int>(label->text().size()));
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QApplication::sendEvent(label, &copy);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
        static_cast<QMessageBox&>(dialog).button(QMessageBox::Ok)->click();
      });
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace qor::dbm
