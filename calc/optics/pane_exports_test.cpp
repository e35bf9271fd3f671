// CalcRCPane on the demo panes of every kind, called through the library by a program in a folder of
// its own with the database and the spectra files beside it: which columns each kind writes, and the
// clear float glass of CLEAR_3.DAT against an independent EN 410 integration of the same file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "testing/pane_exports_test_support.h"
#include "test_database.h"
#include "process/process_environment.h"
#include "records/band_tables.h"
#include "records/qordll.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNineColumns[] = {
    "reflection_solar_outdoor",  "reflection_solar_indoor",  "transmission_solar_outdoor",
    "reflection_visual_outdoor", "reflection_visual_indoor", "transmission_visual_outdoor",
    "reflection_UV_outdoor",     "reflection_UV_indoor",     "transmission_UV_outdoor"};

// Every cell of the pane tables as "table/row key/column" -> value text.
using Snapshot = std::map<std::string, std::string>;

class PaneExports : public ::testing::Test {
protected:
  void SetUp() override {
    pane_exports_test::PlaceDemoPaneDatabase(folder_);
  }
  void TearDown() override { fs::remove(folder_ / "QOR.mdb"); }

  void Open(qor::ado::Connection& connection) const {
    connection.Open("Data Source=" + (folder_ / "QOR.mdb").string() + ";");
  }
  void Execute(const std::string& sql) const {
    qor::ado::Connection connection;
    Open(connection);
    connection.Execute(sql);
  }

  Snapshot Take() const {
    qor::ado::Connection connection;
    Open(connection);
    Snapshot cells;
    const struct {
      const char* table;
      const char* key;
    } tables[] = {{"Pane", "PaneID"},
                  {"Pane_integrated_data", "PaneID || '/' || angle"},
                  {"Pane_spectral_data", "PaneID || '/' || angle || '/' || wavelength"}};
    for (const auto& t : tables) {
      qor::ado::Recordset rows;
      rows.Open(connection, std::string("SELECT ") + t.key + " AS row_key, * FROM " + t.table);
      for (; !rows.Eof(); rows.MoveNext()) {
        const qor::ado::Fields& f = rows.GetFields();
        for (int i = 1; i < f.Count(); ++i)
          cells[std::string(t.table) + "/" + f.Item(0).ToText() + "/" + f.Name(i)] =
              f.Item(i).IsNull() ? "NULL" : f.Item(i).ToText();
      }
    }
    return cells;
  }
  double Value(const std::string& sql) const {
    qor::ado::Connection connection;
    Open(connection);
    qor::ado::Recordset rows;
    rows.Open(connection, sql);
    return rows.GetFields().Item(0).ToDouble();
  }

  const fs::path folder_ = qor::process::ExecutableFolder();
  qor::ui::ScopedRecordingPresenter boxes_;
};

std::set<std::string> Changed(const Snapshot& before, const Snapshot& after) {
  std::set<std::string> changed;
  for (const auto& [cell, value] : after)
    if (!before.count(cell) || before.at(cell) != value) changed.insert(cell);
  for (const auto& [cell, value] : before)
    if (!after.count(cell)) changed.insert(cell);
  return changed;
}

TEST_F(PaneExports, EachKindWritesRaAndTheSpectralKindsTheNineNormalValuesOfTheZeroDegreeRow) {
  struct Case {
    int paneId;
    bool spectralWriteBack;  // Ra and the nine values change; else nothing changes
  };
  // 1 uncoated, 2 measured, 3 spectral single, 4 spectral multi, 5 film, 6 estimated, 7 spectral
  // estimated, 8 a second spectral single.
  const Case cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, false},
                        {6, false}, {7, true},  {8, true}};
  for (const Case& c : cases) {
    boxes_->Clear();
    const Snapshot before = Take();
    EXPECT_EQ(CalcRCPane(c.paneId), 1.0) << c.paneId;
    EXPECT_TRUE(boxes_->Boxes().empty()) << c.paneId << ": " << boxes_->Boxes().front().text;
    std::set<std::string> expected;
    if (c.spectralWriteBack) {
      const std::string row = "Pane_integrated_data/" + std::to_string(c.paneId) + "/0/";
      for (const char* column : kNineColumns) expected.insert(row + column);
      expected.insert("Pane/" + std::to_string(c.paneId) + "/Ra");
    }
    EXPECT_EQ(Changed(before, Take()), expected) << c.paneId;
  }
}

TEST_F(PaneExports, AnUnknownIdChangesNothing) {
  const Snapshot before = Take();
  EXPECT_EQ(CalcRCPane(999), 0.0);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].text, "Unknown id");
  EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});
}

// One call is one transaction: when its last write-back (Ra) fails, the nine values written before it
// in the same call are taken back; the failure is reported as always and the call still returns 1.
TEST_F(PaneExports, AFailedWriteBackTakesBackTheWholeCall) {
  Execute("CREATE TRIGGER refuse_ra BEFORE UPDATE OF Ra ON Pane BEGIN SELECT RAISE(ABORT, 'Ra refused'); END;");
  const Snapshot before = Take();
  EXPECT_EQ(CalcRCPane(4), 1.0);
  std::vector<std::string> shown;
  for (const auto& box : boxes_->Boxes()) shown.push_back(box.caption + ": " + box.text.substr(0, 40));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].rfind("ADO provider error: ", 0), 0u) << shown[0];
  EXPECT_EQ(shown[1].rfind("COM error: ", 0), 0u) << shown[1];
  EXPECT_EQ(shown[2], "Error: Write error in CalcRCPane");
  EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});

  Execute("DROP TRIGGER refuse_ra;");
  boxes_->Clear();
  EXPECT_EQ(CalcRCPane(4), 1.0);
  EXPECT_TRUE(boxes_->Boxes().empty());
  EXPECT_EQ(Changed(before, Take()).size(), 10u);  // Ra and the nine values land together
}

TEST_F(PaneExports, APaneReadInPartIsNeitherCalculatedNorSaved) {
  Execute("UPDATE Pane SET Ra = NULL WHERE PaneID = 3;");
  const Snapshot before = Take();
  EXPECT_EQ(CalcRCPane(3), 1.0);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_NE(boxes_->Boxes()[0].text.find("not read whole"), std::string::npos);
  EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});
}

TEST_F(PaneExports, WithoutAZeroDegreeRowOnlyRaIsWritten) {
  Execute("UPDATE Pane_integrated_data SET angle = 30 WHERE PaneID = 3;");
  const Snapshot before = Take();
  EXPECT_EQ(CalcRCPane(3), 1.0);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].caption, "QOR message");
  EXPECT_EQ(Changed(before, Take()), std::set<std::string>{"Pane/3/Ra"});
}

// CLEAR_3.DAT: rows "wavelength/um T Rfront Rback" after a header of "{...}" lines.
struct Measured {
  std::vector<double> nm, t, r;
  double At(const std::vector<double>& y, double v) const {
    if (v <= nm.front()) return y.front();
    for (std::size_t i = 1; i < nm.size(); ++i)
      if (v <= nm[i]) return y[i - 1] + (y[i] - y[i - 1]) * (v - nm[i - 1]) / (nm[i] - nm[i - 1]);
    return y.back();
  }
};

Measured ReadPaneFile(const fs::path& path) {
  Measured m;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '{') continue;
    std::istringstream fields(line);
    double um, t, rf, rb;
    if (fields >> um >> t >> rf >> rb) {
      m.nm.push_back(um * 1000);
      m.t.push_back(t);
      m.r.push_back(rf);
    }
  }
  return m;
}

// 41 values at 380 .. 780 nm of a standard spectra file.
std::vector<double> ReadSpectrum(const fs::path& path) {
  std::vector<double> values;
  std::ifstream in(path);
  double w, v;
  while (in >> w >> v) values.push_back(v);
  return values;
}

TEST_F(PaneExports, ClearFloatGlassAgreesWithAnIndependentEn410Integration) {
  const Measured glass = ReadPaneFile(fs::path(QOR_DEMO_DIR) / "pane-files" / "CLEAR_3.DAT");
  // Light: D65 times V(lambda) at 10 nm steps, transmittance interpolated linearly.
  const std::vector<double> d65 = ReadSpectrum(fs::path(QOR_SPECTRA_DIR) / "s_d65.dat");
  const std::vector<double> v = ReadSpectrum(fs::path(QOR_SPECTRA_DIR) / "y_lambda.dat");
  ASSERT_EQ(d65.size(), 41u);
  ASSERT_EQ(v.size(), 41u);
  double light = 0, lightWeights = 0, lightR = 0;
  for (std::size_t i = 0; i < 41; ++i) {
    const double w = d65[i] * v[i];
    light += w * glass.At(glass.t, 380.0 + 10.0 * static_cast<double>(i));
    lightR += w * glass.At(glass.r, 380.0 + 10.0 * static_cast<double>(i));
    lightWeights += w;
  }
  light /= lightWeights;
  lightR /= lightWeights;
  // Solar: the EN 410 air-mass-1 spectrum at its 56 wavelengths.
  double solar = 0, solarWeights = 0;
  for (std::size_t i = 0; i < band_tables::kSolCount; ++i) {
    solar += band_tables::kSolWeightA[i] * glass.At(glass.t, band_tables::kSolWavelength[i]);
    solarWeights += band_tables::kSolWeightA[i];
  }
  solar /= solarWeights;

  EXPECT_EQ(CalcRCPane(3), 1.0);
  const double tv = Value("SELECT transmission_visual_outdoor FROM Pane_integrated_data WHERE PaneID = 3 AND angle = 0");
  const double rv = Value("SELECT reflection_visual_outdoor FROM Pane_integrated_data WHERE PaneID = 3 AND angle = 0");
  const double ts = Value("SELECT transmission_solar_outdoor FROM Pane_integrated_data WHERE PaneID = 3 AND angle = 0");
  const double ra = Value("SELECT Ra FROM Pane WHERE PaneID = 3");
  EXPECT_GE(tv, 0.89);
  EXPECT_LE(tv, 0.91);
  EXPECT_GE(ts, 0.82);
  EXPECT_LE(ts, 0.87);
  EXPECT_GE(ra, 98);
  EXPECT_LE(ra, 100);
  EXPECT_NEAR(tv, light, 0.003);
  EXPECT_NEAR(rv, lightR, 0.003);
  EXPECT_NEAR(ts, solar, 0.005);
}

}  // namespace

}  // namespace qor::calc
