#pragma once
// Test support of the transparent systems: a calculation database with the gases of EN 673, the
// environments of the demo, clear and low-e 4 mm panes and systems built from a list of layers, read
// through the database object of a running call.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "data/library_state.h"
#include "entry/qor_db.h"
#include "system/transparent_system_table.h"
#include "test_database.h"
#include "data/testing/table_test_support.h"
#include "test_scratch_folder.h"

namespace qor::calc::transparent_system_test {

inline std::string ReadDemoSql(const char* file) {
  return qor::test::ReadFile(std::filesystem::path(QOR_DEMO_DIR) / file);
}

// 4 mm panes of conductivity 1.0 (pane solar T 0.830, R 0.075): 1 clear, 2 and 3 low-e 0.10 and 0.05 on
// the indoor face; 4 the measured double glazing of the demo (angle data at 0, 30 and 60 degrees).
inline constexpr const char* kPanes = R"(
INSERT INTO Pane (PaneID, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor,
    transmission_IR_outdoor, transmission_IR_indoor, single_layer, spectral_pane, with_and_without_film,
    use_estimation, Ra, info, coatingcode) VALUES
  (1, 'Clear 4', 4.0, 1.0, 0.837, 0.837, 0, 0, -1, 0, 0, 0, 98, '', ''),
  (2, 'Low-e 0.10', 4.0, 1.0, 0.837, 0.10, 0, 0, -1, 0, 0, 0, 90, '', ''),
  (3, 'Low-e 0.05', 4.0, 1.0, 0.837, 0.05, 0, 0, -1, 0, 0, 0, 90, '', ''),
  (4, 'Measured', 4.0, 1.0, 0.837, 0.837, 0, 0, 0, 0, 0, 0, 95, '', ''),
  (5, 'IR transmissive', 4.0, 1.0, 0.837, 0.837, 0.01, 0, -1, 0, 0, 0, 90, '', ''),
  (6, 'Zero thickness', 0.0, 1.0, 0.837, 0.837, 0, 0, -1, 0, 0, 0, 90, '', ''),
  (7, 'No conduction', 4.0, 0.0, 0.837, 0.837, 0, 0, -1, 0, 0, 0, 90, '', '');
INSERT INTO Pane_integrated_data (PaneID, angle, reflection_solar_outdoor, reflection_solar_indoor,
    transmission_solar_outdoor, transmission_solar_indoor, reflection_visual_outdoor, reflection_visual_indoor,
    transmission_visual_outdoor, transmission_visual_indoor, reflection_UV_outdoor, reflection_UV_indoor,
    transmission_UV_outdoor, transmission_UV_indoor) VALUES
  (1, 0, 0.075, 0.075, 0.830, 0.830, 0.08, 0.08, 0.90, 0.90, 0.07, 0.07, 0.60, 0.60),
  (2, 0, 0.075, 0.075, 0.830, 0.830, 0.08, 0.08, 0.90, 0.90, 0.07, 0.07, 0.60, 0.60),
  (3, 0, 0.075, 0.075, 0.830, 0.830, 0.08, 0.08, 0.90, 0.90, 0.07, 0.07, 0.60, 0.60),
  (4, 0, 0.1, 0.12, 0.75, 0.75, 0.14, 0.15, 0.8, 0.8, 0.08, 0.09, 0.4, 0.4),
  (4, 30, 0.11, 0.13, 0.73, 0.73, 0.15, 0.16, 0.78, 0.78, 0.09, 0.1, 0.38, 0.38),
  (4, 60, 0.18, 0.2, 0.62, 0.62, 0.21, 0.22, 0.67, 0.67, 0.15, 0.16, 0.3, 0.3),
  (5, 0, 0.075, 0.075, 0.830, 0.830, 0.08, 0.08, 0.90, 0.90, 0.07, 0.07, 0.60, 0.60),
  (6, 0, 0.075, 0.075, 0.830, 0.830, 0.08, 0.08, 0.90, 0.90, 0.07, 0.07, 0.60, 0.60),
  (7, 0, 0.075, 0.075, 0.830, 0.830, 0.08, 0.08, 0.90, 0.90, 0.07, 0.07, 0.60, 0.60);
)";

// A general-branch environment: outdoor 0, indoor 20 degrees, convection 20 and 3.6, no sun; and one
// with sun.
inline constexpr const char* kEnvironments = R"(
INSERT INTO Environment (Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant,
    temperature_indoor_air, temperature_indoor_radiant, radiation_solar_direct, convection_outdoor,
    convection_indoor) VALUES
  (10, 'Dark 0/20', 0, 0, 20, 20, 0, 20, 3.6),
  (11, 'Sunny 0/20', 0, 0, 20, 20, 500, 20, 3.6);
)";

// One layer of a system: a pane ("P", pane id), a gap ("G", gas id and width in mm), a shading ("S",
// shading id of the demo shadings).
struct LayerRow {
  char kind;
  int id;
  double gapWidth = 0;
};

// The SQL of a system's row and its layer rows.
inline std::string SystemSql(int id, const std::string& name, int environment, const std::vector<LayerRow>& layers,
                             const std::string& extraColumns = "", const std::string& extraValues = "") {
  std::ostringstream sql;
  sql << "INSERT INTO Transparent_system (Transparent_system_id, name, height, width, tilt_angle, Environment_id, "
         "Calculation_method"
      << extraColumns << ") VALUES (" << id << ", '" << name << "', 1, 1, 0, " << environment << ", 'CEN'"
      << extraValues << ");\n";
  int position = 0;
  for (const LayerRow& layer : layers) {
    ++position;
    const char* type = layer.kind == 'P' ? "Pane" : layer.kind == 'G' ? "Gap" : "Shading";
    sql << "INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness, "
           "Shading_id) VALUES ("
        << id << ", " << position << ", '" << type << "', " << (layer.kind == 'P' ? layer.id : 0) << ", "
        << (layer.kind == 'G' ? layer.id : 0) << ", " << layer.gapWidth << ", " << (layer.kind == 'S' ? layer.id : 0)
        << ");\n";
  }
  return sql.str();
}

// The settings of a test: only CEN methods, or CEN methods where they exist.
inline void UseSettings(bool onlyCen) {
  SettingsRow row;
  row.OnlyCen = onlyCen ? -1 : 0;
  row.PreverablyCen = onlyCen ? 0 : -1;
  row.airmass15 = -1;
  row.CalculationMethod = 1;
  calcContext.StoreRow(row);
}

// A database of the systems given and a running call on it.
class SystemDatabase {
public:
  // The panes of these tests, or with demoPanes the panes of the demo database (spectral ones among
  // them) in their place.
  explicit SystemDatabase(const std::string& systems, bool demoPanes = false)
      : file_(ReadDemoSql("gases.sql") + ReadDemoSql("environments.sql") + ReadDemoSql("shadings.sql") +
              (demoPanes ? ReadDemoSql("panes.sql") : std::string(kPanes)) + kEnvironments + systems),
        db_(file_.Path().string()),
        call_(db_) {}

  Transparent_system* System(int id) { return GetTransparent_system(id, db_.TransparentSystems().get()); }

  double Column(int id, const std::string& column) const {
    qor::ado::Connection connection;
    connection.Open("Data Source=" + file_.Path().string() + ";");
    qor::ado::Recordset rows;
    rows.Open(connection, "SELECT " + column + " FROM Transparent_system WHERE Transparent_system_id = " +
                              std::to_string(id));
    return rows.GetFields().Item(0).ToDouble();
  }

private:
  qor::dbbuild::TestDatabase file_;
  QorDB db_;
  CurrentCall call_;
};

}  // namespace qor::calc::transparent_system_test
