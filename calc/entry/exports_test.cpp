// The exported functions called through the shared library by a program that lies in a folder of
// its own: the fixture puts the database and the spectra files beside this test program.

#include "entry/qordll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <thread>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "process/launcher.h"
#include "process/process_environment.h"
#include "entry/connection.h"
#include "entry/export_call.h"
#include "entry/export_guard.h"
#include "data/library_state.h"
#include "data/show_message.h"
#include "test_database.h"
#include "data/testing/database_snapshot.h"
#include "data/testing/shown_boxes.h"
#include "entry/testing/pane_exports_test_support.h"
#include "entry/testing/writing_exports.h"
#include "data/testing/spectra_folder.h"
#include "ui/message_box.h"
#include "held_locks.h"
#include "test_scratch_folder.h"

namespace qor::calc {

namespace fs = std::filesystem;

namespace {

class Exports : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(folder_, fs::path(QOR_BIN_DIR) / "");  // never the folder of the demo database
    for (const char* name : {"QOR.mdb", "QOR.mde"}) fs::remove(folder_ / name);
    CopyStandardSpectra(QOR_SPECTRA_DIR, folder_);
    fs::current_path(fs::temp_directory_path());  // Connect makes the program's folder current
  }
  void TearDown() override {
    for (const char* name : {"QOR.mdb", "QOR.mde"}) fs::remove(folder_ / name);
  }

  void MakeDatabase(const std::string& rows = "", const std::string& name = "QOR.mdb") const {
    qor::dbbuild::BuildDatabase(folder_ / name,
                                {qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()), {"rows", rows}});
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc) << text;
  }
  void Execute(const std::string& sql) const { ExecuteSql(folder_ / "QOR.mdb", sql); }
  double Value(const std::string& sql) const { return FirstValue(folder_ / "QOR.mdb", sql); }

  const fs::path folder_ = qor::process::ExecutableFolder();
  qor::ui::ScopedRecordingPresenter boxes_;
};

}  // namespace

// Every call of a program without a database says so in one box of the message service, as any other
// refusal does (a program with a window shows it there), and returns at once: nothing goes past the
// service onto standard error, nothing is written, the grid is not switched. So does every call that
// finds a folder or a text at the database's name.
TEST_F(Exports, WithoutADatabaseEveryCallNamesItInOneBox) {
  EXPECT_EQ(DatabaseBaseName, "QOR");
  const std::string mdb = (folder_ / "QOR.mdb").string();
  const struct {
    const char* name;
    std::function<void()> place;
    std::string shown;
  } cases[] = {
      {"nothing", [] {}, "Neither QOR.mdb nor QOR.mde was found in " + folder_.string() + "."},
      {"a folder", [&] { fs::create_directory(mdb); }, mdb + " is not a database: it is a folder."},
      {"a text", [this] { Write("QOR.mdb", "Float 4 mm; 0.88; 0.08\n"); },
       mdb + " is not a database: its contents are not in the format of a database, or are damaged."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(mdb);
    c.place();
    for (const char* output : {"report.tmp", "qortable.tmp", "qorplot.tmp"}) fs::remove(folder_ / output);
    ::testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round) {
      for (const auto& exports : {std::span<const Export>(kWritingExports), std::span<const Export>(kPaneOutputExports)})
        for (const Export& e : exports) {
          boxes_->Clear();
          EXPECT_EQ(e.call(), 0.0) << e.name;
          const auto shown = boxes_->Boxes();
          ASSERT_EQ(shown.size(), 1u) << e.name << "\n" << Shown(shown);
          EXPECT_EQ(shown[0].text, c.shown) << e.name;
          EXPECT_EQ(shown[0].caption, "Error");
          EXPECT_EQ(shown[0].style, MB_OK | MB_ICONERROR);
          EXPECT_EQ(CurrentDatabase, nullptr);
        }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (const char* output : {"report.tmp", "qortable.tmp", "qorplot.tmp"}) EXPECT_FALSE(fs::exists(folder_ / output));
    EXPECT_EQ(fs::path(qor::process::CurrentDirectory()) / "", folder_);
    EXPECT_EQ(calcContext.Count(), 10);  // a call that did not connect switches nothing
  }
  fs::remove_all(mdb);
}

// A stored query may name its columns in another letter case than the library does, as the database
// matches names without it: a damaged band value is refused all the same, named as the database names
// its column, and the pane is not calculated with it.
TEST_F(Exports, AColumnNamedInAnotherLetterCaseIsCheckedAsAnyOther) {
  pane_exports_test::PlaceDemoPaneDatabase(folder_);
  Execute("DROP VIEW Pane_integrated_dataQ;");
  Execute("CREATE VIEW Pane_integrated_dataQ AS SELECT * FROM Pane_integrated_data ORDER BY PaneID, angle;");
  Execute("UPDATE Pane_integrated_data SET reflection_UV_outdoor = 'nan' WHERE PaneID = 6;");
  EXPECT_EQ(CalcRCPane(6), 1.0);
  EXPECT_EQ(Shown(boxes_->Boxes()), "Error: Pane 6 (Coated pane, estimated): reflection_UV_outdoor 'nan' at 0 degrees is "
                                    "not a finite number; the pane is neither calculated nor saved\n");
}

TEST_F(Exports, EveryExportTakesItsRoadUpToTheTableOfItsKind) {
  MakeDatabase();
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* text;
  };
  const Case cases[] = {
      {"CalcRCPane", [] { EXPECT_EQ(CalcRCPane(1), 0.0); }, "Unknown id: no pane 1"},
      {"CreateGraphPane", [] { CreateGraphPane(1, 1, 1); }, "Unknown id: no pane 1"},
      {"CreateReportPane", [] { CreateReportPane(1, 255); }, "Unknown id: no pane 1"},
      {"CreateTablePane", [] { CreateTablePane(1, 1, 0); }, "Unknown id: no pane 1"},
      {"CalcRCShading", [] { EXPECT_EQ(CalcRCShading(1), 0.0); }, "Unknown id: no shading 1"},
      {"CreateGraphShading", [] { CreateGraphShading(1, 1, 1); }, "Unknown id: no shading 1"},
      {"CreateReportShading", [] { CreateReportShading(1, 255); }, "Unknown id: no shading 1"},
      {"CreateTableShading", [] { CreateTableShading(1, 0, 1); }, "Unknown id: no shading 1"},
      {"CalcAllTransp_sys", [] { CalcAllTransp_sys(1, 1, 1, 0); }, "Unknown id: no transparent system 1"},
      {"CreateGraphTranspSys", [] { CreateGraphTranspSys(1, 1, 1, 0); }, "Unknown id: no transparent system 1"},
      {"CreateTableTranspSys", [] { CreateTableTranspSys(1, 1, 1, 0); }, "Unknown id: no transparent system 1"},
      {"CreateTableTranspSysSolAbs", [] { CreateTableTranspSysSolAbs(1, 255, 0); }, "Unknown id: no transparent system 1"},
      {"CalcRCLayer", [] { EXPECT_EQ(CalcRCLayer(1, 5), 0.0); }, "Unknown id: no shading 6"},
      {"CalcAllWindow_system", [] { CalcAllWindow_system(1, 1, 1, 0); }, "Unknown id: no window system 1"},
      {"CreateTableWindowSysSolAbs", [] { CreateTableWindowSysSolAbs(1, 255, 0); }, "Unknown id: no window system 1"},
  };
  for (const Case& c : cases) {
    boxes_->Clear();
    c.call();
    const auto shown = boxes_->Boxes();
    ASSERT_EQ(shown.size(), 1u) << c.name << "\n" << Shown(shown);
    EXPECT_EQ(shown[0].text, c.text) << c.name;
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].style, MB_OK | MB_ICONERROR);
    EXPECT_EQ(CurrentDatabase, nullptr) << c.name;  // every road ends disconnected
  }
  EXPECT_EQ(calcContext.Count(), 10);
}

TEST_F(Exports, AFullGridArgumentSwitchesTheGridForItsOwnCallOnly) {
  MakeDatabase();
  CalcAllWindow_system(1, 1, 1, 0);
  EXPECT_EQ(calcContext.Count(), 10);
  CalcAllTransp_sys(1, 1, 1, 1);
  EXPECT_EQ(calcContext.Count(), 19);
  // The next call starts on 10 angles again.
  EXPECT_EQ(CalcRCPane(1), 0.0);
  EXPECT_EQ(calcContext.Count(), 10);
  CalcAllWindow_system(1, 1, 1, 0);
  EXPECT_EQ(calcContext.Count(), 10);
}

// A window whose transparent system cannot be calculated writes nothing: neither its own row nor that
// of its transparent system, and the report export writes no file.
TEST_F(Exports, ARefusedWindowWritesNothing) {
  MakeDatabase(R"sql(
INSERT INTO Frame (FrameID, name, u_value, width) VALUES (1, 'Wood 68', 1.4, 0.1);
INSERT INTO Environment (Environment_id, name) VALUES (2, 'winter');
INSERT INTO Transparent_system (Transparent_system_id, name, u_value, g_value, Environment_id)
  VALUES (1, 'no layers', 1.0, 0.5, 2);
INSERT INTO Window_system (Window_system_id, name, u_value, g_value, Frame_id, Transparent_system_id, height,
    width, Environment_id, psi_value) VALUES (1, 'window', 9, 9, 1, 1, 1.48, 1.23, 2, 0.06);
)sql");
  fs::remove(folder_ / "report.tmp");
  qor::process::ScopedRecordingLauncher starts;
  const auto written = [this] {
    return Value("SELECT u_value + g_value + area_frame + perimeter FROM Window_system") +
           Value("SELECT u_value + g_value FROM Transparent_system");
  };
  const double before = written();
  const std::string refused = "Window System 1 (window): its transparent system 1 (no layers) cannot be calculated; "
                              "the window system is not calculated";
  CalcAllWindow_system(1, 0, 1, 0);
  CreateTableWindowSysSolAbs(1, 0x601, 0);
  EXPECT_EQ(Shown(boxes_->Boxes()),
            "QOR error message: No Layers in Transparent System !\n"
            "QOR error message: " + refused + "\n"
            "QOR error message: No Layers in Transparent System !\n"
            "QOR error message: " + refused + "\n");
  EXPECT_EQ(written(), before);
  EXPECT_FALSE(fs::exists(folder_ / "report.tmp"));
  EXPECT_TRUE(starts->CommandLines().empty());
}

namespace {

// The reference window of EN ISO 10077-1 (1.23 m x 1.48 m, frame width 0.1 m, U_f 1.4, psi 0.06): a single
// float pane in the winter environment, the window in the summer one.
void PlaceReferenceWindow(const fs::path& folder) {
  qor::dbbuild::BuildDatabase(folder / "QOR.mdb",
                              {qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()),
                               {"settings", pane_exports_test::kSettings},
                               qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / "panes.sql"), {"rows", R"sql(
INSERT INTO Environment (Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant,
    temperature_indoor_air, temperature_indoor_radiant, radiation_solar_direct, convection_outdoor, convection_indoor)
  VALUES (2, 'winter', -18, -18, 21, 21, 0, 26, 3.6), (3, 'summer', 32, 32, 24, 24, 783, 15, 2.5);
INSERT INTO Frame (FrameID, name, u_value, width) VALUES (1, 'Wood 68', 1.4, 0.1);
INSERT INTO Transparent_system (Transparent_system_id, name, height, width, Environment_id, Calculation_method)
  VALUES (1, 'Float 4 mm', 1.28, 1.03, 2, 'ISO 15099');
INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id) VALUES (1, 1, 'Pane', 1);
INSERT INTO Window_system (Window_system_id, name, Frame_id, Transparent_system_id, height, width, Environment_id,
    psi_value) VALUES (1, 'Reference window', 1, 1, 1.48, 1.23, 3, 0.06);
)sql"}});
}

}  // namespace

// The reference window of EN ISO 10077-1 (1.23 m x 1.48 m, frame width 0.1 m, U_f 1.4, psi 0.06) set in a
// single float pane whose own environment is the winter and the window's the summer. The window's row
// takes the area-weighted closed form of the system's results in the summer; the system's row keeps its
// winter results.
TEST_F(Exports, TheWindowWeightsItsSystemsResultsInItsOwnEnvironmentAndLeavesTheSystemsRow) {
  PlaceReferenceWindow(folder_);
  const auto system = [this] {
    return std::vector<double>{Value("SELECT u_value FROM Transparent_system"),
                               Value("SELECT g_value FROM Transparent_system"),
                               Value("SELECT transmission_solar FROM Transparent_system")};
  };
  const auto window = [this](const char* column) {
    return static_cast<float>(Value(std::string("SELECT ") + column + " FROM Window_system"));
  };
  CalcAllTransp_sys(1, 0, 1, 0);
  const std::vector<double> winter = system();
  ASSERT_GT(winter[0], 0.0);

  CalcAllWindow_system(1, 0, 1, 0);
  EXPECT_EQ(system(), winter);

  Execute("UPDATE Transparent_system SET Environment_id = 3");
  CalcAllTransp_sys(1, 0, 1, 0);
  const std::vector<double> summer = system();
  EXPECT_NE(summer, winter);
  EXPECT_GT(summer[1], 0.0);
  EXPECT_NEAR(window("u_value"), 0.724236 * summer[0] + 0.386069 + 0.152274, 1e-5);
  EXPECT_NEAR(window("g_value"), 0.724236 * summer[1], 1e-5);
  EXPECT_NEAR(window("transmission_solar"), 0.724236 * summer[2], 1e-5);
  EXPECT_NEAR(window("area_transparent_system"), 1.3184, 1e-5);
  EXPECT_NEAR(window("area_frame"), 0.5020, 1e-5);
  EXPECT_NEAR(window("perimeter"), 4.62, 1e-5);
  // Only the system's own winter calculation has no sun.
  EXPECT_EQ(Shown(boxes_->Boxes()), "QOR warning message: Transparent System Float 4 mm: the environment has no solar "
                                    "radiation, the g-value is not computed\n");

  // The report calculates the same window again and embeds the system's report body.
  boxes_->Clear();
  qor::process::ScopedRecordingLauncher starts;
  const float u = window("u_value");
  CreateTableWindowSysSolAbs(1, 0x601, 0);
  const std::string report = qor::test::ReadFile(folder_ / "report.tmp");
  EXPECT_TRUE(report.starts_with("--- Report window system : Reference window --- \n")) << report;
  EXPECT_NE(report.find("--- System description ---"), std::string::npos);
  EXPECT_NE(report.find("--- Report transparent system : Float 4 mm --- "), std::string::npos);
  EXPECT_EQ(starts->CommandLines(), std::vector<std::string>{"notepad.exe report.tmp"});
  EXPECT_EQ(window("u_value"), u);
  EXPECT_EQ(system(), summer);
  EXPECT_EQ(Shown(boxes_->Boxes()), "");
}

// A frame with a number that is NULL or not finite is shown as a failure and not used: the window's row
// keeps what it holds until the frame is repaired.
TEST_F(Exports, AFrameWithANumberThatIsMissingOrNotFiniteStopsTheWindowUntilRepaired) {
  PlaceReferenceWindow(folder_);
  CalcAllTransp_sys(1, 0, 1, 0);
  const auto written = [this] { return Value("SELECT u_value + area_frame FROM Window_system"); };
  const double before = written();
  const struct {
    const char* bad;
    const char* shown;
  } cases[] = {{"NULL", "Frame 1: u_value NULL is not a number; the record is not used\n"},
               {"'nan'", "Frame 1: u_value 'nan' is not a finite number; the record is not used\n"},
               {"1e999", "Frame 1: u_value inf is not a finite number; the record is not used\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad);
    Execute(std::string("UPDATE Frame SET u_value = ") + c.bad);
    boxes_->Clear();
    CalcAllWindow_system(1, 0, 1, 0);
    EXPECT_EQ(Shown(boxes_->Boxes()), std::string("QOR error message: ") + c.shown);
    EXPECT_EQ(written(), before);
  }
  Execute("UPDATE Frame SET u_value = 1.4");
  CalcAllWindow_system(1, 0, 1, 0);
  EXPECT_NE(written(), before);
}

TEST_F(Exports, WhenBothFilesExistTheMdbIsUsed) {
  Write("QOR.mde", "not a database");
  EXPECT_EQ(CalcRCPane(1), 0.0);
  const std::string mdeOnly = Shown(boxes_->Boxes());
  EXPECT_NE(mdeOnly.find("QOR.mde is not a database"), std::string::npos) << mdeOnly;  // the .mde was tried

  boxes_->Clear();
  MakeDatabase();
  EXPECT_EQ(CalcRCPane(1), 0.0);
  EXPECT_EQ(Shown(boxes_->Boxes()), "Error: Unknown id: no pane 1\n");
}

// A program with the database open through a connection of its own keeps that connection's lock
// through a call: the call finds the file without opening it, since closing any descriptor of a file
// drops every lock the process holds on it.
TEST_F(Exports, ACallLeavesTheLocksOfTheProgramsOwnConnection) {
  MakeDatabase();
  // In write-ahead logging a reader holds its lock on the file while a writer writes.
  Execute("PRAGMA journal_mode = WAL;");
  {
    qor::ado::Connection own;
    own.Open("Data Source=" + (folder_ / "QOR.mdb").string() + ";");
    qor::ado::Recordset reading;
    reading.Open(own, "SELECT count(*) FROM Pane");  // a statement in progress holds a shared lock
    ASSERT_TRUE(qor::test::HoldsRecordLock(folder_ / "QOR.mdb"));
    EXPECT_EQ(CalcRCPane(1), 0.0);
    EXPECT_EQ(Shown(boxes_->Boxes()), "Error: Unknown id: no pane 1\n");
    EXPECT_TRUE(qor::test::HoldsRecordLock(folder_ / "QOR.mdb"));
  }
  Execute("PRAGMA journal_mode = DELETE;");
}

namespace {

// Answers every box, and makes one further exported call from inside the first box: from the same
// thread, as a message loop under a box may, or from another thread of the program.
class NestingPresenter : public qor::ui::RecordingPresenter {
public:
  explicit NestingPresenter(bool fromAnotherThread) : fromAnotherThread_(fromAnotherThread) {}
  int Show(const qor::ui::Box& box) override {
    const int answer = RecordingPresenter::Show(box);
    if (!nested_) {
      nested_ = true;
      // The nested call must leave the running call's current directory alone.
      fs::current_path(fs::temp_directory_path());
      if (fromAnotherThread_) std::thread([this] { nestedResult_ = CalcRCShading(2); }).join();
      else nestedResult_ = CalcRCShading(2);
      connectedDuringBox_ = CurrentDatabase != nullptr;
      directoryKept_ = fs::current_path() == fs::temp_directory_path();
    }
    return answer;
  }
  const bool fromAnotherThread_;
  bool nested_ = false;
  double nestedResult_ = -1;
  bool connectedDuringBox_ = false;
  bool directoryKept_ = false;
};

}  // namespace

// A call is refused while another runs, whichever thread makes it: it is not queued, and it touches
// nothing of the running call.
TEST_F(Exports, ACallWhileAnotherRunsIsRefusedAndTheRunningCallCompletes) {
  MakeDatabase();
  for (const bool fromAnotherThread : {false, true}) {
    SCOPED_TRACE(fromAnotherThread ? "from another thread" : "from inside a box");
    auto presenter = std::make_shared<NestingPresenter>(fromAnotherThread);
    const auto previous = qor::ui::SetPresenter(presenter);
    EXPECT_EQ(CalcRCPane(1), 0.0);
    qor::ui::SetPresenter(previous);
    EXPECT_EQ(presenter->nestedResult_, 0.0);
    EXPECT_TRUE(presenter->connectedDuringBox_);
    EXPECT_TRUE(presenter->directoryKept_);
    EXPECT_EQ(Shown(presenter->Boxes()),
              "Error: Unknown id: no pane 1\n"
              "Warning: Patience Please, I am computing \n");
    EXPECT_EQ(presenter->Boxes()[1].style, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(CurrentDatabase, nullptr);
  }
  // The next call connects normally.
  EXPECT_EQ(CalcRCShading(2), 0.0);
  EXPECT_EQ(Shown(boxes_->Boxes()), "Error: Unknown id: no shading 2\n");
}

TEST_F(Exports, ASpectraFileRemovedFailsEveryCallUntilItIsBack) {
  MakeDatabase();
  fs::remove(folder_ / "beta_3.dat");
  EXPECT_EQ(CalcRCPane(1), 0.0);
  EXPECT_EQ(CalcRCShading(1), 0.0);
  EXPECT_EQ(Shown(boxes_->Boxes()), "Error: Cannot open file beta_3.dat\nError: Cannot open file beta_3.dat\n");
  EXPECT_EQ(CurrentDatabase, nullptr);

  boxes_->Clear();
  fs::copy_file(fs::path(QOR_SPECTRA_DIR) / "beta_3.dat", folder_ / "beta_3.dat");
  EXPECT_EQ(CalcRCPane(1), 0.0);
  EXPECT_EQ(Shown(boxes_->Boxes()), "Error: Unknown id: no pane 1\n");
}

TEST_F(Exports, TheSettingsRowIsReadWholeOrNotAtAll) {
  MakeDatabase("INSERT INTO Settings VALUES (-1, 0, 0, -1, 0, 0, 2, 400);");
  CalcRCPane(1);
  EXPECT_TRUE(calcContext.OnlyCen());
  EXPECT_EQ(calcContext.AirMass(), 1);
  EXPECT_EQ(calcContext.NumberOfRays(), 400);

  // One value that cannot be read: the error is shown and all eight keep their values.
  Execute("UPDATE Settings SET OnlyCen = 0, airmass1 = 0, airmass2 = -1, NumberOfRays = 'many';");
  boxes_->Clear();
  CalcRCPane(1);
  const std::string shown = Shown(boxes_->Boxes());
  EXPECT_NE(shown.find("QOR error message: Settings: NumberOfRays 'many' is not a whole number; the settings read "
                       "before stay in use"),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("COM error: "), std::string::npos) << shown;
  EXPECT_NE(shown.find("Error: Unknown id"), std::string::npos) << shown;
  EXPECT_TRUE(calcContext.OnlyCen());
  EXPECT_EQ(calcContext.AirMass(), 1);
  EXPECT_EQ(calcContext.CalculationMethod(), 2);
  EXPECT_EQ(calcContext.NumberOfRays(), 400);

  // An empty table keeps the values without a box.
  Execute("DELETE FROM Settings;");
  boxes_->Clear();
  CalcRCPane(1);
  EXPECT_EQ(Shown(boxes_->Boxes()), "Error: Unknown id: no pane 1\n");
  EXPECT_EQ(calcContext.AirMass(), 1);

  Execute("INSERT INTO Settings VALUES (0, 0, -1, 0, 0, -1, 1, 0);");
  CalcRCPane(1);
  EXPECT_FALSE(calcContext.OnlyCen());
  EXPECT_EQ(calcContext.AirMass(), 2);
  EXPECT_EQ(calcContext.CalcMode(), 3);
}

TEST_F(Exports, TheRoadNamesAnUnknownIdAndAFailedWriteBackByTheExport) {
  MakeDatabase();
  {
    ExportCall call("CreateTablePane");
    ASSERT_TRUE(call.Connected());
    EXPECT_EQ(call.Record<int>(nullptr, "pane", 7), nullptr);
    int record = 0;
    EXPECT_EQ(call.Record(&record, "pane", 8), &record);
    call.CheckWriteBack(1);
    call.CheckWriteBack(0);
  }
  EXPECT_EQ(CurrentDatabase, nullptr);
  const auto shown = boxes_->Boxes();
  EXPECT_EQ(Shown(shown), "Error: Unknown id: no pane 7\nError: Write error in CreateTablePane\n");
  EXPECT_EQ(shown[0].style, MB_OK | MB_ICONERROR);
  EXPECT_EQ(shown[1].style, MB_OK);

  boxes_->Clear();
  Disconnect();
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(Shown(boxes_->Boxes()), "Warning: Not connected to a database\n");
  EXPECT_EQ(boxes_->Boxes()[0].style, MB_OK | MB_ICONWARNING);
}

namespace {

// Throws from inside every export, after it connected, while the guard is set.
class ThrowingExports {
public:
  explicit ThrowingExports(std::function<void()> thrower) {
    SetExportTestHook([thrower](const char*) { thrower(); });
  }
  ~ThrowingExports() { SetExportTestHook(nullptr); }
  ThrowingExports(const ThrowingExports&) = delete;
  ThrowingExports& operator=(const ThrowingExports&) = delete;
};

}  // namespace

// After the export's work and its writes: the exception is shown once, the writes are taken back and
// the export gives its failure value.
TEST_F(Exports, AnUnexpectedExceptionIsShownOnceWithTheExportsNameAndTheCallFails) {
  pane_exports_test::PlaceDemoPaneDatabase(folder_);
  qor::process::ScopedRecordingLauncher starts;  // the table's viewer
  const auto written = [this] {
    return Value("SELECT Ra FROM Pane WHERE PaneID = 4") +
           Value("SELECT transmission_solar_outdoor FROM Pane_integrated_data WHERE PaneID = 4 AND angle = 0");
  };
  ASSERT_EQ(written(), 0.0);  // the demo rows before their first calculation
  struct Case {
    const char* name;
    std::function<void()> thrower;
    std::function<void()> call;
    const char* text;
  };
  const Case cases[] = {
      {"range", [] { throw std::out_of_range("vector index 12"); }, [] { EXPECT_EQ(CalcRCPane(4), 0.0); },
       "Unexpected error in CalcRCPane: vector index 12"},
      {"allocation", [] { throw std::bad_alloc(); }, [] { CreateTablePane(2, 1, 0); }, kOutOfMemoryText},
      {"filesystem",
       [] { throw fs::filesystem_error("cannot enter", std::make_error_code(std::errc::no_such_file_or_directory)); },
       [] { EXPECT_EQ(CalcRCPane(3), 0.0); },
       "Unexpected error in CalcRCPane: filesystem error: cannot enter: No such file or directory"},
      {"not an exception class", [] { throw 42; }, [] { EXPECT_EQ(CalcRCPane(1), 0.0); },
       "Unexpected error in CalcRCPane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_->Clear();
    {
      ThrowingExports throwing(c.thrower);
      c.call();
    }
    const auto shown = boxes_->Boxes();
    ASSERT_EQ(shown.size(), 1u) << Shown(shown);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].style, MB_OK | MB_ICONERROR);
    EXPECT_EQ(CurrentDatabase, nullptr);  // disconnected on the way out
  }
  EXPECT_EQ(written(), 0.0);  // the spectral pane's Ra and band values were taken back

  // The next call works as always.
  boxes_->Clear();
  EXPECT_EQ(CalcRCPane(4), 1.0);
  EXPECT_EQ(Shown(boxes_->Boxes()), "");
  EXPECT_GT(written(), 0.0);
}

}  // namespace qor::calc
