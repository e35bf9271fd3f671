// The two halves of the system on one database: the real pane files pasted by the database manager
// into the calculation database beside this program, then computed by the calculation library; and
// a paste while other programs read the database and run the calculation library on it.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "process/process_environment.h"
#include "entry/qordll.h"
#include "entry/testing/pane_exports_test_support.h"
#include "held_locks.h"
#include "test_scratch_folder.h"
#include "testing/folder_listing.h"
#include "testing/program_beside.h"
#include "testing/ui_test_fixture.h"

namespace qor::dbm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBandColumns[] = {
    "reflection_solar_outdoor",  "reflection_solar_indoor",  "transmission_solar_outdoor",
    "reflection_visual_outdoor", "reflection_visual_indoor", "transmission_visual_outdoor",
    "reflection_UV_outdoor",     "reflection_UV_indoor",     "transmission_UV_outdoor"};

class PasteCalculationTest : public testing::MainWindowTest {
protected:
  PasteCalculationTest() {
    RemoveDatabase();  // with the log that a run which ended abnormally left beside it
    calc::pane_exports_test::PlaceDemoPaneDatabase(folder_);
  }
  ~PasteCalculationTest() override {
    window_->close();
    window_.reset();
    MainModule::AllDataSources = std::make_shared<DataSources>();
    MainModule::CurrentDataSource.reset();
    RemoveDatabase();
  }

  void RemoveDatabase() const {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(folder_ / ("QOR.mdb" + std::string(suffix)));
  }

  double Value(const std::string& sql) const {
    ado::Connection connection;
    connection.OpenFile((folder_ / "QOR.mdb").string(), "");
    ado::Recordset rows;
    rows.Open(connection, sql);
    return rows.GetFields().Item(0).ToDouble();
  }
  double Band(const char* column, int paneId) const {
    return Value(std::string("SELECT ") + column + " FROM Pane_integrated_data WHERE angle = 0 AND PaneID = " +
                 std::to_string(paneId));
  }

  // The pane files of the demo folder pasted into the Panes of the database beside this program,
  // under the group given, as a user does: the database opened, the files opened as a data source,
  // all of them selected and copied, the database's Panes chosen, pasted.
  void PastePaneFiles(const std::vector<std::string>& names, const std::string& group) {
    window_->show();
    OpenThrough("mnuFileOpenQORDatabase", folder_ / "QOR.mdb");
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back((fs::path(QOR_DEMO_DIR) / "pane-files" / name).string());
    prompts_->AnswerTextFileType(1).AnswerFiles(paths);
    Find<QAction>("mnuFileOpenTextFiles")->trigger();
    Click(MainModule::AllDataSources->Item(2));  // the folder's file list
    Grid().Select(1, 0, static_cast<int>(names.size()), 0);
    window_->SelectGridRows();
    window_->CopyRecords();
    Click(MainModule::AllDataSources->Item(1));
    prompts_->AnswerInput(group);
    Find<QAction>("mnuEditPaste")->trigger();
  }

  const fs::path folder_ = process::ExecutableFolder();
};

TEST_F(PasteCalculationTest, PastedPaneFilesGiveTheEn410ValuesOfTheSameFilesInTheDemoDatabase) {
  PastePaneFiles({"CLEAR_3.DAT", "CLEAR5.LOF"}, "Pasted");
  const int clear3 = static_cast<int>(Value("SELECT PaneID FROM Pane WHERE name = 'CLEAR_3.DAT'"));
  const int clear5 = static_cast<int>(Value("SELECT PaneID FROM Pane WHERE name = 'CLEAR5.LOF'"));
  ASSERT_GT(clear3, 8);  // after the eight demo panes
  ASSERT_GT(clear5, 8);

  // The demo's rows of the same files: 3 CLEAR_3.DAT, 8 CLEAR5.LOF.
  for (const int pane : {3, 8, clear3, clear5}) EXPECT_EQ(CalcRCPane(pane), 1.0) << pane;
  EXPECT_GE(Band("transmission_visual_outdoor", clear3), 0.89);
  EXPECT_LE(Band("transmission_visual_outdoor", clear3), 0.91);
  EXPECT_GE(Band("transmission_solar_outdoor", clear3), 0.82);
  EXPECT_LE(Band("transmission_solar_outdoor", clear3), 0.87);
  const double ra = Value("SELECT Ra FROM Pane WHERE PaneID = " + std::to_string(clear3));
  EXPECT_GE(ra, 98);
  EXPECT_LE(ra, 100);
  for (const auto& [demo, pasted] : {std::pair{3, clear3}, std::pair{8, clear5}})
    for (const char* column : kBandColumns) EXPECT_NEAR(Band(column, pasted), Band(column, demo), 1e-6) << column;
  EXPECT_EQ(Value("SELECT Ra FROM Pane WHERE PaneID = " + std::to_string(clear5)),
            Value("SELECT Ra FROM Pane WHERE PaneID = 8"));
}

// A pane file of one's own as the documentation's worked page pastes it: LOW-E_5.LOF from the folder
// of pane files into the Panes of the calculation database, under a group asked for. No other
// question comes; the row is a spectral pane whose angles are estimated (kind 7), with its header's
// values and one angle row at 0 degrees, its rows in nanometres, and the library computes it as the
// demo's pane 4 of the same file.
TEST_F(PasteCalculationTest, APaneFileOfOnesOwnBecomesAPaneOfKind7ThatCalculatesAsTheDemoPaneOfTheSameFile) {
  PastePaneFiles({"LOW-E_5.LOF"}, "My panes");
  EXPECT_EQ(prompts_->Boxes().size(), 0u);

  const int pane = static_cast<int>(Value("SELECT PaneID FROM Pane WHERE name = 'LOW-E_5.LOF'"));
  EXPECT_EQ(pane, 9);  // the next after the eight demo panes
  const std::string row = " FROM Pane WHERE PaneID = 9";
  EXPECT_EQ(Value("SELECT spectral_pane" + row), -1);
  EXPECT_EQ(Value("SELECT single_layer" + row), 0);
  EXPECT_EQ(Value("SELECT use_estimation" + row), -1);
  EXPECT_EQ(Value("SELECT with_and_without_film" + row), 0);
  EXPECT_NEAR(Value("SELECT thickness" + row), 4.7244, 1e-6);
  EXPECT_EQ(Value("SELECT conduction" + row), 1);
  EXPECT_NEAR(Value("SELECT emission_IR_outdoor" + row), 0.1579693, 1e-7);
  EXPECT_NEAR(Value("SELECT emission_IR_indoor" + row), 0.84, 1e-7);
  EXPECT_EQ(Value("SELECT transmission_IR_outdoor + transmission_IR_indoor" + row), 0);
  EXPECT_EQ(Value("SELECT count(*) FROM Groups WHERE GroupID = (SELECT groupID" + row + ") AND GroupName = 'My panes'"), 1);
  EXPECT_EQ(Value("SELECT count(*) FROM Pane_integrated_data WHERE PaneID = 9"), 1);
  EXPECT_EQ(Value("SELECT angle FROM Pane_integrated_data WHERE PaneID = 9"), 0);
  EXPECT_EQ(Value("SELECT count(*) FROM Pane_spectral_data WHERE PaneID = 9 AND angle = 0"), 392);
  EXPECT_EQ(Value("SELECT min(wavelength) FROM Pane_spectral_data WHERE PaneID = 9"), 300);
  EXPECT_EQ(Value("SELECT max(wavelength) FROM Pane_spectral_data WHERE PaneID = 9"), 25000);

  EXPECT_EQ(CalcRCPane(4), 1.0);
  EXPECT_EQ(CalcRCPane(9), 1.0);
  for (const char* column : kBandColumns) EXPECT_NEAR(Band(column, 9), Band(column, 4), 1e-6) << column;
  EXPECT_EQ(Value("SELECT Ra" + row), Value("SELECT Ra FROM Pane WHERE PaneID = 4"));
}

// Two hundred pane files pasted in write-ahead logging while two programs count the panes, each
// time on a connection of their own, two more calculate demo panes through the library, and the open
// dialog lists the folder (its model reads the folder again at every change of the log). The manager
// keeps its locks on the database and its shared memory throughout, so that none of the others takes
// the database for unused: every pane is stored, every result of the library too, and the database
// is whole.
TEST_F(PasteCalculationTest, APasteBesideProgramsThatReadAndCalculateStoresEveryPaneAndEveryResult) {
  constexpr int kPanes = 200;
  const test::ScratchFolder files("paste-beside");
  const std::string pane = test::ReadFile(fs::path(QOR_DEMO_DIR) / "pane-files" / "CLEAR_3.DAT");
  std::vector<std::string> paths;
  for (int i = 1; i <= kPanes; ++i) {
    const std::string name = "P" + std::to_string(1000 + i) + ".DAT";
    files.Write(name, pane);
    paths.push_back((files / name).string());
  }
  window_->show();
  const fs::path database = folder_ / "QOR.mdb";
  const std::string sharedMemory = database.string() + "-shm";
  OpenThrough("mnuFileOpenQORDatabase", database);
  prompts_->AnswerTextFileType(1).AnswerFiles(paths);
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  Click(MainModule::AllDataSources->Item(2));
  Grid().Select(1, 0, kPanes, 0);
  window_->SelectGridRows();
  window_->CopyRecords();
  Click(MainModule::AllDataSources->Item(1));
  ASSERT_TRUE(testing::ShowFolder(*window_->FileDialog(), folder_));

  // In write-ahead logging the manager's connection holds a lock on each of the two files for as long
  // as it is open; the watch looks while the paste lets the window's events run.
  int looks = 0, locksLost = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!fs::exists(sharedMemory)) return;  // before the first write
    ++looks;
    if (!test::HoldsRecordLock(database) || !test::HoldsRecordLock(sharedMemory)) ++locksLost;
  });
  watch.start(100);
  std::vector<std::unique_ptr<testing::ProgramBeside>> programs;
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"read"}, {"read"}, {"calc", "3"}, {"calc", "4"}})
    programs.push_back(std::make_unique<testing::ProgramBeside>(arguments));
  prompts_->AnswerInput("Pasted");
  Find<QAction>("mnuEditPaste")->trigger();
  watch.stop();
  EXPECT_TRUE(test::HoldsRecordLock(database));
  EXPECT_TRUE(test::HoldsRecordLock(sharedMemory));

  for (const auto& program : programs) {
    const std::optional<calc::concurrent_calls::Tally> tally = program->Stop();
    ASSERT_TRUE(tally) << "a program beside the manager did not end normally";
    EXPECT_GT(tally->calls, 0);
    EXPECT_EQ(tally->failed, 0) << tally->firstBox;
    EXPECT_EQ(tally->lost, 0);
  }
  EXPECT_GT(looks, 0);
  EXPECT_EQ(locksLost, 0);
  EXPECT_EQ(Find<QLabel>("sbStatusBarPanel1")->text().toStdString(),
            "Ready: " + std::to_string(kPanes) + " of " + std::to_string(kPanes) + " records copied.");
  const std::string pasted = "(SELECT PaneID FROM Pane WHERE name GLOB 'P1[0-9][0-9][0-9].DAT')";
  EXPECT_EQ(Value("SELECT count(*) FROM " + pasted), kPanes);
  EXPECT_EQ(Value("SELECT count(*) FROM Pane_integrated_data WHERE angle = 0 AND PaneID IN " + pasted), kPanes);
  const double rowsOfAPane = Value(
      "SELECT count(*) FROM Pane_spectral_data WHERE PaneID = (SELECT PaneID FROM Pane WHERE name = 'P1001.DAT')");
  EXPECT_GT(rowsOfAPane, 100);
  EXPECT_EQ(Value("SELECT count(*) FROM Pane_spectral_data WHERE PaneID IN " + pasted), kPanes * rowsOfAPane);
  ado::Connection check;
  check.OpenFile(database.string(), "");
  ado::Recordset integrity;
  integrity.Open(check, "PRAGMA integrity_check;");
  EXPECT_EQ(integrity.GetFields().Item(0).ToText(), "ok");
}

}  // namespace
}  // namespace qor::dbm
