// The shading exports end to end, called by a program in a folder of its own with the demo shadings
// and the spectra files beside it: which columns each kind writes, the 90-degree limits, the faults
// that must write nothing (a failing ray tracer, an unknown method, a geometry that cannot be
// modelled), measured values and stored results that are missing or not finite, the exchange file the
// ray tracer is sent, the bands a model shading leaves out for want of slat data, and the reports of
// every kind.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/exchange_files.h"
#include "geometry/shading_clock.h"
#include "geometry/worker_pool.h"
#include "int_lou/int_lou_az0.h"
#include "optics/shading_ray_tracer.h"
#include "optics/shading_table.h"
#include "optics/testing/ray_tracing_requests.h"
#include "process/launcher.h"
#include "process/process_environment.h"
#include "entry/connection.h"
#include "data/library_state.h"
#include "entry/qor_db.h"
#include "entry/qordll.h"
#include "entry/testing/transparent_system_test_support.h"
#include "test_database.h"
#include "data/testing/database_snapshot.h"
#include "optics/testing/optics_output_test_support.h"
#include "data/testing/spectra_folder.h"
#include "ui/message_box.h"
#include "umbrex/shading_devices.h"
#include "test_scratch_folder.h"

namespace qor::calc {

namespace fs = std::filesystem;

namespace {

std::string Settings(int method, int rays) {
  return "INSERT INTO Settings (OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, "
         "CalculationMethod, NumberOfRays) VALUES (0, -1, 0, 0, -1, 0, " +
         std::to_string(method) + ", " + std::to_string(rays) + ");";
}

// The stand-in dispatcher: keeps every request it is sent, answers with fixed fractions and fails at
// the request given.
struct StubDispatcher {
  static inline std::vector<std::string> requests;
  static inline int failAt = -1;  // 0-based request number

  static int Run() {
    requests.push_back(qor::test::ReadFile(qor::shading::kShadingDevicesDat));
    if (static_cast<int>(requests.size()) - 1 == failAt) return 3;
    qor::shading::OpticalResult result;
    result.front = {0.1, 0.2, 0.05, 0.3, 0.25, 0.45};
    result.back = {0.11, 0.21, 0.06, 0.31, 0.26, 0.46};
    qor::shading::WriteResultFile(result, qor::shading::kShadingDevicesOut);
    return 0;
  }
  static int Clean() {
    fs::remove(qor::shading::kShadingDevicesDat);
    fs::remove(qor::shading::kShadingDevicesOut);
    return 0;
  }
};

class ShadingExports : public ::testing::Test {
protected:
  void SetUp() override {
    CopyStandardSpectra(QOR_SPECTRA_DIR, folder_);
    StubDispatcher::requests.clear();
    StubDispatcher::failAt = -1;
  }
  void TearDown() override {
    SetShadingDispatcher(previous_);
    previous_.cleanFiles();  // the exchange files a failed request of the ray tracer leaves
    for (const char* name : {"QOR.mdb", "report.tmp", "qortable.tmp", "qorplot.tmp"}) fs::remove(folder_ / name);
  }

  void Place(int method = 1, int rays = 1000, const std::string& rows = "") {
    fs::remove(folder_ / "QOR.mdb");
    std::vector<qor::dbbuild::SqlSource> sources{qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()),
                                                 {"settings", Settings(method, rays)},
                                                 qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / "shadings.sql")};
    if (!rows.empty()) sources.push_back({"rows", rows});
    qor::dbbuild::BuildDatabase(folder_ / "QOR.mdb", sources);
  }
  void UseStub() { previous_ = SetShadingDispatcher({&StubDispatcher::Run, &StubDispatcher::Clean}); }

  Snapshot Take() const {
    return TakeSnapshot(folder_ / "QOR.mdb",
                        {{"Shading", "Shading_id"},
                         {"Shading_integrated_data_temp", "Shading_id || '/' || angle || '/' || angle_hor"},
                         {"Shading_spectral_data", "Shading_ID || '/' || wavelength"}});
  }
  void Execute(const std::string& sql) const { ExecuteSql(folder_ / "QOR.mdb", sql); }
  double Value(const std::string& sql) const { return FirstValue(folder_ / "QOR.mdb", sql); }
  // What a calculation changed since before, for shading 1: no cell of the bands left out, and the
  // outdoor direct transmittance of each band computed at every angle row.
  void ExpectBandsWritten(const Snapshot& before, const std::vector<std::string>& left,
                          const std::vector<std::string>& computed) const {
    const std::set<std::string> changed = Changed(before, Take());
    for (const std::string& cell : changed)
      for (const std::string& band : left) EXPECT_EQ(cell.find("_" + band + "_"), std::string::npos) << cell;
    for (const std::string& band : computed)
      for (int angle = -90; angle <= 90; angle += 10)
        for (const int row : {angle, 1000})
          EXPECT_TRUE(changed.contains("Shading_integrated_data_temp/1/" + std::to_string(row) + "/0/transmission_" +
                                       band + "_outdoor_dir_dir"))
              << band << " " << row;
  }
  double AngleValue(int id, int angle, const std::string& column) const {
    return Value("SELECT " + column + " FROM Shading_integrated_data_temp WHERE Shading_id = " + std::to_string(id) +
                 " AND angle = " + std::to_string(angle));
  }
  std::string Shown() {
    std::string text;
    for (const auto& box : boxes_->Boxes()) text += box.caption + ": " + box.text + "\n";
    return text;
  }

  const fs::path folder_ = qor::process::ExecutableFolder();
  qor::ui::ScopedRecordingPresenter boxes_;
  qor::process::ScopedRecordingLauncher starts_;
  ShadingDispatcher previous_ = CurrentShadingDispatcher();
};

const char* kBands[] = {"solar", "visual", "uv"};

// The box of the demo's venetian blind when it is computed in its solar band alone, its visual and UV
// slat values set to 0.
const std::string kVisualAndUvLeftOut =
    "QOR message: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): the visual and UV bands are not "
    "calculated: every slat reflectance and transmittance of them (the columns beginning with Vis_ and Uv_) is 0, "
    "which stands for a band without data, and their angle rows keep their values. To calculate black slats, "
    "give them the little they reflect (0.001, say)\n";

// The box of a spectral shading with rows every 10 nm from 280 to 2500 nm: the UV band's standard
// wavelengths lie 5 nm apart, and every other interval between them without a row is a gap heavier than
// the fit allows.
std::string UvNotCoveredBy10nmRows(const std::string& shading) {
  return "QOR message: Shading " + shading + ": the UV band is not calculated: its spectral rows (280 to 2500 nm) do "
         "not cover it (282.5 to 377.5 nm), and its angle rows keep their values\n";
}
const std::string kDemoBlind = "1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees)";

// The box of the demo's venetian blind made spectral with rows from 420 to 780 nm only.
const std::string kSolarAndUvNotCovered =
    "QOR message: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): the solar and UV bands are not "
    "calculated: its spectral rows (420 to 780 nm) do not cover them (solar 300 to 2500 nm and UV 282.5 to 377.5 nm), "
    "and their angle rows keep their values\n";

// The cells a shading may change: its name and four IR columns, and for the model kinds the 24
// values of its angle rows.
bool Allowed(const std::string& cell, int id, bool angleRows) {
  const std::string row = "Shading/" + std::to_string(id) + "/";
  for (const char* column : {"name", "emission_IR_outdoor", "emission_IR_indoor", "transmission_IR_outdoor",
                             "transmission_IR_indoor"})
    if (cell == row + column) return true;
  const std::string angleRow = "Shading_integrated_data_temp/" + std::to_string(id) + "/";
  return angleRows && cell.rfind(angleRow, 0) == 0 && cell.find("/angle", angleRow.size()) == std::string::npos &&
         cell.find("Shading_id") == std::string::npos;
}

TEST_F(ShadingExports, EachKindChangesOnlyItsOwnColumnsAndModelKindsAreOpaqueAlongTheSlats) {
  Place();
  // 1 venetian, 2 pleated, 3 roller blind (kind 1), 4 measured (kind 3).
  for (int id : {1, 2, 3, 4}) {
    boxes_->Clear();
    const Snapshot before = Take();
    EXPECT_EQ(CalcRCShading(id), 1.0);
    EXPECT_EQ(Shown(), "") << id;
    const std::set<std::string> changed = Changed(before, Take());
    for (const std::string& cell : changed) EXPECT_TRUE(Allowed(cell, id, id != 4)) << cell;
    if (id == 4) {
      EXPECT_TRUE(changed.empty());
      continue;
    }
    EXPECT_GT(changed.size(), 100u) << id;
    for (int angle : {90, -90})
      for (const char* band : kBands) {
        const std::string b = band;
        EXPECT_EQ(AngleValue(id, angle, "reflection_" + b + "_outdoor_dir_dir"), 1.0);
        EXPECT_EQ(AngleValue(id, angle, "reflection_" + b + "_indoor_dir_dir"), 1.0);
        for (const char* column : {"transmission_%_outdoor_dir_dir", "transmission_%_indoor_dir_dir",
                                   "transmission_%_outdoor_dir_diff", "transmission_%_indoor_dir_diff"}) {
          std::string name = column;
          name.replace(name.find('%'), 1, b);
          EXPECT_EQ(AngleValue(id, angle, name), 0.0) << name;
        }
      }
  }
  // A roller blind is one material at every angle: T_BB and T_BD of the row, and for diffuse light
  // their sum.
  EXPECT_NEAR(AngleValue(3, 40, "transmission_solar_outdoor_dir_dir"), 0.05, 1e-6);
  EXPECT_NEAR(AngleValue(3, 40, "transmission_solar_outdoor_dir_diff"), 0.15, 1e-6);
  EXPECT_NEAR(AngleValue(3, 1000, "transmission_solar_outdoor_dir_dir"), 0.2, 1e-6);
  // Pleats and roller blinds keep their material's IR values; the slats get the view-factor routine's,
  // which conserve energy.
  EXPECT_NEAR(Value("SELECT emission_IR_outdoor FROM Shading WHERE Shading_id = 2"), 0.85, 1e-9);
  // The pleats go to the view-factor routine as pleats: their facet length and angle describe them
  // without a slat distance, which as slats would leave an opaque layer.
  EXPECT_GT(AngleValue(2, 0, "transmission_solar_outdoor_dir_diff"), 0.1);
  EXPECT_NEAR(Value("SELECT transmission_IR_indoor FROM Shading WHERE Shading_id = 3"), 0.05, 1e-9);
  const double e = Value("SELECT emission_IR_outdoor FROM Shading WHERE Shading_id = 1");
  const double t = Value("SELECT transmission_IR_outdoor FROM Shading WHERE Shading_id = 1");
  EXPECT_GT(e, 0.5);
  EXPECT_GT(t, 0.05);
  EXPECT_LE(e + t, 1.0 + 1e-6);
}

// A pleat, a roller blind and a screen (a generic shading) of a fabric whose faces differ: each IR
// column stores its own face's emissivity, and the fabric's transmittance both ways.
TEST_F(ShadingExports, AFabricStoresEachFacesOwnIrValues) {
  const struct {
    int id, typeID;
    const char* name;
  } fabrics[] = {{2, 3, "pleated blind"}, {3, 1, "roller blind"}, {3, 4, "screen"}};
  for (const auto& fabric : fabrics) {
    SCOPED_TRACE(fabric.name);
    const std::string where = " WHERE Shading_id = " + std::to_string(fabric.id);
    Place(1, 1000,
          "UPDATE Shading SET typeID = " + std::to_string(fabric.typeID) +
              ", emissivity_slat_surf_outd = 0.85, emissivity_slat_surf_ind = 0.10, transmissivity_slat_surf = 0.04" +
              where + ";");
    boxes_->Clear();
    ASSERT_EQ(CalcRCShading(fabric.id), 1.0);
    EXPECT_EQ(Shown(), "");
    EXPECT_NEAR(Value("SELECT emission_IR_outdoor FROM Shading" + where), 0.85, 1e-9);
    EXPECT_NEAR(Value("SELECT emission_IR_indoor FROM Shading" + where), 0.10, 1e-9);
    EXPECT_NEAR(Value("SELECT transmission_IR_outdoor FROM Shading" + where), 0.04, 1e-9);
    EXPECT_NEAR(Value("SELECT transmission_IR_indoor FROM Shading" + where), 0.04, 1e-9);
  }
}

// The IR values of slats whose faces differ (upper 0.9, under 0.1). Closed, the slats show one face
// each way: at 90 degrees (front edges lowered) their upper faces look outdoors, at -90 degrees into
// the room. Turned round, a blind is the same blind at the same angle with its faces exchanged, so
// the indoor values of faces (e1, e2) are the outdoor values of faces (e2, e1). Each side emits, passes
// and reflects what arrives: e + t + r = 1, with r the view-factor routine's reflectance of that side.
TEST_F(ShadingExports, SlatsWithUnequalFacesShowEachSideItsOwnIrValues) {
  struct Ir {
    double eOutdoor, eIndoor, tOutdoor, tIndoor;
  };
  const auto computed = [this](int angle, double eUpper, double eUnder, double tau) {
    Place(1, 1000,
          "UPDATE Shading SET angle = " + std::to_string(angle) + ", emissivity_slat_surf_outd = " +
              std::to_string(eUpper) + ", emissivity_slat_surf_ind = " + std::to_string(eUnder) +
              ", transmissivity_slat_surf = " + std::to_string(tau) + " WHERE Shading_id = 1;");
    boxes_->Clear();
    EXPECT_EQ(CalcRCShading(1), 1.0);
    EXPECT_EQ(Shown(), "");
    const auto column = [this](const char* name) { return Value(std::string("SELECT ") + name + " FROM Shading WHERE Shading_id = 1"); };
    return Ir{column("emission_IR_outdoor"), column("emission_IR_indoor"), column("transmission_IR_outdoor"),
              column("transmission_IR_indoor")};
  };
  for (const int angle : {90, -90}) {
    SCOPED_TRACE(::testing::Message() << "closed at " << angle);
    const Ir closed = computed(angle, 0.9, 0.1, 0);
    EXPECT_NEAR(closed.eOutdoor, angle > 0 ? 0.9 : 0.1, 1e-6);
    EXPECT_NEAR(closed.eIndoor, angle > 0 ? 0.1 : 0.9, 1e-6);
    EXPECT_NEAR(closed.tOutdoor, 0, 1e-6);
    EXPECT_NEAR(closed.tIndoor, 0, 1e-6);
  }
  for (const int angle : {0, 45, -30, 90}) {
    SCOPED_TRACE(::testing::Message() << "slats at " << angle);
    const Ir ir = computed(angle, 0.9, 0.1, 0.05), turned = computed(angle, 0.1, 0.9, 0.05);
    EXPECT_NEAR(ir.eIndoor, turned.eOutdoor, 1e-6);
    EXPECT_NEAR(ir.tIndoor, turned.tOutdoor, 1e-6);
    EXPECT_NEAR(ir.eOutdoor, turned.eIndoor, 1e-6);
    EXPECT_NEAR(ir.tOutdoor, turned.tIndoor, 1e-6);
    const float length = 25, pitch = 20, tilt = static_cast<float>(angle), eUpper = 0.9f, eUnder = 0.1f, tau = 0.05f;
    float rOutdoor = 0, rIndoor = 0;
    int_lou_az0("h", &length, &pitch, &tilt, &eUpper, &eUnder, &tau, nullptr, nullptr, &rOutdoor, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr, &rIndoor, nullptr, nullptr, nullptr, nullptr, 1);
    EXPECT_NEAR(ir.eOutdoor + ir.tOutdoor + rOutdoor, 1, 1e-6);
    EXPECT_NEAR(ir.eIndoor + ir.tIndoor + rIndoor, 1, 1e-6);
  }
}

// The energy balance of every stored angle row of the slatted blind: nothing exceeds what arrives.
TEST_F(ShadingExports, TheSlatModelConservesEnergyAtEveryAngle) {
  Place();
  ASSERT_EQ(CalcRCShading(1), 1.0);
  for (int angle = -80; angle <= 80; angle += 10)
    for (const char* side : {"outdoor", "indoor"}) {
      double total = 0;
      for (const char* part : {"transmission_solar_%_dir_dir", "transmission_solar_%_dir_diff",
                               "reflection_solar_%_dir_dir", "reflection_solar_%_dir_diff"}) {
        std::string name = part;
        name.replace(name.find('%'), 1, side);
        const double v = AngleValue(1, angle, name);
        EXPECT_GE(v, 0);
        total += v;
      }
      // White slats of reflectance 0.7 absorb at least part of the light that strikes them.
      EXPECT_LE(total, 1.0 + 1e-6) << angle << side;
      EXPECT_GT(total, 0.3) << angle << side;
    }
}

// Both methods accept the same slat angles: at +-90 degrees the demo's white slats (25 mm at a
// pitch of 20 mm) close the blind, which then shows each side one white face (reflectance 0.7,
// no transmittance); beyond them both refuse the shading, naming the angle.
TEST_F(ShadingExports, BothMethodsComputeSlatsAtNinetyDegreesAndRefuseTheSameAnglesBeyond) {
  for (const int method : {1, 2}) {
    for (const int angle : {90, -90}) {
      SCOPED_TRACE(::testing::Message() << "method " << method << ", angle " << angle);
      // The solar band only.
      Place(method, 100000,
            "UPDATE Shading SET angle = " + std::to_string(angle) +
                ", Vis_refl_slat_surf_outd = 0, Vis_refl_slat_surf_ind = 0, Uv_refl_slat_surf_outd = 0,"
                " Uv_refl_slat_surf_ind = 0 WHERE Shading_id = 1;");
      boxes_->Clear();
      ASSERT_EQ(CalcRCShading(1), 1.0);
      EXPECT_EQ(Shown(), kVisualAndUvLeftOut);
      for (const int incidence : {0, 40, -60}) {
        for (const char* side : {"outdoor", "indoor"}) {
          const std::string direct = std::string("transmission_solar_") + side + "_dir_dir";
          const std::string scattered = std::string("reflection_solar_") + side + "_dir_diff";
          EXPECT_EQ(AngleValue(1, incidence, direct), 0) << incidence << side;
          // 1200 rays per run for the ray tracer: four standard deviations are 0.053.
          EXPECT_NEAR(AngleValue(1, incidence, scattered), 0.7, 0.06) << incidence << side;
        }
      }
    }
    for (const int angle : {95, -95}) {
      Place(method, 100000, "UPDATE Shading SET angle = " + std::to_string(angle) + " WHERE Shading_id = 1;");
      boxes_->Clear();
      const Snapshot before = Take();
      EXPECT_EQ(CalcRCShading(1), 1.0);
      EXPECT_EQ(Shown(), "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): the slat angle "
                         "must lie within -90 and 90 degrees (angle is " +
                             std::to_string(angle) + "); the shading is not calculated and nothing is written back\n")
          << method;
      EXPECT_EQ(Changed(before, Take()), std::set<std::string>{}) << method << " " << angle;
    }
  }
}

// Slats of the narrowest width the ray tracer resolves (0.01 mm) 20 mm apart hardly shadow the
// pitch: the ray tracer calculates them at every slat angle, passing the beam to within the width
// over the pitch (divided by the cosine of the incidence) and half a launch line of 1200.
TEST_F(ShadingExports, SlatsOfTheNarrowestWidthTheRayTracerResolvesAreCalculated) {
  for (const int angle : {0, 45, 89, -70}) {
    Place(2, 100000, "UPDATE Shading SET slat_length = 0.01, angle = " + std::to_string(angle) + " WHERE Shading_id = 1;");
    boxes_->Clear();
    ASSERT_EQ(CalcRCShading(1), 1.0);
    EXPECT_EQ(Shown(), "") << angle;
    for (const int incidence : {0, 40, -60}) {
      const double shadowed = 0.01 / 20 / std::cos(incidence * M_PI / 180);
      for (const char* side : {"outdoor", "indoor"})
        EXPECT_NEAR(AngleValue(1, incidence, std::string("transmission_solar_") + side + "_dir_dir"), 1 - shadowed / 2,
                    shadowed / 2 + 0.5 / 1200 + 1e-6)
            << angle << " " << incidence << " " << side;
    }
  }
}

TEST_F(ShadingExports, AMeasuredShadingMapsEveryRowToItsAngleAndNamesTheMissingOnes) {
  // Row 30 gone, a second row at 40 degrees (angle_hor 5) and one off the grid.
  Place(1, 1000,
        "DELETE FROM Shading_integrated_data_temp WHERE Shading_id = 4 AND angle = 30;"
        "INSERT INTO Shading_integrated_data_temp (Shading_id, angle, angle_hor) VALUES (4, 45, 0);");
  CreateReportShading(4, 5);
  EXPECT_EQ(Shown(),
            "QOR message: Measured shading 4 (Measured screen) has no angle row at 30 degrees: its angular "
            "properties are not available\n");
  const std::string report = optics_test::ReadText((folder_ / "report.tmp").string());
  // The normal-incidence totals are there all the same: 0.12 direct plus 0.08 scattered.
  EXPECT_NE(report.find(" solar transmittance outdoor        : 0.2 [-] \n"), std::string::npos) << report;

  // With every grid angle there, extra rows do no harm.
  boxes_->Clear();
  Place(1, 1000, "INSERT INTO Shading_integrated_data_temp (Shading_id, angle, angle_hor) VALUES (4, 45, 0);");
  CreateTableShading(4, 1, 0);
  EXPECT_EQ(Shown(), "");
  const std::string table = optics_test::ReadText((folder_ / "qortable.tmp").string());
  EXPECT_NE(table.find("\n   30   0.080   0.080   0.080   0.080   0.000   0.000   0.483   0.483 "), std::string::npos)
      << table;
}

// A slatted blind whose rows cover the visual band only (420 to 780 nm): the visual band is computed and written,
// the solar and UV columns of the angle rows keep what they held.
TEST_F(ShadingExports, ASpectralShadingComputesAndWritesOnlyTheBandsItsSpectraCover) {
  Place(1, 1000,
        "UPDATE Shading SET spectral = -1 WHERE Shading_id = 1;"
        "UPDATE Shading_integrated_data_temp SET transmission_solar_outdoor_dir_diff = 0.5,"
        " transmission_uv_outdoor_dir_diff = 0.25 WHERE Shading_id = 1;"
        "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_out_BD, R_in_BD)"
        " WITH RECURSIVE w(l) AS (SELECT 420 UNION ALL SELECT l + 5 FROM w WHERE l < 780)"
        " SELECT 1, l, 0.8, 0.8 FROM w;");
  EXPECT_EQ(CalcRCShading(1), 1.0);
  EXPECT_EQ(Shown(), kSolarAndUvNotCovered);
  EXPECT_EQ(AngleValue(1, 20, "transmission_solar_outdoor_dir_diff"), 0.5);
  EXPECT_EQ(AngleValue(1, 20, "transmission_uv_outdoor_dir_diff"), 0.25);
  EXPECT_GT(AngleValue(1, 20, "transmission_visual_outdoor_dir_diff"), 0.05);
  // Grey slats of 0.8 give the band value of a band computed from the band value 0.8.
  Place(1, 1000, "UPDATE Shading SET Vis_refl_slat_surf_outd = 0.8, Vis_refl_slat_surf_ind = 0.8 WHERE Shading_id = 1;");
  ASSERT_EQ(CalcRCShading(1), 0.0 + 1.0);
  const double fromBand = AngleValue(1, 20, "transmission_visual_outdoor_dir_diff");
  Place(1, 1000,
        "UPDATE Shading SET spectral = -1 WHERE Shading_id = 1;"
        "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_out_BD, R_in_BD)"
        " WITH RECURSIVE w(l) AS (SELECT 380 UNION ALL SELECT l + 5 FROM w WHERE l < 780)"
        " SELECT 1, l, 0.8, 0.8 FROM w;");
  ASSERT_EQ(CalcRCShading(1), 1.0);
  EXPECT_NEAR(AngleValue(1, 20, "transmission_visual_outdoor_dir_diff"), fromBand, 1e-5);
}

// The fitted material spectra stay apart from the results: a spectral shading computed twice in one
// call gets the same values the second time.
TEST_F(ShadingExports, ASpectralShadingComputedTwiceInOneCallGivesTheSameValues) {
  Place(1, 1000,
        "UPDATE Shading SET spectral = -1 WHERE Shading_id = 1;"
        "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_out_BD, R_in_BD, T_out_BD, T_in_BD)"
        " WITH RECURSIVE w(l) AS (SELECT 280 UNION ALL SELECT l + 10 FROM w WHERE l < 2500)"
        " SELECT 1, l, 0.6, 0.6, 0.1, 0.1 FROM w;");
  QorDB* db = Connect("QOR");
  ASSERT_NE(db, nullptr);
  Shading* shading = GetShading(1, db->Shadings().get());
  ASSERT_NE(shading, nullptr);
  shading->Calculate(1, 1);
  const double first[] = {shading->Value(PropertyMatrix::Tout, Band::Sol, 3),
                          shading->scattered.Value(PropertyMatrix::Rout, Band::Vis, 5),
                          shading->Value(PropertyMatrix::Tin, Band::UV, 20)};
  shading->Calculate(1, 1);
  EXPECT_FLOAT_EQ(shading->Value(PropertyMatrix::Tout, Band::Sol, 3), first[0]);
  EXPECT_FLOAT_EQ(shading->scattered.Value(PropertyMatrix::Rout, Band::Vis, 5), first[1]);
  EXPECT_FLOAT_EQ(shading->Value(PropertyMatrix::Tin, Band::UV, 20), first[2]);
  EXPECT_GT(first[1], 0.05);
  Disconnect();
  EXPECT_EQ(Shown(), UvNotCoveredBy10nmRows(kDemoBlind) + UvNotCoveredBy10nmRows(kDemoBlind));
}

// The material spectra of a spectral shading, 280 to 2500 nm, for shading 1 (kind 2) or 4 (kind 4).
std::string SpectralRows(int id) {
  return "UPDATE Shading SET spectral = -1 WHERE Shading_id = " + std::to_string(id) +
         ";"
         "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_out_BD, R_in_BD, T_out_BD, T_in_BD)"
         " WITH RECURSIVE w(l) AS (SELECT 280 UNION ALL SELECT l + 10 FROM w WHERE l < 2500)"
         " SELECT " +
         std::to_string(id) + ", l, 0.6, 0.6, 0.1, 0.1 FROM w;";
}

// Whether the text holds a printed NaN or infinity ("nan", "-inf", "inf " and so on, not "information").
bool HoldsNonFiniteText(const std::string& text) {
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    while (!word.empty() && (word[0] == '-' || word[0] == '+')) word.erase(0, 1);
    if (word.starts_with("nan") || (word.starts_with("inf") && !word.starts_with("info"))) return true;
  }
  return false;
}

// A measured spectral value that is missing or not finite (SQLite stores 1e999 as infinity) is bad
// input: it is named with its shading, angle and wavelength, the bands that need it (solar and visual
// at 500 nm) are not calculated and keep what is stored, nothing becomes NULL or non-finite, and once
// repaired the shading calculates as before.
TEST_F(ShadingExports, AMeasuredSpectralValueThatIsMissingOrNotFinitePoisonsNothingAndTheRepairedShadingCalculates) {
  for (const int id : {1, 4}) {
    for (const char* bad : {"'nan'", "1e999", "NULL"}) {
      SCOPED_TRACE(std::to_string(id) + " " + bad);
      Place(1, 1000, SpectralRows(id));
      ASSERT_EQ(CalcRCShading(id), 1.0);
      const Snapshot calculated = Take();
      const std::string row = " WHERE Shading_ID = " + std::to_string(id) + " AND wavelength = 500";
      Execute("UPDATE Shading_spectral_data SET T_out_BD = " + std::string(bad) + row);
      const Snapshot damaged = Take();
      boxes_->Clear();

      EXPECT_EQ(CalcRCShading(id), 1.0);
      EXPECT_EQ(Changed(damaged, Take()), std::set<std::string>{});  // UV as calculated, the rest as stored
      ASSERT_FALSE(boxes_->Boxes().empty());
      EXPECT_EQ(boxes_->Boxes().front().caption, "Error");
      EXPECT_EQ(boxes_->Boxes().front().text.rfind("Shading " + std::to_string(id) +
                                                       ": the measured value at 0 degrees and 500 nm is missing or "
                                                       "not a finite number; the bands that need it are not calculated",
                                                   0),
                0u)
          << Shown();
      CreateReportShading(id, 5);
      EXPECT_FALSE(HoldsNonFiniteText(optics_test::ReadText((folder_ / "report.tmp").string())));
      EXPECT_FALSE(HoldsNonFiniteText(Shown())) << Shown();

      Execute("UPDATE Shading_spectral_data SET T_out_BD = 0.1" + row);
      boxes_->Clear();
      EXPECT_EQ(CalcRCShading(id), 1.0);
      EXPECT_EQ(Shown(), UvNotCoveredBy10nmRows(id == 1 ? kDemoBlind : "4 (Measured screen)"));
      EXPECT_EQ(Changed(calculated, Take()), std::set<std::string>{});
    }
  }
}

// Finite measured values outside 0..1 are clamped with one message for the shading, which is calculated
// as with the nearer of 0 and 1.
TEST_F(ShadingExports, MeasuredSpectralValuesOutsideZeroToOneAreClampedWithOneMessage) {
  Place(1, 1000,
        SpectralRows(1) + "UPDATE Shading_spectral_data SET T_out_BD = 0 WHERE wavelength = 500;"
                          "UPDATE Shading_spectral_data SET R_in_BD = 0 WHERE wavelength = 300;");
  ASSERT_EQ(CalcRCShading(1), 1.0);
  Execute("UPDATE Shading_spectral_data SET T_out_BD = -0.3 WHERE wavelength = 500");
  Execute("UPDATE Shading_spectral_data SET R_in_BD = -0.2 WHERE wavelength = 300");
  const Snapshot withZeros = Take();
  boxes_->Clear();
  EXPECT_EQ(CalcRCShading(1), 1.0);
  EXPECT_EQ(Shown(),
            "QOR message: Shading 1: the measured value at 0 degrees and 300 nm lies outside 0 to 1 (2 such values in "
            "all); it is taken as the nearer of 0 and 1\n" +
                UvNotCoveredBy10nmRows(kDemoBlind));
  EXPECT_EQ(Changed(withZeros, Take()), std::set<std::string>{});
}

// The measured shading takes its bands from its angle rows: a band with a value there that is missing
// or not finite is not available, the shading names it once, and nothing is written.
TEST_F(ShadingExports, AMeasuredAngleRowValueThatIsMissingOrNotFiniteIsNamedAndNothingChanges) {
  for (const char* bad : {"'nan'", "1e999", "NULL"}) {
    SCOPED_TRACE(bad);
    Place(1, 1000,
          std::string("UPDATE Shading_integrated_data_temp SET transmission_visual_outdoor_dir_diff = ") + bad +
              " WHERE Shading_id = 4 AND angle = 30;");
    const Snapshot before = Take();
    boxes_->Clear();
    EXPECT_EQ(CalcRCShading(4), 1.0);
    EXPECT_EQ(Shown(),
              "Error: Measured shading 4 (Measured screen): the measured value at 30 degrees in the visual band is "
              "missing or not a finite number; the bands that need it are not calculated\n");
    EXPECT_EQ(Changed(before, Take()), std::set<std::string>{});
    CreateTableShading(4, 1, 0);
    EXPECT_FALSE(HoldsNonFiniteText(optics_test::ReadText((folder_ / "qortable.tmp").string())));
  }
}

// A stored result in an angle row that is NULL or not finite is no value: the shading is calculated all
// the same, what the call computes replaces it, and what it does not compute stays as stored.
TEST_F(ShadingExports, AStoredAngleRowResultThatIsNullOrNotFiniteDoesNotStopTheShading) {
  const std::string visualOnly =
      "UPDATE Shading SET spectral = -1 WHERE Shading_id = 1;"
      "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_out_BD, R_in_BD)"
      " WITH RECURSIVE w(l) AS (SELECT 420 UNION ALL SELECT l + 5 FROM w WHERE l < 780) SELECT 1, l, 0.8, 0.8 FROM w;";
  const struct {
    std::string rows;
    const char* column;
    const char* stored;
    bool computed;  // the call writes the column
  } cases[] = {{"", "reflection_solar_outdoor_dir_dir", "NULL", true},
               {"", "transmission_uv_indoor_dir_diff", "1e999", true},
               {"", "transmission_visual_outdoor_dir_dir", "'nan'", true},
               {visualOnly, "transmission_visual_outdoor_dir_diff", "NULL", true},
               {visualOnly, "transmission_solar_outdoor_dir_diff", "NULL", false},
               {visualOnly, "reflection_uv_indoor_dir_dir", "-1e999", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.stored + (c.rows.empty() ? "" : " visual only"));
    Place(1, 1000, c.rows);
    ASSERT_EQ(CalcRCShading(1), 1.0);
    const Snapshot calculated = Take();
    Execute(std::string("UPDATE Shading_integrated_data_temp SET ") + c.column + " = " + c.stored +
            " WHERE Shading_id = 1 AND angle = 20");
    const Snapshot damaged = Take();
    boxes_->Clear();
    EXPECT_EQ(CalcRCShading(1), 1.0);
    EXPECT_EQ(Shown(), c.rows.empty() ? "" : kSolarAndUvNotCovered);
    EXPECT_EQ(Changed(c.computed ? calculated : damaged, Take()), std::set<std::string>{});
  }
}

// Normal incidence only: the rows at 0 degrees and 1000 are written, every other row keeps its values.
TEST_F(ShadingExports, ACalculationAtNormalIncidenceWritesOnlyTheRowsItComputed) {
  Place(1, 1000, "UPDATE Shading_integrated_data_temp SET transmission_solar_outdoor_dir_diff = 0.5 WHERE Shading_id = 1;");
  QorDB* db = Connect("QOR");
  ASSERT_NE(db, nullptr);
  Shading* shading = GetShading(1, db->Shadings().get());
  ASSERT_NE(shading, nullptr);
  EXPECT_TRUE(shading->RecordText().starts_with(
      "Shading_id = 1\rname = 'Venetian blind, white slats 25 mm at 20 mm, 45 degrees'\rthickness = 0.200000\r"))
      << shading->RecordText();
  EXPECT_NE(shading->RecordText().find("\rtypeID = 2\rhorizontal = 0"), std::string::npos);
  shading->Calculate(0, 0);
  Disconnect();
  EXPECT_EQ(Shown(), "");
  EXPECT_NEAR(AngleValue(1, 0, "transmission_solar_outdoor_dir_diff"), 0.1316, 1e-3);
  EXPECT_EQ(AngleValue(1, 1000, "transmission_solar_outdoor_dir_diff"), 0);
  EXPECT_EQ(AngleValue(1, 40, "transmission_solar_outdoor_dir_diff"), 0.5);
  EXPECT_EQ(AngleValue(1, -40, "transmission_solar_outdoor_dir_diff"), 0.5);
}

// The library adds no angle rows: a model shading without them is calculated, says that its results
// have nowhere to go and stores its IR values alone; a shading with its rows says nothing.
TEST_F(ShadingExports, AModelShadingWithoutAngleRowsSaysItsResultsAreNotWritten) {
  Place(1, 1000, "DELETE FROM Shading_integrated_data_temp WHERE Shading_id = 1;");
  const Snapshot before = Take();
  EXPECT_EQ(CalcRCShading(1), 1.0);
  EXPECT_EQ(Shown(), "QOR message: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): it has no "
                     "angle rows in Shading_integrated_data_temp, so its angular values are not written, only its IR "
                     "values; its rows at -90 to 90 degrees in steps of 10 and at 1000 (diffuse) are added with the "
                     "shading\n");
  EXPECT_EQ(Changed(before, Take()),
            (std::set<std::string>{"Shading/1/emission_IR_indoor", "Shading/1/emission_IR_outdoor",
                                   "Shading/1/transmission_IR_indoor", "Shading/1/transmission_IR_outdoor"}));
  boxes_->Clear();
  EXPECT_EQ(CalcRCShading(2), 1.0);
  EXPECT_EQ(Shown(), "");
}

TEST_F(ShadingExports, TheRayTracerIsSentOneRequestPerGridAngleInMetresAndItsResultsAreStored) {
  // The venetian blind with curved slats (crown height 2 mm) and the solar band only.
  Place(2, 5000,
        "UPDATE Shading SET slat_curvature = 2, Vis_refl_slat_surf_outd = 0, Vis_refl_slat_surf_ind = 0,"
        " Uv_refl_slat_surf_outd = 0, Uv_refl_slat_surf_ind = 0, Sol_transm_slat_surf = 0.1,"
        " Sol_refl_slat_surf_outd_BB = 0.05 WHERE Shading_id = 1;");
  UseStub();
  ASSERT_EQ(CalcRCShading(1), 1.0);
  EXPECT_EQ(Shown(), kVisualAndUvLeftOut);
  ASSERT_EQ(StubDispatcher::requests.size(), 19u);
  EXPECT_EQ(StubDispatcher::requests[0], optics_test::Golden("shading_devices_venetian.dat"));
  std::vector<std::string> lastLines;
  for (const std::string& request : StubDispatcher::requests)
    lastLines.push_back(request.substr(request.rfind('\n', request.size() - 2) + 1));
  std::vector<std::string> expected;
  for (int angle : {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, -10, -20, -30, -40, -50, -60, -70, -80, -90})
    expected.push_back("5000 " + std::to_string(angle) + ".000000 90.000000\n");
  EXPECT_EQ(lastLines, expected);
  EXPECT_NEAR(AngleValue(1, 40, "transmission_solar_outdoor_dir_dir"), 0.1, 1e-6);
  EXPECT_NEAR(AngleValue(1, 40, "reflection_solar_indoor_dir_diff"), 0.31, 1e-6);
  EXPECT_NEAR(AngleValue(1, -40, "reflection_solar_outdoor_dir_dir"), 0.05, 1e-6);
  EXPECT_NEAR(AngleValue(1, 1000, "transmission_solar_indoor_dir_dir"), 0.26, 1e-6);
  EXPECT_NEAR(AngleValue(1, 1000, "reflection_solar_outdoor_dir_dir"), 0.45, 1e-6);
  EXPECT_EQ(AngleValue(1, 90, "transmission_solar_outdoor_dir_dir"), 0.0);
  EXPECT_FALSE(fs::exists(folder_ / qor::shading::kShadingDevicesDat));
}

// The dispatcher's own ShadingDevices behind another address: the library then sends it every
// request through the exchange files, one after the other.
int ShadingDevicesThroughTheFiles() { return ShadingDevices(); }

// Under a fixed clock a ray-traced spectral blind (the UV band, 20 wavelengths, slat reflectances
// that change with the wavelength, so that no two wavelengths share their runs) stores the same
// values, to the last digit, and shows the same boxes, whether its requests run side by side in
// memory on 1, 2 or 8 threads or go one by one through the exchange files; no exchange file is left.
TEST_F(ShadingExports, ARayTracedSpectralBlindStoresTheSameValuesOnAnyThreadsAsThroughTheExchangeFiles) {
  const std::string spectra =
      "UPDATE Shading SET spectral = -1 WHERE Shading_id = 1;"
      "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_out_BD, R_in_BD, T_out_BD, T_in_BD)"
      " WITH RECURSIVE w(l) AS (SELECT 280 UNION ALL SELECT l + 5 FROM w WHERE l < 375)"
      " SELECT 1, l, 0.2 + (l - 280) / 200.0, 0.7 - (l - 280) / 250.0, 0.05, 0.05 FROM w;";
  const qor::shading::ScopedFixedClock clock(optics_test::kFixedClock);
  const auto computed = [&](std::string& shown) {
    Place(2, 100000, spectra);
    boxes_->Clear();
    EXPECT_EQ(CalcRCShading(1), 1.0);
    shown = Shown();
    for (const char* name : {qor::shading::kShadingDevicesDat, qor::shading::kShadingDevicesOut,
                             qor::shading::kLamaPlanaDat, qor::shading::kRayoDat, qor::shading::kOptlPrptOut})
      EXPECT_FALSE(fs::exists(folder_ / name)) << name;
    return Take();
  };
  Place(2, 100000, spectra);
  const Snapshot placed = Take();
  previous_ = SetShadingDispatcher({&ShadingDevicesThroughTheFiles, &CleanFiles});
  std::string shownThroughTheFiles;
  const Snapshot throughTheFiles = computed(shownThroughTheFiles);
  SetShadingDispatcher(previous_);
  // Every UV angle row was computed: none kept the value it was placed with.
  const std::set<std::string> changed = Changed(placed, throughTheFiles);
  for (int angle = -80; angle <= 80; angle += 10)
    EXPECT_TRUE(changed.contains("Shading_integrated_data_temp/1/" + std::to_string(angle) +
                                 "/0/transmission_uv_outdoor_dir_diff"))
        << angle;
  for (const int threads : {1, 2, 8}) {
    const qor::shading::ScopedShadingThreads threadCount(threads);
    std::string shown;
    EXPECT_EQ(Changed(throughTheFiles, computed(shown)), std::set<std::string>{}) << threads << " threads";
    EXPECT_EQ(shown, shownThroughTheFiles) << threads << " threads";
  }
}

TEST_F(ShadingExports, APleatedBlindGoesToTheRayTracerWithItsPleatAngleFirst) {
  Place(2, 1000,
        "UPDATE Shading SET Vis_refl_slat_surf_outd = 0, Vis_refl_slat_surf_ind = 0, Vis_transm_slat_surf = 0,"
        " Uv_refl_slat_surf_outd = 0, Uv_refl_slat_surf_ind = 0, Uv_transm_slat_surf = 0 WHERE Shading_id = 2;");
  UseStub();
  ASSERT_EQ(CalcRCShading(2), 1.0);
  ASSERT_EQ(StubDispatcher::requests.size(), 19u);
  EXPECT_EQ(StubDispatcher::requests[0], optics_test::Golden("shading_devices_pleated.dat"));
}

// A failure anywhere in the calculation shows a box and writes nothing: not the angle rows, not the
// IR values. A refusal of the ray tracer (the stand-in's status 3 is a refused geometry; the others
// come from the ray tracer itself) says why: the setting or the shading's fields; a refused
// geometry, whatever the band and the angle, names neither.
TEST_F(ShadingExports, AFailedCalculationShowsWhyAndWritesNothing) {
  struct Case {
    const char* name;
    int method;
    int rays;
    int failAt;  // of the stand-in dispatcher; -2: the ray tracer's own
    const char* rows;
    const char* shown;
  };
  const Case cases[] = {
      {"ray tracer failing at 30 degrees", 2, 1000, 3, "",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): There is some problem in the "
       "shading characterisation (angle 45 degrees, slat_length 25 mm, slat_distance 20 mm, "
       "slat_curvature 0 mm); the shading is not calculated and nothing is written back\n"},
      {"too few rays", 2, 1000, -2, "",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): There is some problem in the "
       "shading characterisation (solar band, 0 degrees): the setting NumberOfRays (1000) is too small for this "
       "shading: the ray density 1000 gives 1 launch line across the 0.02 period of the cell, fewer than the 5 that "
       "resolve it; a density of at least 62584 does; the shading is not calculated and nothing is written back\n"},
      {"curved slats the ray tracer cannot follow", 2, 100000, -2,
       "UPDATE Shading SET slat_curvature = 2, angle = 80 WHERE Shading_id = 1;",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): There is some problem in the "
       "shading characterisation: the curved slats reach beyond the planes through their "
       "edges, which the ray tracer does not model (angle 80 degrees, slat_length 25 mm, slat_distance 20 mm, "
       "slat_curvature 2 mm); the shading is not calculated and nothing is written back\n"},
      {"a crown above half the slat width", 2, 100000, -2, "UPDATE Shading SET slat_curvature = 13 WHERE Shading_id = 1;",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): There is some problem in the "
       "shading characterisation: the crown of the curved slats is more than half their width (an arc beyond a half "
       "circle), which the ray tracer does not model (angle 45 degrees, slat_length 25 mm, slat_distance 20 mm, "
       "slat_curvature 13 mm); the shading is not calculated and nothing is written back\n"},
      {"a slat narrower than the ray tracer resolves", 2, 100000, -2,
       "UPDATE Shading SET slat_length = 0.0001 WHERE Shading_id = 1;",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): slat_length = 0.0001 [mm] is below "
       "the 0.01 mm that the ray tracer resolves; the shading is not calculated and nothing is written back\n"},
      {"a pitch narrower than the ray tracer resolves", 2, 100000, -2,
       "UPDATE Shading SET slat_distance = 0.004 WHERE Shading_id = 1;",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): slat_distance = 0.004 [mm] is "
       "below the 0.01 mm that the ray tracer resolves; the shading is not calculated and nothing is written back\n"},
      {"a pitch that no ray count resolves", 2, 100000, -2,
       "UPDATE Shading SET slat_distance = 0.1 WHERE Shading_id = 1;",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): There is some problem in the "
       "shading characterisation: the ray density 100000 gives 1 launch line across the 0.0001 period of the cell, "
       "fewer than the 5 that resolve it, as does even the largest density a request can carry (2147483647): the "
       "geometry cannot be traced (angle 45 degrees, slat_length 25 mm, slat_distance 0.1 mm, slat_curvature 0 mm); "
       "the shading is not calculated and nothing is written back\n"},
      // The narrowest slat distance accepted: the slats leave the opening it resolves at 0 degrees
      // only, and no ray count resolves a cell that narrow.
      {"a slat distance of 0.01 mm turned", 2, 100000, -2,
       "UPDATE Shading SET slat_distance = 0.01, angle = 30 WHERE Shading_id = 1;",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): There is some problem in the "
       "shading characterisation: the slats leave an opening of 8.66025e-06, less than the 1e-05 the ray tracer "
       "resolves (angle 30 degrees, slat_length 25 mm, slat_distance 0.01 mm, slat_curvature 0 mm); the shading is "
       "not calculated and nothing is written back\n"},
      {"a slat distance of 0.01 mm", 2, 100000, -2, "UPDATE Shading SET slat_distance = 0.01, angle = 0 WHERE Shading_id = 1;",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): There is some problem in the "
       "shading characterisation: the ray density 100000 gives 0 launch lines across the 1e-05 period of the cell, "
       "fewer than the 5 that resolve it, as does even the largest density a request can carry (2147483647): the "
       "geometry cannot be traced (angle 0 degrees, slat_length 25 mm, slat_distance 0.01 mm, slat_curvature 0 mm); "
       "the shading is not calculated and nothing is written back\n"},
      // Whatever an earlier call of the process read.
      {"no settings row", 2, 100000, -1, "DELETE FROM Settings;",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): the table Settings has no row, so "
       "no CalculationMethod is set; the shading is not calculated and nothing is written back\n"},
      {"unknown method", 3, 1000, -1, "",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): the setting CalculationMethod is 3; "
       "it must be 1 (view-factor method) or 2 (ray tracing); the shading is not calculated and nothing is written back\n"},
      {"no slat distance", 1, 1000, -1, "UPDATE Shading SET slat_distance = 0 WHERE Shading_id = 1;",
       "Error: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): slat_distance must be greater "
       "than 0 [mm]; the shading is not calculated and nothing is written back\n"},
  };
  for (const Case& c : cases) {
    Place(c.method, c.rays, std::string("UPDATE Shading SET emission_IR_outdoor = 0.33 WHERE Shading_id = 1;") + c.rows);
    SetShadingDispatcher(previous_);
    if (c.failAt != -2) UseStub();
    StubDispatcher::requests.clear();
    StubDispatcher::failAt = c.failAt;
    boxes_->Clear();
    const Snapshot before = Take();
    EXPECT_EQ(CalcRCShading(1), 1.0);
    EXPECT_EQ(Shown(), c.shown) << c.name;
    EXPECT_EQ(Changed(before, Take()), std::set<std::string>{}) << c.name;
  }
}

// The view-factor routine takes slats as flat: a curved slat gets the values of a flat one, and one
// box of the calculation (not one per band) says so.
TEST_F(ShadingExports, TheViewFactorRoutineSaysOnceThatItTakesCurvedSlatsAsFlat) {
  const auto angleRows = [this] {
    Snapshot rows = Take();
    std::erase_if(rows, [](const auto& cell) { return cell.first.rfind("Shading_integrated_data_temp/", 0) != 0; });
    return rows;
  };
  Place(1, 1000);
  ASSERT_EQ(CalcRCShading(1), 1.0);
  EXPECT_EQ(Shown(), "");
  const Snapshot flat = angleRows();
  Place(1, 1000, "UPDATE Shading SET slat_curvature = 5 WHERE Shading_id = 1;");
  ASSERT_EQ(CalcRCShading(1), 1.0);
  EXPECT_EQ(Shown(),
            "QOR message: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): the view-factor routine "
            "(CalculationMethod 1) takes the slats as flat: their crown (slat_curvature 5 mm) is left out of the "
            "calculation. The ray tracer (CalculationMethod 2) calculates curved slats\n");
  EXPECT_EQ(angleRows(), flat);
}

// Slat values whose sum exceeds 1 by less than the stored decimals (taken as they are) reach the ray
// tracer as fractions of 0 to 1, which its exchange file requires: its reader takes every request.
TEST_F(ShadingExports, SlatValuesWithinTheToleranceOfOneAreSentAsFractions) {
  Place(2, 1000,
        "UPDATE Shading SET Sol_refl_slat_surf_outd = 0.5000004, Sol_refl_slat_surf_outd_BB = 0.5000005 "
        "WHERE Shading_id = 1;");
  UseStub();
  ASSERT_EQ(CalcRCShading(1), 1.0);
  EXPECT_EQ(Shown(), "");
  ASSERT_FALSE(StubDispatcher::requests.empty());
  for (const std::string& request : StubDispatcher::requests) {
    qor::shading::MemoryFolder folder;
    folder.Write(qor::shading::kShadingDevicesDat, request);
    EXPECT_NO_THROW(qor::shading::ReadShadingDevicesRequest(qor::shading::kShadingDevicesDat, folder)) << request;
  }
}

TEST_F(ShadingExports, SlatValuesThatAddUpToMoreThanOneAreScaledDownAndTheShadingNamed) {
  Place(1, 1000, "UPDATE Shading SET Sol_transm_slat_surf = 0.6 WHERE Shading_id = 1;");
  EXPECT_EQ(CalcRCShading(1), 1.0);
  EXPECT_EQ(Shown(),
            "QOR message: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): the slat reflectances and "
            "transmittances of the outdoor face (solar band) are negative or add up to more than 1; they are limited "
            "to 0 and scaled down to a sum of 1\n");
  // A lossless slat: nothing is absorbed, the blind passes or returns everything.
  for (int angle : {0, 30, -60}) {
    double total = 0;
    for (const char* column : {"transmission_solar_outdoor_dir_dir", "transmission_solar_outdoor_dir_diff",
                               "reflection_solar_outdoor_dir_dir", "reflection_solar_outdoor_dir_diff"})
      total += AngleValue(1, angle, column);
    EXPECT_NEAR(total, 1.0, 2e-3) << angle;
  }
}

// A band whose slat values are all 0 has no data (the row has no other way to leave a band out): one
// box names the bands left out and why, their angle rows keep every value, and the bands with data
// are stored at every angle, by either method.
TEST_F(ShadingExports, BandsWithoutSlatDataAreNamedInOneBoxAndKeepTheirAngleRows) {
  const std::string noVisual = "Vis_refl_slat_surf_outd = 0, Vis_refl_slat_surf_ind = 0";
  const std::string noUv = "Uv_refl_slat_surf_outd = 0, Uv_refl_slat_surf_ind = 0";
  const std::string noSolar = "Sol_refl_slat_surf_outd = 0, Sol_refl_slat_surf_ind = 0";
  const std::string shading = "Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): the ";
  const std::string kept = " is 0, which stands for a band without data, and ";
  const std::string black =
      " angle rows keep their values. To calculate black slats, give them the little they reflect (0.001, say)\n";
  const struct {
    int method;
    std::string columns;
    std::vector<std::string> left, computed;  // as in the angle rows' column names
    std::string shown;
  } cases[] = {
      {1, noUv, {"uv"}, {"solar", "visual"},
       "QOR message: " + shading + "UV band is not calculated: every slat reflectance and transmittance of it (the "
           "columns beginning with Uv_)" + kept + "its" + black},
      {2, noVisual + ", " + noUv, {"visual", "uv"}, {"solar"}, kVisualAndUvLeftOut},
      {1, noSolar + ", " + noVisual + ", " + noUv, {"solar", "visual", "uv"}, {},
       "QOR message: " + shading + "solar, visual and UV bands are not calculated: every slat reflectance and "
           "transmittance of them (the columns beginning with Sol_, Vis_ and Uv_)" + kept + "their" + black},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Place(c.method, 100000,
          "UPDATE Shading SET " + c.columns + " WHERE Shading_id = 1;"
          "UPDATE Shading_integrated_data_temp SET transmission_solar_outdoor_dir_dir = -1,"
          " transmission_visual_outdoor_dir_dir = -1, transmission_uv_outdoor_dir_dir = -1 WHERE Shading_id = 1;");
    boxes_->Clear();
    const Snapshot before = Take();
    EXPECT_EQ(CalcRCShading(1), 1.0);
    EXPECT_EQ(Shown(), c.shown);
    ExpectBandsWritten(before, c.left, c.computed);
  }
}

// A spectral model shading whose spectral rows leave out the UV band, the visual band (and with it the
// solar band, much of whose weight lies there) or both names itself and every band they do not
// cover in one box. The angle rows of those bands keep every value planted there; the covered bands are
// calculated and stored at every angle.
TEST_F(ShadingExports, ASpectralShadingNamesEveryBandItsSpectraDoNotCoverInOneBox) {
  const auto rows = [](int from, int to) {
    return "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_out_BD, R_in_BD, T_out_BD, T_in_BD)"
           " WITH RECURSIVE w(l) AS (SELECT " + std::to_string(from) + " UNION ALL SELECT l + 5 FROM w WHERE l < " +
           std::to_string(to) + ") SELECT 1, l, 0.6, 0.6, 0.1, 0.1 FROM w;";
  };
  const std::string shading = "QOR message: Shading 1 (Venetian blind, white slats 25 mm at 20 mm, 45 degrees): the ";
  const struct {
    std::string rows;
    std::vector<std::string> left, computed;  // as in the angle rows' column names
    std::string shown;
  } cases[] = {
      {rows(380, 2500), {"uv"}, {"solar", "visual"},
       shading + "UV band is not calculated: its spectral rows (380 to 2500 nm) do not cover it (282.5 to 377.5 nm), "
                 "and its angle rows keep their values\n"},
      {rows(280, 375) + rows(790, 2500), {"solar", "visual"}, {"uv"},
       shading + "solar and visual bands are not calculated: its spectral rows (280 to 2500 nm) do not cover them "
                 "(solar 300 to 2500 nm and visual 380 to 780 nm), and their angle rows keep their values\n"},
      {rows(790, 2500), {"solar", "visual", "uv"}, {},
       shading + "solar, visual and UV bands are not calculated: its spectral rows (790 to 2500 nm) do not cover "
                 "them (solar 300 to 2500 nm, visual 380 to 780 nm and UV 282.5 to 377.5 nm), and their angle rows keep "
                 "their values\n"},
  };
  // The spectral model kind, and the spectral measured kind, which names its bands alike.
  for (const bool measured : {false, true})
  for (const auto& c : cases) {
    const std::string kind = measured ? "spectral = -1, measured = -1" : "spectral = -1";
    SCOPED_TRACE(kind + ": " + c.shown);
    std::string planted;
    for (const char* band : kBands)
      planted += std::string(planted.empty() ? "" : ",") + " transmission_" + band + "_outdoor_dir_dir = 0.555," +
                 " reflection_" + band + "_indoor_dir_diff = 0.444";
    Place(1, 1000,
          "UPDATE Shading SET " + kind + " WHERE Shading_id = 1;"
          "UPDATE Shading_integrated_data_temp SET" + planted + " WHERE Shading_id = 1;" + c.rows);
    boxes_->Clear();
    const Snapshot before = Take();
    EXPECT_EQ(CalcRCShading(1), 1.0);
    EXPECT_EQ(Shown(), c.shown);
    if (measured) continue;
    ExpectBandsWritten(before, c.left, c.computed);
    for (const std::string& band : c.left)
      for (const int row : {0, 40, -60, 1000}) {
        EXPECT_EQ(AngleValue(1, row, "transmission_" + band + "_outdoor_dir_dir"), 0.555) << band << " " << row;
        EXPECT_EQ(AngleValue(1, row, "reflection_" + band + "_indoor_dir_diff"), 0.444) << band << " " << row;
      }
  }

  // Behind a clear pane, the system names the shading's UV band as lacking and leaves it out.
  using namespace transparent_system_test;
  Place(1, 1000,
        ReadDemoSql("gases.sql") + kPanes + kEnvironments +
            SystemSql(9, "Clear 4 and a spectral blind", 11, {{'P', 1}, {'G', 1, 16}, {'S', 1}}) +
            "UPDATE Shading SET spectral = -1 WHERE Shading_id = 1;" + rows(380, 2500));
  boxes_->Clear();
  CalcAllTransp_sys(9, 0, 0, 0);
  EXPECT_EQ(Shown(),
            "QOR warning message: Transparent System Clear 4 and a spectral blind: shading 1 (Venetian blind, white "
            "slats 25 mm at 20 mm, 45 degrees) in layer 3 lacks UV data, transmission_uv is not computed\n");
}

// The direct transmittance of flat slats that reflect nothing and pass the share t of the light that
// strikes them straight through: light at profile angle phi meets n or n + 1 slats, with the shadow of
// one slat f = (w/s)|sin(a + phi)|/cos(phi) = n + r of the pitch, so t^n of the share 1 - r and
// t^(n + 1) of the share r get through (for back incidence a - phi). With t = 0 it is the geometric
// openness max(0, 1 - f).
double StraightThroughSlats(double widthOverPitch, double slatAngle, double phi, double t, bool front) {
  const double rad = M_PI / 180;
  const double f = widthOverPitch * std::fabs(std::sin((front ? slatAngle + phi : phi - slatAngle) * rad)) /
                   std::cos(phi * rad);
  const double n = std::floor(f), r = f - n;
  return (1 - r) * std::pow(t, n) + r * std::pow(t, n + 1);
}

// A band that transmits but does not reflect has data and is calculated by both methods: the ray
// tracer passes the slats' straight-through share as such; the view-factor routine scatters all the
// slats transmit, so that its direct transmittance is the geometric openness. Nothing is mirrored.
TEST_F(ShadingExports, ABandThatTransmitsWithoutReflectingIsCalculated) {
  constexpr double kStraightThrough = 0.3, kWidthOverPitch = 25.0 / 20;
  for (const int method : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << "method " << method);
    // 1e7 rays per square metre: some 63 launch rows across the pitch, to which the ray tracer's
    // direct transmittance is resolved.
    Place(method, 10000000,
          "UPDATE Shading SET Sol_refl_slat_surf_outd = 0, Sol_refl_slat_surf_ind = 0, Sol_transm_slat_surf_BB = 0.3,"
          " Vis_refl_slat_surf_outd = 0, Vis_refl_slat_surf_ind = 0, Uv_refl_slat_surf_outd = 0,"
          " Uv_refl_slat_surf_ind = 0 WHERE Shading_id = 1;");
    boxes_->Clear();
    ASSERT_EQ(CalcRCShading(1), 1.0);
    EXPECT_NE(Shown().find("visual and UV bands are not calculated"), std::string::npos) << Shown();
    const double t = method == 2 ? kStraightThrough : 0;
    const double tolerance = method == 2 ? 0.02 : 1e-5;
    for (int angle = -80; angle <= 80; angle += 10)
      for (const bool front : {true, false}) {
        const std::string side = front ? "outdoor" : "indoor";
        EXPECT_NEAR(AngleValue(1, angle, "transmission_solar_" + side + "_dir_dir"),
                    StraightThroughSlats(kWidthOverPitch, 45, angle, t, front), tolerance)
            << angle << " " << side;
        EXPECT_EQ(AngleValue(1, angle, "reflection_solar_" + side + "_dir_dir"), 0) << angle << " " << side;
        // Straight through, light keeps its way; scattered through a slat, some of it returns.
        if (method == 2) {
          EXPECT_EQ(AngleValue(1, angle, "reflection_solar_" + side + "_dir_diff"), 0) << angle << " " << side;
        }
        double total = 0;
        for (const char* part : {"transmission_solar_%_dir_dir", "transmission_solar_%_dir_diff",
                                 "reflection_solar_%_dir_dir", "reflection_solar_%_dir_diff"}) {
          std::string column = part;
          column.replace(column.find('%'), 1, side);
          total += AngleValue(1, angle, column);
        }
        EXPECT_LE(total, 1 + 1e-6) << angle << " " << side;
      }
  }
}

TEST_F(ShadingExports, TheReportOfEachKindMatchesItsGoldenFile) {
  Place(1, 1000,
        "INSERT INTO Shading (Shading_id, name, typeID, thickness, conduction, emissivity_slat_surf_outd,"
        " emissivity_slat_surf_ind, measured, spectral, slat_length, slat_distance, angle, Info) VALUES"
        " (5, 'Spectral venetian blind', 2, 0.2, 160, 0.9, 0.9, 0, -1, 25, 20, 30, 'grey slats'),"
        " (6, 'Spectral measured roller blind', 1, 0.4, 0.1, 0.8, 0.8, -1, -1, 0, 0, 0, 'fabric');"
        "INSERT INTO Shading_integrated_data_temp (Shading_id, angle)"
        " WITH RECURSIVE a(angle) AS (SELECT -90 UNION ALL SELECT angle + 10 FROM a WHERE angle < 90)"
        " SELECT s, angle FROM a, (SELECT 5 AS s UNION SELECT 6) UNION ALL SELECT 5, 1000 UNION ALL SELECT 6, 1000;"
        "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_out_BD, R_in_BD, T_out_BD, T_in_BD, T_out_BB,"
        " T_in_BB) WITH RECURSIVE w(l) AS (SELECT 280 UNION ALL SELECT l + 10 FROM w WHERE l < 2500)"
        " SELECT s, l, 0.3 + l / 10000.0, 0.35, 0.1, 0.1, 0.02, 0.02 FROM w, (SELECT 5 AS s UNION SELECT 6);");
  // 1 model (kind 1), 4 measured (kind 3), 5 spectral model (kind 2), 6 spectral measured (kind 4).
  for (int id : {1, 4, 5, 6}) {
    boxes_->Clear();
    CreateReportShading(id, 13);
    const std::string uvNotCovered = id == 5   ? UvNotCoveredBy10nmRows("5 (Spectral venetian blind)")
                                     : id == 6 ? UvNotCoveredBy10nmRows("6 (Spectral measured roller blind)")
                                               : "";
    EXPECT_EQ(Shown(), uvNotCovered) << id;
    EXPECT_EQ(optics_test::ReadText((folder_ / "report.tmp").string()),
              optics_test::Golden("report_shading" + std::to_string(id) + "_sections13.txt"))
        << id;
  }
  EXPECT_EQ(starts_->CommandLines(), std::vector<std::string>(4, "notepad.exe report.tmp"));
}

TEST_F(ShadingExports, TheGraphAndTableShowTheBandsPresentIn19Rows) {
  Place(1, 1000,
        "UPDATE Shading SET Sol_refl_slat_surf_outd = 0, Sol_refl_slat_surf_ind = 0, Uv_refl_slat_surf_outd = 0,"
        " Uv_refl_slat_surf_ind = 0 WHERE Shading_id = 1;");
  CreateGraphShading(1, 1, 0);
  const std::string graph = optics_test::ReadText((folder_ / "qorplot.tmp").string());
  EXPECT_TRUE(graph.starts_with("ncurves= 6\nnpoints= 19\nAngular properties \nIncidence Angle \n"
                                "Transmittance / Reflectance \nTransm. Visual outdoor dir->dir\n"))
      << graph;
  EXPECT_NE(graph.find("legpos= 12 16 \n90 0.000 0.000 0.000 0.000 0.000 0.000 \n80 "), std::string::npos) << graph;
  EXPECT_TRUE(graph.ends_with("\n-90 0.000 0.000 0.000 0.000 0.000 0.000 \n")) << graph;
  CreateTableShading(1, 1, 0);
  const std::string table = optics_test::ReadText((folder_ / "qortable.tmp").string());
  EXPECT_NE(table.find("\nangle Tvo_d Tvi_d Tvo_b Tvi_b Rvo_d Rvi_d Rvo_b Rvi_b \n   90 "), std::string::npos) << table;
  EXPECT_NE(table.find("\n  -90   0.000   0.000   0.000   0.000   1.000   1.000   0.000   0.000 \ndiff  0     0     "),
            std::string::npos)
      << table;
  EXPECT_TRUE(table.ends_with("\nsolar properties not sufficient in solar range to calculate values ! \n"
                              "solar properties not sufficient in Uv range calculate values ! \n\n\n"))
      << table;
  EXPECT_EQ(Shown(), "");
  // Requests a shading does not offer say why and leave the files of the requests before.
  CreateGraphShading(1, 1, 1);
  CreateTableShading(1, 0, 1);
  EXPECT_EQ(optics_test::ReadText((folder_ / "qorplot.tmp").string()), graph);
  EXPECT_EQ(optics_test::ReadText((folder_ / "qortable.tmp").string()), table);
  EXPECT_EQ(starts_->CommandLines(), (std::vector<std::string>{"qorplot.exe ", "notepad.exe qortable.tmp"}));
  EXPECT_EQ(Shown(),
            "Message: Sorry, no graph for angular 1 and spectral 1: a shading's graph shows angular properties "
            "(1, 0)\n"
            "Message: Sorry, no table for angular 0 and spectral 1: a shading's tables show angular properties "
            "(1, 0) or angular spectral properties (1, 1)\n");
}

}  // namespace

}  // namespace qor::calc
