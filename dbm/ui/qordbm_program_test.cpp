// The program qordbm as a user starts it.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "process/process_environment.h"

namespace qor::dbm {
namespace {

// The initial -1 stands for a run that did not end normally, so it cannot be mistaken for the exit
// code 1 that the tests expect.
struct ProgramRun {
  int exitCode = -1;
  QString errors;
};

// Runs qordbm from the programs' folder with the environment less the display variables and those of
// removed, plus extra.
ProgramRun RunQordbm(const QStringList& extra, const QStringList& removed = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Removing these keeps the result independent of the desktop session or registry setting the
  // tests are run under.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QOR_COMPONENT_REGISTRY"})
    environment.remove(QString::fromLatin1(name));
  for (const QString& name : removed) environment.remove(name);
  // Inserting after the removals lets a test set a variable that was just stripped, such as
  // QT_QPA_PLATFORM. Only the first equals sign separates name from value: "A=b=c" sets A to
  // "b=c".
  for (const QString& variable : extra) environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
  QProcess process;
  process.setProcessEnvironment(environment);
  // A read from standard input meets its end at once instead of waiting for someone to type.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QString::fromStdString(process::ExecutableFolder() + "qordbm"), {});
  ProgramRun run;
  // A program that fails to start or is still running after 60 seconds yields exit code -1 and
  // empty errors. The second wait lets the killed process finish before the QProcess is destroyed.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // After a crash exitCode() has no valid value, so -1 is reported, while the error output is
  // still collected.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

TEST(QordbmProgramTest, WithoutADisplayItSaysSoInOneLineAndEnds) {
  const ProgramRun run = RunQordbm({});
  EXPECT_EQ(run.exitCode, 1);
  // Comparing the whole output also catches a stray toolkit message before or after the line.
  EXPECT_EQ(run.errors, QStringLiteral("qordbm: there is no display to show the database manager on (set DISPLAY)\n"));
}

// The registry path names a file in a fresh temporary folder that the test does not create, so no
// component is found there. The offscreen platform supplies a display without a screen, and the
// private configuration folder keeps the user's own settings out of the run.
TEST(QordbmProgramTest, WithoutTheCoatingClassComponentItEndsAfterOneBox) {
  QTemporaryDir folder;
  const ProgramRun run = RunQordbm({QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                             QStringLiteral("QOR_COMPONENT_REGISTRY=") + folder.filePath(QStringLiteral("empty.reg")),
                             QStringLiteral("XDG_CONFIG_HOME=") + folder.path()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("QOR Database Manager: Error 429: Cannot create an object of class")))
      << run.errors.toStdString();
}

// Without XDG_RUNTIME_DIR (a root shell, a container, cron) the toolkit's runtime folder is chosen
// quietly: standard error holds the one box of the failed start and nothing before it.
TEST(QordbmProgramTest, WithoutXdgRuntimeDirStartUpPrintsOnlyItsOwnBox) {
  // With XDG_RUNTIME_DIR unset Qt falls back to a folder under the temporary path, so TMPDIR
  // points it into this test's folder, which is deleted afterwards.
  QTemporaryDir folder;
  const ProgramRun run = RunQordbm({QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                                    QStringLiteral("QOR_COMPONENT_REGISTRY=") + folder.filePath(QStringLiteral("empty.reg")),
                                    QStringLiteral("XDG_CONFIG_HOME=") + folder.path(),
                                    QStringLiteral("TMPDIR=") + folder.path()},
                                   {QStringLiteral("XDG_RUNTIME_DIR")});
  EXPECT_EQ(run.exitCode, 1);
  // Testing the start of the output, not just its content, makes a message printed ahead of the
  // box fail. The single newline below rules out one after it.
  EXPECT_TRUE(run.errors.startsWith(QStringLiteral("QOR Database Manager: Error 429: "))) << run.errors.toStdString();
  EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << run.errors.toStdString();
}

// The build leaves a product database beside the program, so that there is something to open at once.
TEST(QordbmProgramTest, BesideItLiesAVersion3ProductDatabaseWithDemoRecords) {
  // The database is the one lying in the programs' folder, not a copy, so these checks only read
  // from it.
  QOR_DatabaseInterface database;
  std::shared_ptr<ado::Connection> connection;
  database.OpenDatabase(process::ExecutableFolder() + "qordata.mdb", "", connection);
  EXPECT_EQ(database.LookupDatabaseVersion(*connection), "3.0.0");
  // Each pair is a record set name and the exact number of rows it must deliver. The static cursor
  // matters for the count: in ADO a forward-only cursor reports -1.
  for (const auto& [recordSet, rows] : {std::pair{"qryPaneImport", 2}, std::pair{"qryFrameImport", 1},
                                        std::pair{"qryShadingImport", 1}}) {
    ado::Recordset records;
    records.OpenTable(*connection, recordSet, ado::CursorType::Static, ado::LockType::ReadOnly);
    EXPECT_EQ(records.RecordCount(), rows) << recordSet;
  }
  ado::Recordset angles;
  angles.Open(*connection, "SELECT angle FROM Pane_integrated_data WHERE PaneID = 2 ORDER BY angle", {},
              ado::CursorType::Static);
  EXPECT_EQ(angles.RecordCount(), 3);
  ado::Recordset spectrum;
  spectrum.Open(*connection, "SELECT wavelength FROM Pane_spectral_data WHERE PaneID = 1", {}, ado::CursorType::Static);
  // Only a lower bound is checked here, so the demo spectrum may change length, whereas the angles
  // above must number exactly three.
  EXPECT_GT(spectrum.RecordCount(), 10);
}

}  // namespace
}  // namespace qor::dbm
