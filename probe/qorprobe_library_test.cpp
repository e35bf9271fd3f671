// The real qorprobe with the real calculation library, on the demo panes: a copy of the driver in a
// scratch folder with the calculation database and the standard spectra files beside it, where the
// library looks for them, and the libraries of the programs' folder, which the driver finds beside it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "db_builder.h"
#include "process/process_environment.h"
#include "test_database.h"
#include "test_scratch_folder.h"
#include "testing/probe_run.h"

namespace {

namespace fs = std::filesystem;
using probe::testing::ProbeRun;
using probe::testing::RunEnvironment;
using probe::testing::RunProgram;
using ::testing::HasSubstr;
using ::testing::Not;

std::string DemoRows() {
  std::string rows;
  for (const char* file : {"settings.sql", "panes.sql"})
    rows += qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / file).text + "\n";
  return rows;
}

// libNAME.so, or libNAME.so with the version or tag of the build after it.
bool IsSharedLibrary(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.ends_with(".so") || name.find(".so.") != std::string::npos;
}

class DriverOnDemoPanes : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::canonical(database_.Folder());  // as the driver sees its own folder
    fs::copy_file(qor::process::ExecutableFolder() + "qorprobe", folder_ / "qorprobe");
    for (const fs::directory_entry& file : fs::directory_iterator(qor::process::ExecutableFolder()))
      if (IsSharedLibrary(file.path())) fs::create_symlink(file.path(), folder_ / file.path().filename());
    for (const fs::directory_entry& spectrum : fs::directory_iterator(QOR_SPECTRA_DIR))
      fs::copy_file(spectrum.path(), folder_ / spectrum.path().filename());
  }

  ProbeRun Run(const std::vector<std::string>& arguments, const RunEnvironment& environment) {
    return RunProgram((folder_ / "qorprobe").string(), arguments, environment);
  }

  double Ra(int paneId) {
    qor::ado::Connection connection;
    connection.Open("Data Source=" + database_.Path().string());
    qor::ado::Recordset row;
    row.Open(connection, "SELECT Ra FROM Pane WHERE PaneID = ?", {qor::ado::Variant(paneId)});
    return row.GetFields().Item(0).ToDouble();
  }

  void SetRa(int paneId, double ra) {
    qor::ado::Connection connection;
    connection.Open("Data Source=" + database_.Path().string());
    connection.Execute("UPDATE Pane SET Ra = ? WHERE PaneID = ?", {qor::ado::Variant(ra), qor::ado::Variant(paneId)});
  }

  qor::dbbuild::TestDatabase database_{DemoRows()};
  fs::path folder_;
};

// A script or an ssh session: no display and no Qt platform chosen.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

TEST_F(DriverOnDemoPanes, WithoutADisplayCalculatesOffScreenAndEnds) {
  SetRa(3, 0);
  const ProbeRun run = Run({"Pane", "CalcRC", "3"}, {{}, kNoDisplay});
  ASSERT_TRUE(run.ended) << run.errors;
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.errors, Not(HasSubstr("platform plugin")));
  // Computed from the clear glass's spectra: plain float glass renders colours almost unchanged.
  EXPECT_GT(Ra(3), 95);
  EXPECT_LE(Ra(3), 100);
}

// The library's own boxes, off screen on standard error, and nothing else: no line of the toolkit
// about a missing XDG_RUNTIME_DIR.
TEST_F(DriverOnDemoPanes, WithoutXdgRuntimeDirACalculationPrintsNothingOnStandardError) {
  const qor::test::ScratchFolder temporary("qorprobe-tmp");
  std::vector<std::string> unset = kNoDisplay;
  unset.push_back("XDG_RUNTIME_DIR");
  const ProbeRun run = Run({"Pane", "CalcRC", "3"}, {{{"TMPDIR", temporary.Path().string()}}, unset});
  ASSERT_TRUE(run.ended) << run.errors;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_GT(Ra(3), 95);
}

// An id that is not there is named with the kind of record looked for, also the menu's default of a
// call without an id; a standard spectra file that opens but cannot serve says what is wrong with it.
TEST_F(DriverOnDemoPanes, TheBoxesNameTheRecordLookedForAndWhatIsWrongWithASpectraFile) {
  const std::string d65 = qor::test::ReadFile(folder_ / "s_d65.dat");
  const std::size_t lastPair = d65.find("\n780 ") + 1;  // the 41st pair, on a line of its own
  ASSERT_GT(lastPair, 0u);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string d65;  // the file s_d65.dat of the call
    const char* box;
  };
  const Case cases[] = {
      {"no system 50", {"Transparent_System", "CalcAll"}, d65, "Error: Unknown id: no transparent system 50\n"},
      {"no window 4", {"Window_System", "CalcAll", "4", "1"}, d65, "Error: Unknown id: no window system 4\n"},
      {"no pane 65535", {"Pane", "CreateReport", "-1", "1"}, d65, "Error: Unknown id: no pane 65535\n"},
      {"s_d65.dat cut short", {"Pane", "CalcRC", "3"}, d65.substr(0, lastPair),
       "Error: Cannot read the file s_d65.dat: it holds 40 of the 41 pairs it needs (380 to 780 nm in steps of 10 "
       "nm)\n"},
      {"s_d65.dat after its first MiB", {"Pane", "CalcRC", "3"}, std::string(std::size_t{1} << 20, '\n') + d65,
       "Error: Cannot read the file s_d65.dat: reading stopped at the end of its first MiB after 0 of the 41 pairs "
       "it needs\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::ofstream file(folder_ / "s_d65.dat", std::ios::binary | std::ios::trunc);
      file << c.d65;
    }
    const ProbeRun run = Run(c.arguments, {{}, kNoDisplay});
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.errors, HasSubstr(c.box));
  }
}

TEST_F(DriverOnDemoPanes, AViewerThatCannotBeStartedIsNamedWithTheFullPathOfTheFile) {
  const RunEnvironment environment{{{"QOR_TEXT_VIEWER", "/nonexistent/viewer"}}, kNoDisplay};
  const ProbeRun report = Run({"Pane", "CreateReport", "3", "1"}, environment);
  ASSERT_TRUE(report.ended) << report.errors;
  EXPECT_EQ(report.exitCode, 0);
  EXPECT_THAT(report.errors, HasSubstr("Warning: Cannot execute /nonexistent/viewer " + (folder_ / "report.tmp").string() +
                                       "\nThe environment variable QOR_TEXT_VIEWER chooses the text viewer.\n"));
  EXPECT_TRUE(fs::exists(folder_ / "report.tmp"));

  // No plot program beside this copy of the driver.
  const ProbeRun graph = Run({"Pane", "CreateGraph", "3", "2"}, environment);
  ASSERT_TRUE(graph.ended) << graph.errors;
  EXPECT_THAT(graph.errors, HasSubstr("Warning: Cannot execute " + (folder_ / "qorplot").string() + " to show " +
                                      (folder_ / "qorplot.tmp").string() + "\n"));
  EXPECT_GT(fs::file_size(folder_ / "qorplot.tmp"), 0u);
}

}  // namespace
