// The record tables of angle and spectral data, environments, frames and gas mixes against a
// database of the one schema.

#include <gtest/gtest.h>

#include "data/environment.h"
#include "data/frame.h"
#include "data/gas.h"
#include "data/library_state.h"
#include "data/pane_data_records.h"
#include "data/shading_data_records.h"
#include "data/testing/table_test_support.h"
#include "entry/qor_db.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// A database with the rows, made the running call's, and the settings of the call.
class Call {
public:
  explicit Call(const std::string& rows, SettingsRow settings = {})
      : database_(rows), db_(database_.Path().string()), current_(db_) {
    calcContext.StoreRow(settings);
  }
  ~Call() { calcContext.StoreRow({}); }
  QorDB& Db() { return db_; }

private:
  qor::dbbuild::TestDatabase database_;
  QorDB db_;
  CurrentCall current_;
};

// The first column of every row of the query, as texts joined by blanks.
std::string Column(QorDB& db, const std::string& sql) {
  qor::ado::Recordset rows;
  rows.Open(*db.Connection(), sql);
  std::string text;
  for (; !rows.Eof(); rows.MoveNext()) text += (text.empty() ? "" : " ") + rows.GetFields().Item(0).ToText();
  return text;
}

std::string Shown(const std::vector<qor::ui::Box>& boxes) {
  std::string texts;
  for (const auto& box : boxes) texts += box.caption + ": " + box.text + "\n";
  return texts;
}

}  // namespace

TEST(RecordTables, StatementsOfEveryTable) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call("");
  QorDB& db = call.Db();
  struct Case {
    Table* table;
    const char* find;
    const char* update;
  };
  const Case cases[] = {
      {db.PaneAngleData().get(),
       "SELECT PaneID, Angle, reflection_solar_outdoor, reflection_solar_indoor, transmission_solar_outdoor, "
       "transmission_solar_indoor, reflection_visual_outdoor, reflection_visual_indoor, transmission_visual_outdoor, "
       "transmission_visual_indoor, reflection_uv_outdoor, reflection_uv_indoor, transmission_uv_outdoor, "
       "transmission_uv_indoor FROM Pane_integrated_dataQ  WHERE PaneID = %d;",
       "UPDATE Pane_integrated_dataQ SET reflection_solar_outdoor = %f, reflection_solar_indoor = %f, "
       "transmission_solar_outdoor = %f, transmission_solar_indoor = %f, reflection_visual_outdoor = %f, "
       "reflection_visual_indoor = %f, transmission_visual_outdoor = %f, transmission_visual_indoor = %f, "
       "reflection_uv_outdoor = %f, reflection_uv_indoor = %f, transmission_uv_outdoor = %f, "
       "transmission_uv_indoor = %f WHERE PaneID = %d AND Angle = %d;"},
      {db.PaneSpectralData().get(),
       "SELECT PaneID, Angle, wavelength, reflection_indoor, reflection_outdoor, transmission_outdoor, "
       "reflection_sub, transmission_sub FROM Pane_spectral_dataQ  WHERE PaneID = %d;",
       nullptr},
      {db.ShadingSpectralData().get(),
       "SELECT Shading_id, wavelength, R_in_BB, R_out_BB, T_out_BB, T_in_BB, R_in_BD, R_out_BD, T_out_BD, "
       "T_in_BD FROM Shading_spectral_dataQ  WHERE Shading_id = %d;",
       nullptr},
      {db.Environments().get(),
       "SELECT Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant, temperature_indoor_air, "
       "temperature_indoor_radiant, radiation_solar_direct, convection_outdoor, convection_indoor FROM "
       "Environment  WHERE Environment_id =  %d ;",
       nullptr},
      {db.Frames().get(), "SELECT FrameID, name, u_value, width, FrameTypeID, Info FROM Frame  WHERE FrameID = %d;",
       nullptr},
      {db.GasMixes().get(),
       "SELECT Gas_mix_id, name, conduction1, conduction2, conduction3, conduction4, density1, density2, "
       "density3, density4, dynvisc1, dynvisc2, dynvisc3, dynvisc4, Cp1, Cp2, Cp3, Cp4 FROM Gas_mixQ  WHERE "
       "Gas_mix_id = %d;",
       nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.table, nullptr);
    EXPECT_EQ(c.table->FindAllByIdStatement(), c.find);
    if (c.update) {
      EXPECT_EQ(c.table->UpdateStatement(), c.update);
    }
  }
  const std::string shadingWhere = " WHERE Shading_id = %d AND angle = %d AND angle_hor = %d";
  EXPECT_EQ(db.ShadingAngleData().get()->ColumnCount(), 27);
  EXPECT_TRUE(db.ShadingAngleData().get()->UpdateStatement().starts_with(
      "UPDATE Shading_integrated_dataQtot SET reflection_solar_outdoor_dir_dir = %f, "));
  EXPECT_TRUE(db.ShadingAngleData().get()->UpdateStatement().ends_with(
      "transmission_uv_indoor_dir_diff = %f" + shadingWhere + ";"));
  // Every statement runs on the schema.
  for (Table* table : std::initializer_list<Table*>{db.PaneAngleData().get(), db.PaneSpectralData().get(),
                                                     db.ShadingAngleData().get(), db.ShadingSpectralData().get(),
                                                     db.Environments().get(), db.Frames().get(),
                                                     db.GasMixes().get()}) {
    EXPECT_TRUE(table->FindAllById(1).empty()) << table->Name();
  }
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

TEST(RecordTables, PaneRowsMergeByTruncatedKeysAndAnUpdateChangesItsRowOnly) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(
      "INSERT INTO Pane_integrated_data (PaneID, angle, reflection_solar_outdoor, transmission_uv_indoor) VALUES "
      "(5, 0, 0.1, 0.7), (5, 30, 0.2, 0.6), (5, 60, 0.3, 0.5), (5, 30, 0.9, 0.9), (6, 0, 0.4, 0.4);"
      "INSERT INTO Pane_spectral_data (PaneID, angle, wavelength, transmission_outdoor) VALUES "
      "(5, 30.6, 500.2, 0.81), (5, 30.6, 500.7, 0.82), (5, 0, 500, 0.83), (5, 0, 501, 0.84);");
  auto* angleTable = call.Db().PaneAngleData().get();
  auto angles = GetDataRecordsInt(5, angleTable);
  ASSERT_TRUE(angles);
  ASSERT_EQ(angles->size(), 3u);
  EXPECT_EQ((*angles)[1]->Angle(), 30);
  EXPECT_FLOAT_EQ((*angles)[1]->ReflectionSolarOutdoor(), 0.2f);  // the row read first (single precision)
  EXPECT_EQ(angleTable->ID(*(*angles)[1], 1), std::vector<int>{5});
  EXPECT_EQ(angleTable->ID(*(*angles)[1], 3), (std::vector<int>{5, 30, 0}));
  auto again = GetDataRecordsInt(5, angleTable);
  EXPECT_EQ(*again, *angles);  // the same record objects

  auto spectral = GetDataRecords(5, call.Db().PaneSpectralData().get());
  ASSERT_TRUE(spectral);
  ASSERT_EQ(spectral->size(), 3u);  // 500 and 501 at 0 degrees, one record of 500.2 and 500.7
  const Data_record* merged = (*spectral)[2];
  EXPECT_FLOAT_EQ(merged->Wavelength().value_or(0), 500.2f);
  EXPECT_EQ(call.Db().PaneSpectralData().get()->ID(*merged, -1), (std::vector<int>{5, 30, 500}));

  Data_record_int* middle = (*angles)[1];
  middle->SetReflectionSolarOutdoor(0.25);
  EXPECT_EQ(middle->Update(), 1);
  EXPECT_EQ(Column(call.Db(), "SELECT reflection_solar_outdoor FROM Pane_integrated_data ORDER BY rowid"),
            "0.1 0.25 0.3 0.25 0.4");  // both rows at 30 degrees are the record's row
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

TEST(RecordTables, ShadingAngleRowsAreOneRecordPerFullKeyAndUpdateTheirOwnRow) {
  qor::ui::ScopedRecordingPresenter boxes;
  std::string rows = "INSERT INTO Shading_integrated_data_temp (Shading_id, angle, angle_hor) VALUES (3, 1000, 0)";
  for (int angle = -90; angle <= 90; angle += 10) rows += ", (3, " + std::to_string(angle) + ", 0)";
  rows += ", (3, 0, 15);";
  rows += "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_in_BB) VALUES (3, 0.5, 0.1), (3, 0.55, 0.2);";
  Call call(rows);
  auto records = GetShadingIntRecords(3, call.Db().ShadingAngleData().get());
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 21u);  // 19 grid angles, 1000, and angle 0 once more at angle_hor 15
  for (Data_record_shading_int* record : *records) {
    record->SetValue(0, record->Angle() + record->AngleHor() / 100.0);
    record->SetValue(23, 0.5);
    EXPECT_EQ(record->Update(), 1) << record->Angle();
  }
  EXPECT_EQ(Column(call.Db(), "SELECT count(*) FROM Shading_integrated_data_temp WHERE "
                              "reflection_solar_outdoor_dir_dir = angle + angle_hor / 100.0 AND "
                              "transmission_uv_indoor_dir_diff = 0.5"),
            "21");
  auto spectral = GetShadingRecords(3, call.Db().ShadingSpectralData().get());
  ASSERT_EQ(spectral->size(), 1u);  // 0.5 and 0.55 micrometres share the whole-number key
  EXPECT_DOUBLE_EQ((*spectral)[0]->Get(Data_record_shading::kR_in_BB).value_or(-1), 0.1);
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

TEST(RecordTables, MissingTablesAreNamedAndGiveNothing) {
  qor::ui::ScopedRecordingPresenter boxes;
  EXPECT_FALSE(GetDataRecordsInt(1, nullptr));
  EXPECT_FALSE(GetDataRecords(1, nullptr));
  EXPECT_FALSE(GetShadingIntRecords(1, nullptr));
  EXPECT_FALSE(GetShadingRecords(1, nullptr));
  EXPECT_EQ(GetEnvironment(1, nullptr), nullptr);
  EXPECT_EQ(GetFrame(1, nullptr), nullptr);
  EXPECT_EQ(GetGas(1, nullptr), nullptr);
  Data_record_int orphan(nullptr, 1, 0, {});
  EXPECT_EQ(orphan.Update(), 0);
  Data_record_shading_int orphanShading(nullptr, 1, 0, 0, {});
  EXPECT_EQ(orphanShading.Update(), 0);
  EXPECT_EQ(Shown(boxes->Boxes()),
            "Error: Data_record_intTable not available\n"
            "Error: Data_recordTable not available\n"
            "Error: Data_record_shading_intTable not available\n"
            "Error: Data_record_shadingTable not available\n"
            "Error: EnvironmentTable not available\n"
            "Error: FrameTable not available\n"
            "Error: GasTable not available\n"
            "Error: Data_record_int not available\n"
            "Error: Data_record_shading_int not available\n");
}

namespace {

const char* kEnvironments =
    "INSERT INTO Environment VALUES (7, 'Winter', -5, -7, 21, 20, 300, 23, 3.6), (8, 'Summer', 30, 30, 25, 25, "
    "800, 15, 2.5);";

}  // namespace

TEST(RecordTables, OnlyCenGivesOneStandardEnvironmentPerCall) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(kEnvironments, {.OnlyCen = -1});
  EnvironmentTable* table = call.Db().Environments().get();
  Environment* seventh = GetEnvironment(7, table);
  ASSERT_NE(seventh, nullptr);
  EXPECT_EQ(seventh->Id(), 1);
  EXPECT_EQ(seventh->GetName(), "PrEN673");
  EXPECT_EQ(seventh->TemperatureOutdoorAir(), 2.5);
  EXPECT_EQ(seventh->TemperatureIndoorRadiant(), 17.5);
  EXPECT_EQ(seventh->RadiationSolarDirect(), 0);
  EXPECT_EQ(seventh->ConvectionIndoor(), 1000000);
  EXPECT_EQ(GetEnvironment(8, table), seventh);
  EXPECT_EQ(GetEnvironment(7, table), seventh);
  EXPECT_EQ(GetEnvironment(9, table), nullptr);  // no row
  EXPECT_EQ(table->Records().size(), 1u);
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

TEST(RecordTables, EnvironmentsFramesAndGasesHoldTheirRowsAndAreFoundAgainInMemory) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(std::string(kEnvironments) +
            "INSERT INTO FrameTypes VALUES (4, 'wood');"
            "INSERT INTO Frame (FrameID, name, u_value, FrameTypeID, width, Info) VALUES "
            "(2, 'Oak', 1.4, 4, 0.09, 'solid oak');"
            "INSERT INTO Gas_mix VALUES (2, 'Argon', 1.584e-2, 1.634e-2, 1.684e-2, 1.734e-2, 1.829, 1.762, 1.699, "
            "1.640, 2.038e-5, 2.101e-5, 2.164e-5, 2.228e-5, 519, 519, 519, 519);");
  Environment* winter = GetEnvironment(7, call.Db().Environments().get());
  ASSERT_NE(winter, nullptr);
  EXPECT_EQ(winter->GetName(), "Winter");
  EXPECT_EQ(winter->TemperatureOutdoorRadiant(), -7);
  EXPECT_EQ(winter->RadiationSolarDirect(), 300);
  EXPECT_EQ(winter->ConvectionIndoor(), 3.6);
  EXPECT_EQ(GetEnvironment(7, call.Db().Environments().get()), winter);
  EXPECT_EQ(GetEnvironment(9, call.Db().Environments().get()), nullptr);

  Frame* oak = GetFrame(2, call.Db().Frames().get());
  ASSERT_NE(oak, nullptr);
  EXPECT_EQ(oak->GetName(), "Oak");
  EXPECT_EQ(oak->GetUValue(), 1.4);
  EXPECT_EQ(oak->GetWidth(), 0.09);
  EXPECT_EQ(oak->MaterialType(), "unknown material");
  EXPECT_EQ(oak->Info(), "solid oak");
  EXPECT_EQ(GetFrame(2, call.Db().Frames().get()), oak);

  // EN 673 argon: the stored points, and halfway between 0 and 10 degrees.
  Gas* argon = GetGas(2, call.Db().GasMixes().get());
  ASSERT_NE(argon, nullptr);
  EXPECT_EQ(argon->GetName(), "Argon");
  argon->SetTemperature(10);
  EXPECT_NEAR(argon->Conductivity(), 1.684e-2, 1e-12);
  EXPECT_NEAR(argon->Density(), 1.699, 1e-12);
  argon->SetTemperature(5);
  EXPECT_NEAR(argon->Conductivity(), 1.659e-2, 1e-12);
  EXPECT_NEAR(argon->Viscosity(), 2.1325e-5, 1e-15);
  EXPECT_EQ(GetGas(2, call.Db().GasMixes().get()), argon);
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

// A required number that is NULL, empty or not finite (SQLite stores 1e999 as infinity) is shown as
// a failure and the record is not used; it is never read as 0 or computed with as a NaN.
TEST(RecordTables, AnEnvironmentFrameOrGasWithANumberThatIsMissingOrNotFiniteIsShownAndNotUsed) {
  const std::string rows = std::string(kEnvironments) +
                           "INSERT INTO Frame (FrameID, name, u_value, width) VALUES (2, 'Oak', 1.4, 0.09);"
                           "INSERT INTO Gas_mix VALUES (2, 'Argon', 1.584e-2, 1.634e-2, 1.684e-2, 1.734e-2, 1.829, "
                           "1.762, 1.699, 1.640, 2.038e-5, 2.101e-5, 2.164e-5, 2.228e-5, 519, 519, 519, 519);";
  const struct {
    const char* damage;
    const char* shown;
  } cases[] = {
      {"UPDATE Environment SET convection_indoor = NULL WHERE Environment_id = 7", "Invalid use of Null"},
      {"UPDATE Environment SET temperature_outdoor_air = 1e999 WHERE Environment_id = 7",
       "Environment 7: temperature_outdoor_air is not a finite number; the record is not used"},
      {"UPDATE Frame SET u_value = NULL WHERE FrameID = 2", "Invalid use of Null"},
      {"UPDATE Frame SET width = 'nan' WHERE FrameID = 2", "Frame 2: width is not a finite number; the record is not used"},
      {"UPDATE Gas_mix SET density3 = NULL WHERE Gas_mix_id = 2", "Invalid use of Null"},
      {"UPDATE Gas_mix SET Cp1 = '' WHERE Gas_mix_id = 2", "Gas 2: Cp1 is not a finite number; the record is not used"},
      {"UPDATE Gas_mix SET conduction2 = -1e999 WHERE Gas_mix_id = 2",
       "Gas 2: conduction2 is not a finite number; the record is not used"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    qor::ui::ScopedRecordingPresenter boxes;
    Call call(rows + c.damage + ";");
    const bool usable = GetEnvironment(7, call.Db().Environments().get()) &&
                        GetFrame(2, call.Db().Frames().get()) && GetGas(2, call.Db().GasMixes().get());
    EXPECT_FALSE(usable);
    ASSERT_EQ(boxes->Boxes().size(), 1u) << Shown(boxes->Boxes());
    EXPECT_NE(boxes->Boxes()[0].text.find(c.shown), std::string::npos) << Shown(boxes->Boxes());
  }
}

TEST(RecordTables, DemoGasesFollowTheEn673TableBetweenItsTemperatures) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(qor::dbbuild::ReadSqlFile(QOR_DEMO_DIR "/gases.sql").text);
  struct Case {
    int id;
    double t, conductivity, density, viscosity, cp;
  };
  // EN 673 values at the stored temperatures, and their means halfway between two of them.
  const Case cases[] = {
      {1, -10, 2.336e-2, 1.326, 1.661e-5, 1008}, {1, 20, 2.576e-2, 1.189, 1.811e-5, 1008},
      {2, 0, 1.634e-2, 1.762, 2.101e-5, 519},    {2, 5, 1.659e-2, 1.7305, 2.1325e-5, 519},
      {3, 15, 1.3145e-2, 6.239, 1.478e-5, 614},  {4, 10, 0.900e-2, 3.560, 2.400e-5, 245},
      {4, -5, 0.856e-2, 3.761, 2.295e-5, 245},
  };
  for (const Case& c : cases) {
    Gas* gas = GetGas(c.id, call.Db().GasMixes().get());
    ASSERT_NE(gas, nullptr) << c.id;
    gas->SetTemperature(c.t);
    EXPECT_NEAR(gas->Conductivity(), c.conductivity, 1e-12) << gas->GetName() << " at " << c.t;
    EXPECT_NEAR(gas->Density(), c.density, 1e-12) << gas->GetName() << " at " << c.t;
    EXPECT_NEAR(gas->Viscosity(), c.viscosity, 1e-17) << gas->GetName() << " at " << c.t;
    EXPECT_NEAR(gas->Cp(), c.cp, 1e-9) << gas->GetName() << " at " << c.t;
  }
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

}  // namespace qor::calc
