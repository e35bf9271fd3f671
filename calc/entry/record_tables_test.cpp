// The record tables of angle and spectral data, environments, frames and gas mixes against a
// database of the one schema, and every one of the twelve record tables on a row of its own.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "data/environment.h"
#include "data/frame.h"
#include "data/gas.h"
#include "data/library_state.h"
#include "data/pane_data_records.h"
#include "data/shading_data_records.h"
#include "data/testing/shown_boxes.h"
#include "data/testing/table_test_support.h"
#include "entry/qor_db.h"
#include "optics/pane_table.h"
#include "optics/shading_table.h"
#include "system/layer_table.h"
#include "system/testing/layer_test_support.h"
#include "system/transparent_system_table.h"
#include "system/window_system_table.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// A database with the rows, made the running call's, and the settings of the call.
class Call {
public:
  // The settings are stored after the members are built, so the database is opened before they
  // hold. A test that gives no settings runs with the defaults of SettingsRow.
  explicit Call(const std::string& rows, SettingsRow settings = {})
      : database_(rows), db_(database_.Path().string()), current_(db_) {
    calcContext.StoreRow(settings);
  }
  // The settings live in calcContext, outside this object, and would outlast it. Putting the
  // default row back keeps one test's OnlyCen = -1 from changing what the next test reads.
  ~Call() { calcContext.StoreRow({}); }
  QorDB& Db() { return db_; }

private:
  // The order of these three members matters. The file with its rows must exist before db_ opens
  // it, and members are destroyed in reverse order, so db_ is gone before the object that holds
  // the file.
  qor::dbbuild::TestDatabase database_;
  QorDB db_;
  // Declared last because it refers to db_: it is built once db_ exists and destroyed while db_
  // still does.
  CurrentCall current_;
};

// The first column of every row of the query, as texts joined by blanks.
std::string Column(QorDB& db, const std::string& sql) {
  // Rows come in the order the query gives them, so a caller that compares several rows needs an
  // ORDER BY. A query without rows gives an empty text, and a count gives a single number such as
  // "21".
  qor::ado::Recordset rows;
  rows.Open(*db.Connection(), sql);
  std::string text;
  for (; !rows.Eof(); rows.MoveNext()) text += (text.empty() ? "" : " ") + rows.GetFields().Item(0).ToText();
  return text;
}

}  // namespace

// Compares the generated statements with their expected texts and then runs the find statements on
// the real schema. The database has no rows, since only the statements matter here.
TEST(RecordTables, StatementsOfEveryTable) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call("");
  QorDB& db = call.Db();
  struct Case {
    Table* table;
    const char* find;
    // Null where this test leaves the update statement unchecked; ColumnCases holds the expected
    // update text for those tables too.
    const char* update;
  };
  // The texts are compared character by character. The two blanks before WHERE and the blanks
  // around %d in the statement of Environment are therefore part of what is expected, and a change
  // of spacing in the statement builder fails here.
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
  // A row of shading angle data is named by three numbers, so its update needs all three in the
  // WHERE clause. With the first two alone, the rows of angle 0 at angle_hor 0 and 15 would be
  // written together.
  const std::string shadingWhere = " WHERE Shading_id = %d AND angle = %d AND angle_hor = %d";
  // Three key columns and 24 values: twelve that end in dir_dir and twelve that end in dir_diff.
  EXPECT_EQ(db.ShadingAngleData().get()->ColumnCount(), 27);
  // Only the first assignment is checked here and the last one with the WHERE clause below; the
  // whole text is compared in ColumnCases.
  EXPECT_TRUE(db.ShadingAngleData().get()->UpdateStatement().starts_with(
      "UPDATE Shading_integrated_dataQtot SET reflection_solar_outdoor_dir_dir = %f, "));
  EXPECT_TRUE(db.ShadingAngleData().get()->UpdateStatement().ends_with(
      "transmission_uv_indoor_dir_diff = %f" + shadingWhere + ";"));
  // Every statement runs on the schema.
  for (Table* table : std::initializer_list<Table*>{db.PaneAngleData().get(), db.PaneSpectralData().get(),
                                                     db.ShadingAngleData().get(), db.ShadingSpectralData().get(),
                                                     db.Environments().get(), db.Frames().get(),
                                                     db.GasMixes().get()}) {
    // An empty result is what a database without rows gives anyway, so it says little alone. The
    // check after the loop that no box was shown completes it.
    EXPECT_TRUE(table->FindAllById(1).empty()) << table->Name();
  }
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

// Follows rows whose keys collide: which row a record takes its values from, in what order the
// records come, and which rows an update of that record reaches.
TEST(RecordTables, PaneRowsMergeByTruncatedKeysAndAnUpdateChangesItsRowOnly) {
  qor::ui::ScopedRecordingPresenter boxes;
  // Pane 5 has two angle rows at 30 degrees, and pane 6 has a row that must neither be read nor
  // changed. In the spectral rows the fractions of 30.6, 500.2 and 500.7 are lost in the key.
  Call call(
      "INSERT INTO Pane_integrated_data (PaneID, angle, reflection_solar_outdoor, transmission_uv_indoor) VALUES "
      "(5, 0, 0.1, 0.7), (5, 30, 0.2, 0.6), (5, 60, 0.3, 0.5), (5, 30, 0.9, 0.9), (6, 0, 0.4, 0.4);"
      "INSERT INTO Pane_spectral_data (PaneID, angle, wavelength, transmission_outdoor) VALUES "
      "(5, 30.6, 500.2, 0.81), (5, 30.6, 500.7, 0.82), (5, 0, 500, 0.83), (5, 0, 501, 0.84);");
  auto* angleTable = call.Db().PaneAngleData().get();
  auto angles = GetDataRecordsInt(5, angleTable);
  ASSERT_TRUE(angles);
  // Four rows of pane 5 give three records, for 0, 30 and 60 degrees, because both rows at 30 have
  // the key 5, 30, 0.
  ASSERT_EQ(angles->size(), 3u);
  EXPECT_EQ((*angles)[1]->Angle(), 30);
  EXPECT_FLOAT_EQ((*angles)[1]->ReflectionSolarOutdoor(), 0.2f);  // the row read first (single precision)
  // The second argument sets how many parts of the key are given: 1 gives the pane alone, 3 gives
  // all three parts. This table has no third key column, so the last part is 0. Below, -1 gives
  // the whole key of a spectral record.
  EXPECT_EQ(angleTable->ID(*(*angles)[1], 1), std::vector<int>{5});
  EXPECT_EQ(angleTable->ID(*(*angles)[1], 3), (std::vector<int>{5, 30, 0}));
  // The vectors hold pointers, so their equality means that the second lookup made no new records.
  // A value set through the first result is therefore seen through the second.
  auto again = GetDataRecordsInt(5, angleTable);
  EXPECT_EQ(*again, *angles);  // the same record objects

  auto spectral = GetDataRecords(5, call.Db().PaneSpectralData().get());
  ASSERT_TRUE(spectral);
  ASSERT_EQ(spectral->size(), 3u);  // 500 and 501 at 0 degrees, one record of 500.2 and 500.7
  // The merged record comes last although its rows were inserted first: the records are ordered by
  // key, here 5, 0, 500, then 5, 0, 501, then 5, 30, 500. It keeps the wavelength 500.2 of the row
  // read first, not the 500 of its key.
  const Data_record* merged = (*spectral)[2];
  EXPECT_FLOAT_EQ(merged->Wavelength().value_or(0), 500.2f);
  EXPECT_EQ(call.Db().PaneSpectralData().get()->ID(*merged, -1), (std::vector<int>{5, 30, 500}));

  Data_record_int* middle = (*angles)[1];
  // The update finds its rows by PaneID = 5 and Angle = 30, not by the row the record was read
  // from. Both 0.2 and 0.9 therefore become 0.25.
  middle->SetReflectionSolarOutdoor(0.25);
  EXPECT_EQ(middle->Update(), 1);
  // The update went through Pane_integrated_dataQ, but the result is read from the table beneath
  // it. Ordering by rowid gives the rows as they were inserted, so the last number, 0.4, is the
  // untouched row of pane 6.
  EXPECT_EQ(Column(call.Db(), "SELECT reflection_solar_outdoor FROM Pane_integrated_data ORDER BY rowid"),
            "0.1 0.25 0.3 0.25 0.4");  // both rows at 30 degrees are the record's row
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

// Gives every row a value made of its own key and then counts the rows that hold the right one, so
// an update that reaches a wrong row or more than one row is found.
TEST(RecordTables, ShadingAngleRowsAreOneRecordPerFullKeyAndUpdateTheirOwnRow) {
  qor::ui::ScopedRecordingPresenter boxes;
  std::string rows = "INSERT INTO Shading_integrated_data_temp (Shading_id, angle, angle_hor) VALUES (3, 1000, 0)";
  // The loop adds 19 rows, from -90 to 90 in steps of 10. With the row at 1000 before it and the
  // one at angle 0, angle_hor 15 after it, shading 3 has 21 rows.
  for (int angle = -90; angle <= 90; angle += 10) rows += ", (3, " + std::to_string(angle) + ", 0)";
  rows += ", (3, 0, 15);";
  rows += "INSERT INTO Shading_spectral_data (Shading_ID, wavelength, R_in_BB) VALUES (3, 0.5, 0.1), (3, 0.55, 0.2);";
  Call call(rows);
  auto records = GetShadingIntRecords(3, call.Db().ShadingAngleData().get());
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 21u);  // 19 grid angles, 1000, and angle 0 once more at angle_hor 15
  for (Data_record_shading_int* record : *records) {
    // Makes the value differ between rows that share an angle: at angle 0 it is 0 for angle_hor 0
    // and 0.15 for angle_hor 15. An update that ignored angle_hor would leave the same value in
    // both rows, and the count below would fall short of 21.
    record->SetValue(0, record->Angle() + record->AngleHor() / 100.0);
    // Index 23 is the last of the 24 values, transmission_uv_indoor_dir_diff, and index 0 is the
    // first, so both ends of the value list are written and checked.
    record->SetValue(23, 0.5);
    EXPECT_EQ(record->Update(), 1) << record->Angle();
  }
  // SQLite works out the same sum from the key columns of each row, so exact equality can be asked
  // for. A row counts only if both its first and its last value arrived.
  EXPECT_EQ(Column(call.Db(), "SELECT count(*) FROM Shading_integrated_data_temp WHERE "
                              "reflection_solar_outdoor_dir_dir = angle + angle_hor / 100.0 AND "
                              "transmission_uv_indoor_dir_diff = 0.5"),
            "21");
  auto spectral = GetShadingRecords(3, call.Db().ShadingSpectralData().get());
  ASSERT_EQ(spectral->size(), 1u);  // 0.5 and 0.55 micrometres share the whole-number key
  // The record holds the 0.1 of the row read first. The fallback of -1 makes an absent value fail
  // the comparison instead of passing as a 0.
  EXPECT_DOUBLE_EQ((*spectral)[0]->Get(Data_record_shading::kR_in_BB).value_or(-1), 0.1);
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

// A lookup without its table gives nothing and shows one box. The boxes are compared as one text
// at the end, so the calls above must stay in the order of the expected lines.
TEST(RecordTables, MissingTablesAreNamedAndGiveNothing) {
  qor::ui::ScopedRecordingPresenter boxes;
  EXPECT_FALSE(GetDataRecordsInt(1, nullptr));
  EXPECT_FALSE(GetDataRecords(1, nullptr));
  EXPECT_FALSE(GetShadingIntRecords(1, nullptr));
  EXPECT_FALSE(GetShadingRecords(1, nullptr));
  EXPECT_EQ(GetEnvironment(1, nullptr), nullptr);
  EXPECT_EQ(GetFrame(1, nullptr), nullptr);
  EXPECT_EQ(GetGas(1, nullptr), nullptr);
  // A record made without a table can still be asked to update. It gives 0, and its box names the
  // class of the record, Data_record_int, where the lookups above name the class of the table.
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

// No columns are named, so the values follow the column order of the table: identifier, name,
// outdoor air and radiant temperature, indoor air and radiant temperature, solar radiation,
// outdoor and indoor convection. Winter's air and radiant temperatures differ (-5 and -7, 21 and
// 20), so two swapped columns would show.
const char* kEnvironments =
    "INSERT INTO Environment VALUES (7, 'Winter', -5, -7, 21, 20, 300, 23, 3.6), (8, 'Summer', 30, 30, 25, 25, "
    "800, 15, 2.5);";

}  // namespace

TEST(RecordTables, OnlyCenGivesOneStandardEnvironmentPerCall) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(kEnvironments, {.OnlyCen = -1});
  EnvironmentTable* table = call.Db().Environments().get();
  // Environment 7 has a row of its own, Winter, but under OnlyCen none of it is used: the record
  // has identifier 1, the name PrEN673 and the standard values, for example 2.5 degrees outdoors
  // instead of -5.
  Environment* seventh = GetEnvironment(7, table);
  ASSERT_NE(seventh, nullptr);
  EXPECT_EQ(seventh->Id(), 1);
  EXPECT_EQ(seventh->GetName(), "PrEN673");
  EXPECT_EQ(seventh->TemperatureOutdoorAir(), 2.5);
  EXPECT_EQ(seventh->TemperatureIndoorRadiant(), 17.5);
  EXPECT_EQ(seventh->RadiationSolarDirect(), 0);
  EXPECT_EQ(seventh->ConvectionIndoor(), 1000000);
  // Another identifier gives the very same object, which is why the table holds one record at the
  // end of the test.
  EXPECT_EQ(GetEnvironment(8, table), seventh);
  EXPECT_EQ(GetEnvironment(7, table), seventh);
  // The standard environment stands in only for an identifier that has a row. Number 9 has none,
  // so null comes back even after the standard record was made.
  EXPECT_EQ(GetEnvironment(9, table), nullptr);  // no row
  EXPECT_EQ(table->Records().size(), 1u);
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

// Reads one row of each kind without OnlyCen, so the records hold the stored values, and asks for
// each row twice to see that the second lookup gives the same object.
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
  // An identifier without a row gives null and no box, as the empty list of boxes at the end
  // confirms.
  EXPECT_EQ(GetEnvironment(9, call.Db().Environments().get()), nullptr);

  Frame* oak = GetFrame(2, call.Db().Frames().get());
  ASSERT_NE(oak, nullptr);
  EXPECT_EQ(oak->GetName(), "Oak");
  EXPECT_EQ(oak->GetUValue(), 1.4);
  EXPECT_EQ(oak->GetWidth(), 0.09);
  // The row of type 4, 'wood', is in the database, but the frame record keeps nothing of its
  // FrameTypeID column, so the material is given as unknown.
  EXPECT_EQ(oak->MaterialType(), "unknown material");
  EXPECT_EQ(oak->Info(), "solid oak");
  EXPECT_EQ(GetFrame(2, call.Db().Frames().get()), oak);

  // EN 673 argon: the stored points, and halfway between 0 and 10 degrees.
  Gas* argon = GetGas(2, call.Db().GasMixes().get());
  ASSERT_NE(argon, nullptr);
  EXPECT_EQ(argon->GetName(), "Argon");
  // The properties are those of the temperature set last, so it must be set before they are read.
  // At 10 degrees the third stored point applies: conductivity 1.684e-2 and density 1.699.
  argon->SetTemperature(10);
  EXPECT_NEAR(argon->Conductivity(), 1.684e-2, 1e-12);
  EXPECT_NEAR(argon->Density(), 1.699, 1e-12);
  // Between two stored temperatures the value is interpolated linearly. Halfway between 0 and 10
  // degrees the conductivity is (1.634e-2 + 1.684e-2) / 2 = 1.659e-2, and the viscosity is
  // (2.101e-5 + 2.164e-5) / 2 = 2.1325e-5.
  argon->SetTemperature(5);
  EXPECT_NEAR(argon->Conductivity(), 1.659e-2, 1e-12);
  EXPECT_NEAR(argon->Viscosity(), 2.1325e-5, 1e-15);
  // The second lookup gives the same gas, still at the 5 degrees set above. Code that shares a gas
  // must set the temperature it needs before it reads a property.
  EXPECT_EQ(GetGas(2, call.Db().GasMixes().get()), argon);
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

// A required number that is NULL, empty or not finite (SQLite stores 1e999 as infinity) is shown as
// a failure and the record is not used; it is never read as 0 or computed with as a NaN.
TEST(RecordTables, AnEnvironmentFrameOrGasWithANumberThatIsMissingOrNotFiniteIsShownAndNotUsed) {
  // All three records are sound here. Each case then damages one column of one of them, so exactly
  // one lookup has a reason to fail.
  const std::string rows = std::string(kEnvironments) +
                           "INSERT INTO Frame (FrameID, name, u_value, width) VALUES (2, 'Oak', 1.4, 0.09);"
                           "INSERT INTO Gas_mix VALUES (2, 'Argon', 1.584e-2, 1.634e-2, 1.684e-2, 1.734e-2, 1.829, "
                           "1.762, 1.699, 1.640, 2.038e-5, 2.101e-5, 2.164e-5, 2.228e-5, 519, 519, 519, 519);";
  const struct {
    const char* damage;
    const char* shown;
  } cases[] = {
      {"UPDATE Environment SET convection_indoor = NULL WHERE Environment_id = 7",
       "Environment 7: convection_indoor NULL is not a number; the record is not used"},
      {"UPDATE Environment SET temperature_outdoor_air = 1e999 WHERE Environment_id = 7",
       "Environment 7: temperature_outdoor_air inf is not a finite number; the record is not used"},
      {"UPDATE Frame SET u_value = NULL WHERE FrameID = 2", "Frame 2: u_value NULL is not a number; the record is not used"},
      {"UPDATE Frame SET width = 'nan' WHERE FrameID = 2",
       "Frame 2: width 'nan' is not a finite number; the record is not used"},
      {"UPDATE Frame SET u_value = 1e300 WHERE FrameID = 2",
       "Frame 2: u_value 1e+300 is above 20 W/(m2 K), beyond any frame; the record is not used"},
      {"UPDATE Gas_mix SET density3 = NULL WHERE Gas_mix_id = 2",
       "Gas 2: density3 NULL is not a number; the record is not used"},
      {"UPDATE Gas_mix SET Cp1 = '' WHERE Gas_mix_id = 2", "Gas 2: Cp1 '' is not a number; the record is not used"},
      {"UPDATE Gas_mix SET conduction2 = -1e999 WHERE Gas_mix_id = 2",
       "Gas 2: conduction2 -inf is not a finite number; the record is not used"}};
  // Each case has its own database and its own recording, so neither the damage nor the box of one
  // case carries over to the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    qor::ui::ScopedRecordingPresenter boxes;
    Call call(rows + c.damage + ";");
    // The lookups stop at the first one that gives null. A damaged gas is reached only because the
    // environment and the frame before it are sound, and in each case the one failing lookup shows
    // the one box expected below.
    const bool usable = GetEnvironment(7, call.Db().Environments().get()) &&
                        GetFrame(2, call.Db().Frames().get()) && GetGas(2, call.Db().GasMixes().get());
    EXPECT_FALSE(usable);
    ASSERT_EQ(boxes->Boxes().size(), 1u) << Shown(boxes->Boxes());
    // The expected words are searched for inside the box, since the message may hold more text
    // around them.
    EXPECT_NE(boxes->Boxes()[0].text.find(c.shown), std::string::npos) << Shown(boxes->Boxes());
  }
}

TEST(RecordTables, DemoGasesFollowTheEn673TableBetweenItsTemperatures) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(qor::dbbuild::ReadSqlFile(QOR_DEMO_DIR "/gases.sql").text);
  // One gas at one temperature in degrees Celsius, with the four properties expected there.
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
  // The cases take in both ends of the stored range, -10 and 20 degrees, as well as points in
  // between. Gas 2 at 5 degrees, for example, has the density (1.762 + 1.699) / 2 = 1.7305.
  for (const Case& c : cases) {
    Gas* gas = GetGas(c.id, call.Db().GasMixes().get());
    ASSERT_NE(gas, nullptr) << c.id;
    gas->SetTemperature(c.t);
    EXPECT_NEAR(gas->Conductivity(), c.conductivity, 1e-12) << gas->GetName() << " at " << c.t;
    EXPECT_NEAR(gas->Density(), c.density, 1e-12) << gas->GetName() << " at " << c.t;
    // The tolerance follows the size of the property: viscosities are near 1e-5, so the 1e-12 used
    // for the conductivity would be far too loose here.
    EXPECT_NEAR(gas->Viscosity(), c.viscosity, 1e-17) << gas->GetName() << " at " << c.t;
    EXPECT_NEAR(gas->Cp(), c.cp, 1e-9) << gas->GetName() << " at " << c.t;
  }
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

// Every stored value of every demo gas, at each of the four temperatures, is the value of EN 673's
// table, and the demo holds each of the table's gases once.
TEST(RecordTables, EveryStoredPropertyOfEveryDemoGasIsEn673s) {
  qor::ui::ScopedRecordingPresenter boxes;
  Call call(qor::dbbuild::ReadSqlFile(QOR_DEMO_DIR "/gases.sql").text);
  std::set<std::string> names;
  // The identifiers come back as one text joined by blanks, which the stream splits again. The
  // loop ends when no number is left, so gases added to the demo file are checked without a change
  // here.
  std::istringstream ids(Column(call.Db(), "SELECT Gas_mix_id FROM Gas_mix ORDER BY Gas_mix_id"));
  for (int id = 0; ids >> id;) {
    Gas* gas = GetGas(id, call.Db().GasMixes().get());
    ASSERT_NE(gas, nullptr) << id;
    // The gases are matched by name, not by identifier, so a demo gas with a name that the table
    // lacks fails at once.
    const auto en673 = En673Table().find(gas->GetName());
    ASSERT_NE(en673, En673Table().end()) << gas->GetName() << " is not a gas of EN 673";
    EXPECT_TRUE(names.insert(gas->GetName()).second) << gas->GetName() << " twice";
    for (std::size_t i = 0; i < Gas::kTemperatures.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << gas->GetName() << " at " << Gas::kTemperatures[i] << " degrees");
      const En673Gas& row = en673->second[i];
      // The numbers are compared exactly, without a tolerance: the demo file must hold the very
      // values of the table, not rounded ones.
      EXPECT_EQ(gas->ConductionPoints()[i], row.lambda);
      EXPECT_EQ(gas->DensityPoints()[i], row.rho);
      EXPECT_EQ(gas->ViscosityPoints()[i], row.mu);
      EXPECT_EQ(gas->CpPoints()[i], row.cp);
    }
  }
  // Every name was found in the table and none came twice, so equal counts mean that no gas of the
  // table is missing from the demo.
  EXPECT_EQ(names.size(), En673Table().size());
  EXPECT_EQ(Shown(boxes->Boxes()), "");
}

namespace {

using qor::ado::Variant;

// What a record keeps of each column of its table, in the order of the SELECT list; kNotKept for a
// column the record does not keep.
using Kept = std::vector<std::optional<Variant>>;
// Not the same as a NULL value: a column marked so is not compared after the read, while a null
// Variant is a value the record holds and is compared as "NULL".
constexpr std::nullopt_t kNotKept = std::nullopt;

Variant OrNull(std::optional<double> value) { return value ? Variant(*value) : Variant(); }
std::string AsText(const Variant& value) { return value.IsNull() ? "NULL" : value.ToText(); }

// One record table: its statements, what its record keeps of a row, and what the record needs before
// it is written back (none for a table that is never written).
struct ColumnCase {
  // Names the case in the trace of a failure, which matters because three cases share the layer
  // table.
  std::string label;
  // A function and not a pointer to the table, because the database of a case is made only inside
  // the test's loop, after this list was built.
  Table* (*table)(QorDB&);
  std::string select;  // SelectClause
  std::string update;  // UpdateStatement
  std::function<Kept(const TableRecord&)> kept;
  // An empty function means that the record is not written back. A function that does nothing,
  // such as WrittenWhole, still asks for the write-back, so the two must not be exchanged.
  std::function<void(TableRecord&)> beforeWriteBack;
  // Keyed by column name. The layer cases use it, since a layer's type must be one of the known
  // words and not a made-up text.
  std::map<std::string, Variant> values;  // in place of the distinct value, where the record needs one
};

// Wraps a function for one record class so that cases of different classes fit in one list. The
// cast is not checked at run time: the record class named here must be the one that the table of
// the case gives. It has to be named because it cannot be deduced from a lambda.
template <class Record>
std::function<Kept(const TableRecord&)> Keeps(Kept (*kept)(const Record&)) {
  return [kept](const TableRecord& record) { return kept(static_cast<const Record&>(record)); };
}
template <class Record>
std::function<void(TableRecord&)> Sets(void (*set)(Record&)) {
  return [set](TableRecord& record) { set(static_cast<Record&>(record)); };
}
// For records that are written from their members as they stand, without a setter having been
// called first.
void WrittenWhole(TableRecord&) {}

// The text after the first occurrence of from, up to the next occurrence of to, or to the end when
// to is empty. The caller must make sure that from occurs, since its position is not checked.
// Between("SELECT a FROM T", " FROM ", "") gives "T".
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from) + from.size();
  return text.substr(start, to.empty() ? std::string::npos : text.find(to, start) - start);
}

std::vector<std::string> SelectedColumns(const std::string& select) {
  std::vector<std::string> names;
  // The added separator lets the last name end like the others. "PaneID, name" becomes "PaneID,
  // name, ", and the cuts at 6 and 12 give the two names. Splitting so is right only while no
  // column is an expression that has a comma and a blank in it.
  const std::string list = Between(select, "SELECT ", " FROM ") + ", ";
  for (std::size_t start = 0, end; (end = list.find(", ", start)) != std::string::npos; start = end + 2)
    names.push_back(list.substr(start, end - start));
  return names;
}

// Column k holds k + 10, as a whole number, a real or a text as its placeholder asks: no two columns
// hold the same value, and a column read as a whole number keeps its value too.
std::vector<Variant> DistinctRow(const Table& table, const std::vector<std::string>& names,
                                 const std::map<std::string, Variant>& given) {
  std::vector<Variant> row;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // A value given by the case goes before the made-up one, whatever the placeholder of the
    // column asks for.
    const auto givenValue = given.find(names[k]);
    if (givenValue != given.end()) {
      row.push_back(givenValue->second);
      continue;
    }
    // The kind of value follows the placeholder that the table gives the column of this name. With
    // neither %s nor %d, or with no column of that name, the value is a real number.
    std::string format;
    for (const TableColumn& column : table.Columns())
      if (column.name == names[k]) format = column.format;
    // For a pane this gives PaneID 10, the name "text 11" and the thickness 12. The records check
    // their ranges, so the number matters: a frame's u_value is column 2 and gets 12, under the
    // limit of 20. A column that would get a value its record refuses needs an entry in the given
    // values.
    const auto value = static_cast<std::int32_t>(k + 10);
    if (format.find("%s") != std::string::npos) row.emplace_back("text " + std::to_string(value));
    else if (format.find("%d") != std::string::npos) row.emplace_back(value);
    else row.emplace_back(static_cast<double>(value));
  }
  return row;
}

// One question mark for each value to be bound: a count of 3 gives "?, ?, ?".
std::string Placeholders(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += i ? ", ?" : "?";
  return text;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Reads the first row straight from the relation, past the records in memory, with the columns in
// the order of names. Without a row the result is empty, which the caller sees by its size.
std::vector<Variant> StoredRow(QorDB& db, const std::string& relation, const std::vector<std::string>& names) {
  qor::ado::Recordset rows;
  rows.Open(*db.Connection(), "SELECT " + Joined(names) + " FROM " + relation);
  std::vector<Variant> row;
  for (int k = 0; !rows.Eof() && k < static_cast<int>(names.size()); ++k) row.push_back(rows.GetFields().Item(k));
  return row;
}

// The table or view becomes a plain table of the columns.
void ReplaceByPlainTable(QorDB& db, const std::string& relation, const std::vector<std::string>& names) {
  qor::ado::Recordset kind;
  // SQLite drops a view only with DROP VIEW and a table only with DROP TABLE, so the kind must be
  // looked up first. The name is bound as a value here, while the statements below need it in
  // their text.
  kind.Open(*db.Connection(), "SELECT type FROM sqlite_master WHERE name = ?", {Variant(relation)});
  ASSERT_FALSE(kind.Eof()) << relation;
  const std::string type = kind.GetFields().Item(0).ToText() == "view" ? "VIEW" : "TABLE";
  // An open query can keep SQLite from dropping a table, so the recordset is closed before the
  // schema changes.
  kind.Close();
  db.Connection()->Execute("DROP " + type + " " + relation);
  // The columns have no declared type, so SQLite keeps each value as it was given and converts
  // nothing. The new table also has none of the old one's constraints, so the made-up identifiers
  // need no matching rows elsewhere.
  db.Connection()->Execute("CREATE TABLE " + relation + " (" + Joined(names) + ")");
}

// Appends count values, read through a getter that takes an index, to the columns already in kept.
// The getter's index order must be the order of the columns in the SELECT list.
template <typename Record>
Kept ValuesFrom(Kept kept, int count, double (Record::*value)(int) const, const Record& record) {
  for (int i = 0; i < count; ++i) kept.emplace_back((record.*value)(i));
  return kept;
}

// The list of kept values is compared with the SELECT list by position. A new column therefore
// needs a change in the select text, in the update text where it is written, and at the same place
// in the kept list, with kNotKept if the record drops it.
std::vector<ColumnCase> ColumnCases() {
  // Shared by the three layer cases, which differ only in the type put into the row. For a gap
  // layer Gas_mix_id is compared, while Pane_id and Shading_id are passed over, and likewise for
  // the other two types.
  const auto layerKept = Keeps<Layer>([](const Layer& l) -> Kept {
    const auto ofType = [&l](const char* type, std::int32_t id) -> std::optional<Variant> {
      if (l.declaredType == type) return Variant(id);
      return kNotKept;
    };
    return {l.Transparent_system_id, l.Layer_id, l.declaredType, ofType("Gap", l.Gas_mix_id), l.gap_thickness,
            ofType("Pane", l.Pane_id), l.absorbtion_fraction, l.temperature, l.flipped, l.width_opening_bottom,
            l.width_opening_top, l.width_opening_side, l.to_indoor, l.from_outdoor, l.from_indoor, l.from_layer,
            l.flux, ofType("Shading", l.Shading_id)};
  });
  const std::string layerSelect =
      "SELECT Transparent_system_id, Layer_id, type, Gas_mix_id, gap_thickness, Pane_id, absorbtion_fraction, "
      "temperature, flipped, width_opening_bottom, width_opening_top, width_opening_side, to_indoor, from_outdoor, "
      "from_indoor, from_layer, flux, Shading_id FROM LayerQ";
  // Four of the eighteen columns are written back. The others must keep their stored values, and
  // the test compares them as well.
  const std::string layerUpdate =
      "UPDATE LayerQ SET gap_thickness = %f, absorbtion_fraction = %f, temperature = %f, flipped = %f WHERE "
      "Transparent_system_id = %d AND Layer_id = %d;";
  const auto layers = [](QorDB& db) -> Table* { return db.Layers().get(); };
  return {
      {"panes", [](QorDB& db) -> Table* { return db.Panes().get(); },
       "SELECT PaneID, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor, transmission_IR_outdoor, "
       "transmission_IR_indoor, single_layer, spectral_pane, with_and_without_film, film_outdoor_side, Ra, "
       "use_estimation, Info, coatingcode FROM PaneQ2",
       "UPDATE PaneQ2 SET Ra = %f WHERE PaneID = %d;",
       Keeps<Pane>([](const Pane& p) -> Kept {
         // The three columns passed over are spectral_pane, with_and_without_film and
         // use_estimation. They still get values in the row, so the comparison after the
         // write-back shows whether they were left alone.
         return {p.PaneID, p.name, p.thickness, p.conduction, p.emission_IR_outdoor, p.emission_IR_indoor,
                 p.transmission_IR_outdoor, p.transmission_IR_indoor, p.single_layer, kNotKept, kNotKept,
                 p.film_outdoor_side, p.Ra, kNotKept, p.Info, p.coatingcode};
       }),
       WrittenWhole,
       {}},
      {"angle rows of panes", [](QorDB& db) -> Table* { return db.PaneAngleData().get(); },
       "SELECT PaneID, Angle, reflection_solar_outdoor, reflection_solar_indoor, transmission_solar_outdoor, "
       "transmission_solar_indoor, reflection_visual_outdoor, reflection_visual_indoor, transmission_visual_outdoor, "
       "transmission_visual_indoor, reflection_uv_outdoor, reflection_uv_indoor, transmission_uv_outdoor, "
       "transmission_uv_indoor FROM Pane_integrated_dataQ",
       "UPDATE Pane_integrated_dataQ SET reflection_solar_outdoor = %f, reflection_solar_indoor = %f, "
       "transmission_solar_outdoor = %f, transmission_solar_indoor = %f, reflection_visual_outdoor = %f, "
       "reflection_visual_indoor = %f, transmission_visual_outdoor = %f, transmission_visual_indoor = %f, "
       "reflection_uv_outdoor = %f, reflection_uv_indoor = %f, transmission_uv_outdoor = %f, "
       "transmission_uv_indoor = %f WHERE PaneID = %d AND Angle = %d;",
       Keeps<Data_record_int>([](const Data_record_int& r) -> Kept {
         // These values are held in single precision, which is exact for the small whole numbers
         // of DistinctRow, so the comparison as text loses nothing.
         return {r.PaneID(), r.Angle(), r.ReflectionSolarOutdoor(), r.ReflectionSolarIndoor(),
                 r.TransmissionSolarOutdoor(), r.TransmissionSolarIndoor(), r.ReflectionVisualOutdoor(),
                 r.ReflectionVisualIndoor(), r.TransmissionVisualOutdoor(), r.TransmissionVisualIndoor(),
                 r.ReflectionUvOutdoor(), r.ReflectionUvIndoor(), r.TransmissionUvOutdoor(), r.TransmissionUvIndoor()};
       }),
       // Only values set are written: every value that has a setter is set to what it holds.
       Sets<Data_record_int>([](Data_record_int& r) {
         // Setting a value to what it already holds changes nothing but marks it to be written.
         // The indoor transmissions are not set here, so their columns must keep what was stored,
         // for example 15 in transmission_solar_indoor.
         r.SetReflectionSolarOutdoor(r.ReflectionSolarOutdoor());
         r.SetReflectionSolarIndoor(r.ReflectionSolarIndoor());
         r.SetTransmissionSolarOutdoor(r.TransmissionSolarOutdoor());
         r.SetReflectionVisualOutdoor(r.ReflectionVisualOutdoor());
         r.SetReflectionVisualIndoor(r.ReflectionVisualIndoor());
         r.SetTransmissionVisualOutdoor(r.TransmissionVisualOutdoor());
         r.SetReflectionUvOutdoor(r.ReflectionUvOutdoor());
         r.SetReflectionUvIndoor(r.ReflectionUvIndoor());
         r.SetTransmissionUvOutdoor(r.TransmissionUvOutdoor());
       }),
       {}},
      {"spectral rows of panes", [](QorDB& db) -> Table* { return db.PaneSpectralData().get(); },
       "SELECT PaneID, Angle, wavelength, reflection_indoor, reflection_outdoor, transmission_outdoor, "
       "reflection_sub, transmission_sub FROM Pane_spectral_dataQ",
       "UPDATE Pane_spectral_dataQ SET wavelength = %f, reflection_indoor = %f, reflection_outdoor = %f, "
       "transmission_outdoor = %f, reflection_sub = %f, transmission_sub = %f WHERE PaneID = %d;",
       Keeps<Data_record>([](const Data_record& r) -> Kept {
         // Here the indoor reflection comes before the outdoor one, the other way round than in
         // the angle rows. The values are optional, and OrNull turns an absent one into a null
         // that is compared like a value.
         return {r.PaneID(),
                 OrNull(r.Angle()),
                 OrNull(r.Wavelength()),
                 OrNull(r.ReflectionIndoor()),
                 OrNull(r.ReflectionOutdoor()),
                 OrNull(r.TransmissionOutdoor()),
                 OrNull(r.ReflectionSub()),
                 OrNull(r.TransmissionSub())};
       }),
       {},
       {}},
      {"shadings", [](QorDB& db) -> Table* { return db.Shadings().get(); },
       "SELECT Shading_id, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor, "
       "transmission_IR_outdoor, transmission_IR_indoor, measured, spectral, angle, slat_length, slat_distance, "
       "emissivity_slat_surf_outd, emissivity_slat_surf_ind, transmissivity_slat_surf, Sol_refl_slat_surf_outd, "
       "Sol_refl_slat_surf_ind, Sol_transm_slat_surf, Vis_refl_slat_surf_outd, Vis_refl_slat_surf_ind, "
       "Vis_transm_slat_surf, Uv_refl_slat_surf_outd, Uv_refl_slat_surf_ind, Uv_transm_slat_surf, Info, "
       "Sol_refl_slat_surf_outd_BB, Sol_refl_slat_surf_ind_BB, Sol_transm_slat_surf_BB, Vis_refl_slat_surf_outd_BB, "
       "Vis_refl_slat_surf_ind_BB, Vis_transm_slat_surf_BB, Uv_refl_slat_surf_outd_BB, Uv_refl_slat_surf_ind_BB, "
       "Uv_transm_slat_surf_BB, slat_curvature, typeID, horizontal FROM ShadingQ2",
       "UPDATE ShadingQ2 SET name = '%s', emission_IR_outdoor = %f, emission_IR_indoor = %f, "
       "transmission_IR_outdoor = %f, transmission_IR_indoor = %f WHERE Shading_id = %d;",
       Keeps<Shading>([](const Shading& s) -> Kept {
         // Only the column spectral is not kept. This is the longest list, with 38 columns, so the
         // values run from 10 to 47. The write-back covers the name and the four infrared values.
         return {s.Shading_id, s.name, s.thickness, s.conduction, s.emission_IR_outdoor, s.emission_IR_indoor,
                 s.transmission_IR_outdoor, s.transmission_IR_indoor, s.measured, kNotKept, s.angle, s.slat_length,
                 s.slat_distance, s.emissivity_slat_surf_outd, s.emissivity_slat_surf_ind,
                 s.transmissivity_slat_surf, s.Sol_refl_slat_surf_outd, s.Sol_refl_slat_surf_ind,
                 s.Sol_transm_slat_surf, s.Vis_refl_slat_surf_outd, s.Vis_refl_slat_surf_ind, s.Vis_transm_slat_surf,
                 s.Uv_refl_slat_surf_outd, s.Uv_refl_slat_surf_ind, s.Uv_transm_slat_surf, s.Info,
                 s.Sol_refl_slat_surf_outd_BB, s.Sol_refl_slat_surf_ind_BB, s.Sol_transm_slat_surf_BB,
                 s.Vis_refl_slat_surf_outd_BB, s.Vis_refl_slat_surf_ind_BB, s.Vis_transm_slat_surf_BB,
                 s.Uv_refl_slat_surf_outd_BB, s.Uv_refl_slat_surf_ind_BB, s.Uv_transm_slat_surf_BB, s.slat_curvature,
                 s.typeID, s.horizontal};
       }),
       WrittenWhole,
       {}},
      {"angle rows of shadings", [](QorDB& db) -> Table* { return db.ShadingAngleData().get(); },
       "SELECT Shading_id, angle, angle_hor, reflection_solar_outdoor_dir_dir, reflection_solar_indoor_dir_dir, "
       "transmission_solar_outdoor_dir_dir, transmission_solar_indoor_dir_dir, reflection_visual_outdoor_dir_dir, "
       "reflection_visual_indoor_dir_dir, transmission_visual_outdoor_dir_dir, transmission_visual_indoor_dir_dir, "
       "reflection_uv_outdoor_dir_dir, reflection_uv_indoor_dir_dir, transmission_uv_outdoor_dir_dir, "
       "transmission_uv_indoor_dir_dir, reflection_solar_outdoor_dir_diff, reflection_solar_indoor_dir_diff, "
       "transmission_solar_outdoor_dir_diff, transmission_solar_indoor_dir_diff, reflection_visual_outdoor_dir_diff, "
       "reflection_visual_indoor_dir_diff, transmission_visual_outdoor_dir_diff, transmission_visual_indoor_dir_diff, "
       "reflection_uv_outdoor_dir_diff, reflection_uv_indoor_dir_diff, transmission_uv_outdoor_dir_diff, "
       "transmission_uv_indoor_dir_diff FROM Shading_integrated_dataQtot",
       "UPDATE Shading_integrated_dataQtot SET reflection_solar_outdoor_dir_dir = %f, "
       "reflection_solar_indoor_dir_dir = %f, transmission_solar_outdoor_dir_dir = %f, "
       "transmission_solar_indoor_dir_dir = %f, reflection_visual_outdoor_dir_dir = %f, "
       "reflection_visual_indoor_dir_dir = %f, transmission_visual_outdoor_dir_dir = %f, "
       "transmission_visual_indoor_dir_dir = %f, reflection_uv_outdoor_dir_dir = %f, reflection_uv_indoor_dir_dir = %f, "
       "transmission_uv_outdoor_dir_dir = %f, transmission_uv_indoor_dir_dir = %f, "
       "reflection_solar_outdoor_dir_diff = %f, reflection_solar_indoor_dir_diff = %f, "
       "transmission_solar_outdoor_dir_diff = %f, transmission_solar_indoor_dir_diff = %f, "
       "reflection_visual_outdoor_dir_diff = %f, reflection_visual_indoor_dir_diff = %f, "
       "transmission_visual_outdoor_dir_diff = %f, transmission_visual_indoor_dir_diff = %f, "
       "reflection_uv_outdoor_dir_diff = %f, reflection_uv_indoor_dir_diff = %f, "
       "transmission_uv_outdoor_dir_diff = %f, transmission_uv_indoor_dir_diff = %f WHERE Shading_id = %d AND "
       "angle = %d AND angle_hor = %d;",
       Keeps<Data_record_shading_int>([](const Data_record_shading_int& r) -> Kept {
         // The three key columns are listed by hand and the 24 values follow by index, from column
         // 3 on.
         return ValuesFrom({r.Shading_id(), r.Angle(), r.AngleHor()}, Data_record_shading_int::kValueCount,
                           &Data_record_shading_int::Value, r);
       }),
       Sets<Data_record_shading_int>([](Data_record_shading_int& r) {
         // As with the pane rows, a value must be set to be written. Here every index has a
         // setter, so the whole row is written back.
         for (int i = 0; i < Data_record_shading_int::kValueCount; ++i) r.SetValue(i, r.Value(i));
       }),
       {}},
      {"spectral rows of shadings", [](QorDB& db) -> Table* { return db.ShadingSpectralData().get(); },
       "SELECT Shading_id, wavelength, R_in_BB, R_out_BB, T_out_BB, T_in_BB, R_in_BD, R_out_BD, T_out_BD, T_in_BD "
       "FROM Shading_spectral_dataQ",
       "UPDATE Shading_spectral_dataQ SET wavelength = %f, R_in_BB = %f, R_out_BB = %f, T_out_BB = %f, T_in_BB = %f, "
       "R_in_BD = %f, R_out_BD = %f, T_out_BD = %f, T_in_BD = %f WHERE Shading_id = %d;",
       Keeps<Data_record_shading>([](const Data_record_shading& r) -> Kept {
         using S = Data_record_shading;
         // The order changes within each group of four: the indoor reflection comes before the
         // outdoor one, but the outdoor transmission comes before the indoor one.
         return {r.Shading_id(),        OrNull(r.Wavelength()),    OrNull(r.Get(S::kR_in_BB)),
                 OrNull(r.Get(S::kR_out_BB)), OrNull(r.Get(S::kT_out_BB)), OrNull(r.Get(S::kT_in_BB)),
                 OrNull(r.Get(S::kR_in_BD)),  OrNull(r.Get(S::kR_out_BD)), OrNull(r.Get(S::kT_out_BD)),
                 OrNull(r.Get(S::kT_in_BD))};
       }),
       {},
       {}},
      {"environments", [](QorDB& db) -> Table* { return db.Environments().get(); },
       "SELECT Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant, temperature_indoor_air, "
       "temperature_indoor_radiant, radiation_solar_direct, convection_outdoor, convection_indoor FROM Environment",
       "UPDATE Environment SET name = '%s', temperature_outdoor_air = %f, temperature_outdoor_radiant = %f, "
       "temperature_indoor_air = %f, temperature_indoor_radiant = %f, radiation_solar_direct = %f, "
       "convection_outdoor = %f, convection_indoor = %f WHERE Environment_id =  %d ;",
       Keeps<Environment>([](const Environment& e) -> Kept {
         // Environments are read and not written back in this test, so their update statement is
         // compared as a text and not run.
         return {e.Id(),
                 e.GetName(),
                 e.TemperatureOutdoorAir(),
                 e.TemperatureOutdoorRadiant(),
                 e.TemperatureIndoorAir(),
                 e.TemperatureIndoorRadiant(),
                 e.RadiationSolarDirect(),
                 e.ConvectionOutdoor(),
                 e.ConvectionIndoor()};
       }),
       {},
       {}},
      {"frames", [](QorDB& db) -> Table* { return db.Frames().get(); },
       "SELECT FrameID, name, u_value, width, FrameTypeID, Info FROM Frame", "UPDATE Frame SET  WHERE FrameID = %d;",
       Keeps<Frame>([](const Frame& f) -> Kept {
         // FrameTypeID is the one column a frame drops. No column of a frame is written back, so
         // its update statement has no assignment, and the case has no write-back.
         return {f.Id(), f.GetName(), f.GetUValue(), f.GetWidth(), kNotKept, f.Info()};
       }),
       {},
       {}},
      {"gas mixes", [](QorDB& db) -> Table* { return db.GasMixes().get(); },
       "SELECT Gas_mix_id, name, conduction1, conduction2, conduction3, conduction4, density1, density2, density3, "
       "density4, dynvisc1, dynvisc2, dynvisc3, dynvisc4, Cp1, Cp2, Cp3, Cp4 FROM Gas_mixQ",
       "UPDATE Gas_mixQ SET name = '%s', conduction1 = %f, conduction2 = %f, conduction3 = %f, conduction4 = %f, "
       "density1 = %f, density2 = %f, density3 = %f, density4 = %f, dynvisc1 = %f, dynvisc2 = %f, dynvisc3 = %f, "
       "dynvisc4 = %f, Cp1 = %f, Cp2 = %f, Cp3 = %f, Cp4 = %f WHERE Gas_mix_id = %d;",
       Keeps<Gas>([](const Gas& g) -> Kept {
         // Identifier and name, then four groups of four points, one point for each stored
         // temperature: 18 values in the order of the SELECT list.
         Kept kept{g.Id(), g.GetName()};
         for (const Gas::Points* points : {&g.ConductionPoints(), &g.DensityPoints(), &g.ViscosityPoints(), &g.CpPoints()})
           kept.insert(kept.end(), points->begin(), points->end());
         return kept;
       }),
       {},
       {}},
      // A layer reads the identifier of its own type only; the gap thickness of a pane or shading layer is
      // written as the 0 it holds.
      {"gap layers", layers, layerSelect, layerUpdate, layerKept, WrittenWhole, {{"type", "Gap"}}},
      {"pane layers", layers, layerSelect, layerUpdate, layerKept, WrittenWhole,
       {{"type", "Pane"}, {"gap_thickness", 0.0}}},
      {"shading layers", layers, layerSelect, layerUpdate, layerKept, WrittenWhole,
       {{"type", "Shading"}, {"gap_thickness", 0.0}}},
      {"transparent systems", [](QorDB& db) -> Table* { return db.TransparentSystems().get(); },
       "SELECT Transparent_system_id, name, u_value, g_value, g_value_conv, g_value_vent, g_value_ir, f_value, "
       "transmission_solar, transmission_visual, transmission_uv, Ra, height, width, tilt_angle, Environment_id, "
       "Calculation_method FROM Transparent_system",
       "UPDATE Transparent_system SET name = '%s', u_value = %f, g_value = %f, g_value_conv = %f, g_value_vent = %f, "
       "g_value_ir = %f, f_value = %f, transmission_solar = %f, transmission_visual = %f, transmission_uv = %f, "
       "Ra = %f, Calculation_method = '%s' WHERE Transparent_system_id = %d;",
       Keeps<Transparent_system>([](const Transparent_system& s) -> Kept {
         // The calculated values lie in a nested struct and the others in the record itself. The
         // write-back covers the name, the results and the calculation method, while height,
         // width, tilt angle and environment stay as stored.
         const TransparentSystemResults& r = s.results;
         return {s.id,         s.name,         r.u_value,           r.g_value,
                 r.g_value_conv, r.g_value_vent, r.g_value_ir,        r.f_value,
                 r.transmission_solar, r.transmission_visual, r.transmission_uv, r.Ra,
                 s.height,     s.width,        s.tilt_angle,        s.environmentId,
                 s.calculationMethod};
       }),
       WrittenWhole,
       {}},
      {"window systems", [](QorDB& db) -> Table* { return db.WindowSystems().get(); },
       "SELECT Window_system_id, name, u_value, g_value, transmission_solar, transmission_visual, transmission_uv, "
       "area_frame, area_transparent_system, Frame_id, Transparent_system_id, height, width, Environment_id, "
       "psi_value, perimeter FROM Window_system",
       "UPDATE Window_system SET u_value = %f, g_value = %f, transmission_solar = %f, transmission_visual = %f, "
       "transmission_uv = %f, area_frame = %f, area_transparent_system = %f, height = %f, width = %f, "
       "psi_value = %f, perimeter = %f WHERE Window_system_id = %d;",
       Keeps<Window_system>([](const Window_system& w) -> Kept {
         // The identifiers stand between the areas and the dimensions, as in the SELECT list. The
         // write-back leaves the name and the identifiers of the frame, the transparent system and
         // the environment as they are.
         return {w.Window_system_id, w.name, w.u_value, w.g_value, w.transmission_solar, w.transmission_visual,
                 w.transmission_uv, w.area_frame, w.area_transparent_system, w.Frame_id, w.Transparent_system_id,
                 w.height, w.width, w.Environment_id, w.psi_value, w.perimeter};
       }),
       WrittenWhole,
       {}},
  };
}

}  // namespace

// A row in which every column holds a value of its own is read into a record and written back: the
// record keeps each column's value in the member of that column, and the row holds the same values as
// before. A column list whose names, members or order disagree fails here. The table or query is a
// plain table of the selected columns, so that the row is given by name.
TEST(RecordTables, EveryColumnOfEveryTableKeepsItsOwnValueThroughAReadAndAWriteBack) {
  for (const ColumnCase& c : ColumnCases()) {
    SCOPED_TRACE(c.label);
    qor::ui::ScopedRecordingPresenter boxes;
    // Taken from the expected statement, not from the table, so the table under test does not
    // supply its own expectation.
    const std::string relation = Between(c.select, " FROM ", "");
    const std::vector<std::string> names = SelectedColumns(c.select);
    Call call("");
    // An ASSERT in a helper leaves only the helper; this wrapper makes the test stop as well. The
    // replacement must come before the first read, since the records are read from the new table.
    ASSERT_NO_FATAL_FAILURE(ReplaceByPlainTable(call.Db(), relation, names));
    Table* table = c.table(call.Db());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->SelectClause(), c.select);
    EXPECT_EQ(table->UpdateStatement(), c.update);

    const std::vector<Variant> row = DistinctRow(*table, names, c.values);
    call.Db().Connection()->Execute(
        "INSERT INTO " + relation + " (" + Joined(names) + ") VALUES (" + Placeholders(names.size()) + ")", row);
    // The first column is the identifier in every SELECT list and holds 10 here, so this finds the
    // one row inserted above. A record refused for one of its values shows up as an empty result,
    // and the boxes then say why.
    const std::vector<TableRecord*> records = table->FindAllById(row[0].ToLong());
    ASSERT_EQ(records.size(), 1u) << Shown(boxes->Boxes());
    const Kept kept = c.kept(*records[0]);
    // Guards the loop below, which uses one index for both lists: a kept list with one entry too
    // few or too many stops the case here.
    ASSERT_EQ(kept.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
      if (kept[k]) {
        EXPECT_EQ(AsText(*kept[k]), AsText(row[k])) << "read: " << names[k];
      }
    }

    // For a case without a write-back the row is still compared below, which then shows that
    // reading alone changed nothing.
    if (c.beforeWriteBack) {
      c.beforeWriteBack(*records[0]);
      EXPECT_EQ(table->Update(*records[0]), 1) << Shown(boxes->Boxes());
    }
    const std::vector<Variant> stored = StoredRow(call.Db(), relation, names);
    ASSERT_EQ(stored.size(), names.size());
    // Here the columns that the record does not keep are compared too. If the members of columns 2
    // and 3 were exchanged in the write-back, the row would hold 13 and 12 instead of 12 and 13,
    // and both columns would be named.
    for (std::size_t k = 0; k < names.size(); ++k)
      EXPECT_EQ(AsText(stored[k]), AsText(row[k])) << "written back: " << names[k];
  }
}

}  // namespace qor::calc
