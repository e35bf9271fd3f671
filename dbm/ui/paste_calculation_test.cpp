// The two halves of the system on one database: the real pane files pasted by the database manager
// into the calculation database beside this program, then computed by the calculation library.

#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <string>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "process/process_environment.h"
#include "entry/qordll.h"
#include "entry/testing/pane_exports_test_support.h"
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
  PasteCalculationTest() { calc::pane_exports_test::PlaceDemoPaneDatabase(folder_); }
  ~PasteCalculationTest() override {
    window_->close();
    window_.reset();
    MainModule::AllDataSources = std::make_shared<DataSources>();
    MainModule::CurrentDataSource.reset();
    fs::remove(folder_ / "QOR.mdb");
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

  const fs::path folder_ = process::ExecutableFolder();
};

TEST_F(PasteCalculationTest, PastedPaneFilesGiveTheEn410ValuesOfTheSameFilesInTheDemoDatabase) {
  window_->show();
  OpenThrough("mnuFileOpenQORDatabase", folder_ / "QOR.mdb");
  const fs::path files = fs::path(QOR_DEMO_DIR) / "pane-files";
  prompts_->AnswerTextFileType(1).AnswerFiles({(files / "CLEAR_3.DAT").string(), (files / "CLEAR5.LOF").string()});
  Find<QAction>("mnuFileOpenTextFiles")->trigger();
  Click(MainModule::AllDataSources->Item(2));  // the folder's file list
  Grid().Select(1, 0, 2, 0);
  window_->SelectGridRows();
  window_->CopyRecords();
  Click(MainModule::AllDataSources->Item(1));
  prompts_->AnswerInput("Pasted");
  Find<QAction>("mnuEditPaste")->trigger();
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

}  // namespace
}  // namespace qor::dbm
