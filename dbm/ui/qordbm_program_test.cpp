// The program qordbm as a user starts it.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "process/process_environment.h"

namespace qor::dbm {
namespace {

struct ProgramRun {
  int exitCode = -1;
  QString errors;
};

// Runs qordbm from the programs' folder with the environment less the display variables, plus extra.
ProgramRun RunQordbm(const QStringList& extra) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QOR_COMPONENT_REGISTRY"})
    environment.remove(QString::fromLatin1(name));
  for (const QString& variable : extra) environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QString::fromStdString(process::ExecutableFolder() + "qordbm"), {});
  ProgramRun run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

TEST(QordbmProgramTest, WithoutADisplayItSaysSoInOneLineAndEnds) {
  const ProgramRun run = RunQordbm({});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, QStringLiteral("qordbm: there is no display to show the database manager on (set DISPLAY)\n"));
}

TEST(QordbmProgramTest, WithoutTheCoatingClassComponentItEndsAfterOneBox) {
  QTemporaryDir folder;
  const ProgramRun run = RunQordbm({QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                             QStringLiteral("QOR_COMPONENT_REGISTRY=") + folder.filePath(QStringLiteral("empty.reg")),
                             QStringLiteral("XDG_CONFIG_HOME=") + folder.path()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("QOR Database Manager: Error 429: Cannot create an object of class")))
      << run.errors.toStdString();
}

}  // namespace
}  // namespace qor::dbm
