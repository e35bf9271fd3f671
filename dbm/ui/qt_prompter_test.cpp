// The open dialog as the program shows it on the screen.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include "name_only_listing.h"
#include "qt_prompter.h"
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

}  // namespace
}  // namespace qor::dbm
