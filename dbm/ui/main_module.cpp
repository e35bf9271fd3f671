/*
 * Runs the start-up steps in order on the calling thread and returns before the application's
 * event loop begins.
 */
#include "main_module.h"

#include <QApplication>

#include <memory>

#include "automation/automation_error.h"
#include "command_error.h"
#include "frm_main.h"
#include "frm_splash.h"
#include "globals.h"
#include "records/program_names.h"
#include "records/user_mode.h"
#include "ui/message_box.h"

namespace qor::dbm::MainModule {

int Main() {
  auto splash = std::make_unique<frmSplash>();
  splash->show();
  // No event loop runs yet, so the splash gets its events and its painting here, before the slower
  // steps.
  QApplication::processEvents();
  splash->repaint();

  if (const auto failure = TryStep(InitGlobals)) {
    splash.reset();
    ui::MessageBox(nullptr, "Error " + ErrorNumberText(failure->number) + ": " + failure->description, kProgramTitle,
                   ui::MB_OK | ui::MB_ICONERROR);
    return 1;
  }

  auto* window = new frmMain;
  // Closing the window deletes it, so no owner is kept here.
  window->setAttribute(Qt::WA_DeleteOnClose);
  FileDialog = window->FileDialog();
  splash.reset();
  SetUserMode(1);
  window->show();
  return 0;
}

}  // namespace qor::dbm::MainModule
