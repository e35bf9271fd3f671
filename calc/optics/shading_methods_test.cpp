// The two methods of the slat model agree: a blind of flat white diffuse slats computed end to end by
// the view-factor routine and by the ray tracer (at 1e7 rays per square metre of the launch face, about
// 1.2e5 rays per run, so that four standard deviations of any fraction stay below 0.006) stores the same
// fractions within 0.01 at every grid angle and for diffuse light.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "process/process_environment.h"
#include "entry/qordll.h"
#include "test_database.h"
#include "data/testing/spectra_folder.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace fs = std::filesystem;

namespace {

// Every solar value of the stored angle rows, as "angle/column".
std::map<std::string, double> SolarRows(const fs::path& database) {
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  qor::ado::Recordset rows;
  rows.Open(connection, "SELECT * FROM Shading_integrated_data_temp WHERE Shading_id = 1");
  std::map<std::string, double> values;
  for (; !rows.Eof(); rows.MoveNext()) {
    const qor::ado::Fields& f = rows.GetFields();
    for (int i = 0; i < f.Count(); ++i)
      if (f.Name(i).find("_solar_") != std::string::npos)
        values[f.Item(1).ToText() + "/" + f.Name(i)] = f.Item(i).ToDouble();
  }
  return values;
}

std::map<std::string, double> Computed(const fs::path& folder, int method) {
  fs::remove(folder / "QOR.mdb");
  qor::dbbuild::BuildDatabase(
      folder / "QOR.mdb",
      {qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()),
       {"settings", "INSERT INTO Settings (OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, "
                    "CalculationMethod, NumberOfRays) VALUES (0, -1, 0, 0, -1, 0, " +
                        std::to_string(method) + ", 10000000);"},
       qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / "shadings.sql"),
       // The solar band alone.
       {"rows", "UPDATE Shading SET Vis_refl_slat_surf_outd = 0, Vis_refl_slat_surf_ind = 0, "
                "Uv_refl_slat_surf_outd = 0, Uv_refl_slat_surf_ind = 0 WHERE Shading_id = 1;"}});
  EXPECT_EQ(CalcRCShading(1), 1.0);
  std::map<std::string, double> values = SolarRows(folder / "QOR.mdb");
  fs::remove(folder / "QOR.mdb");
  return values;
}

TEST(ShadingMethods, ViewFactorsAndRayTracingAgreeForFlatWhiteSlats) {
  const fs::path folder = qor::process::ExecutableFolder();
  CopyStandardSpectra(QOR_SPECTRA_DIR, folder);
  qor::ui::ScopedRecordingPresenter boxes;
  const auto viewFactors = Computed(folder, 1);
  const auto rayTraced = Computed(folder, 2);
  // Each call names the two bands it leaves out, and nothing else.
  ASSERT_EQ(boxes->Boxes().size(), 2u);
  for (const auto& box : boxes->Boxes())
    EXPECT_TRUE(box.text.find("): the visual and UV bands are not calculated: ") != std::string::npos) << box.text;
  ASSERT_EQ(viewFactors.size(), 20u * 8);
  ASSERT_EQ(rayTraced.size(), viewFactors.size());
  for (const auto& [cell, value] : viewFactors) EXPECT_NEAR(rayTraced.at(cell), value, 0.01) << cell;
}

}  // namespace

}  // namespace qor::calc
