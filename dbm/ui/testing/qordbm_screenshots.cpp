// qordbm_screenshots OUT_FOLDER: pictures of the database manager's windows for a look at them, under
// a real X server (xvfb-run) or the offscreen platform (the windows without their frames):
// OUT/qordbm-splash.png, OUT/qordbm-main.png, OUT/qordbm-records.png (the demo product database
// qordata.mdb of the current folder open, its panes on show), OUT/qordbm-group-name.png (the prompt
// of a paste) and OUT/qordbm-about.png. Runs with settings of its own in a fresh folder, so the
// stored placement of the user is not used.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <iostream>

#include "frm_main.h"
#include "frm_splash.h"
#include "main_module.h"
#include "prompts.h"
#include "qt_prompter.h"

namespace {

void Settle(int milliseconds) {
  for (int i = 0; i < milliseconds / 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

bool Shoot(QWidget& window, const QString& file) {
  const QRect frame = window.frameGeometry();
  const QPixmap picture = QGuiApplication::platformName() == QLatin1String("offscreen")
                              ? window.grab()
                              : window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const bool written = picture.save(file);
  std::cout << (written ? "" : "not written: ") << file.toStdString() << "\n";
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qordbm_screenshots OUT_FOLDER\n";
    return 2;
  }
  QApplication application(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  qor::dbm::SetPrompter(std::make_shared<qor::dbm::QtPrompter>());
  bool ok = true;
  {
    qor::dbm::frmSplash splash;
    splash.show();
    Settle(500);
    ok &= Shoot(splash, out + "/qordbm-splash.png");
  }
  if (qor::dbm::MainModule::Main() != 0) return 1;
  qor::dbm::frmMain* window = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* main = dynamic_cast<qor::dbm::frmMain*>(top)) window = main;
  Settle(700);
  ok &= Shoot(*window, out + "/qordbm-main.png");

  window->resize(900, 560);
  window->OpenQorDatabase(QDir::currentPath().toStdString(), "qordata.mdb");
  Settle(700);
  ok &= Shoot(*window, out + "/qordbm-records.png");

  // A modal window that the next step opens, once it has settled.
  const auto shootModal = [&](const QString& name) {
    QTimer::singleShot(700, [&, name] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        Settle(300);
        ok &= Shoot(*dialog, out + name);
        dialog->reject();
      } else {
        ok = false;
      }
    });
  };
  shootModal("/qordbm-group-name.png");
  qor::dbm::Prompt::InputBox(window, "Supply a new groupname for all of these records:", "QOR database manager",
                             "Unknown");

  shootModal("/qordbm-about.png");
  window->findChild<QAction*>(QStringLiteral("mnuHelpAbout"))->trigger();
  window->close();
  return ok ? 0 : 1;
}
