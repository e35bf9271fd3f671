/*
 * Tests the table base class in two stages. First come the statements a table builds from its
 * column descriptors and its refusals without a database, both needing no connection. Then a
 * fixture opens a small database and runs loads, lookups, updates and lists through one shared
 * list of relations, so that the column lists are compared with the real schema. Errors are shown
 * as message boxes and not thrown to the caller, so many tests also look at the recorded boxes.
 */
#include "data/table.h"

#include <gtest/gtest.h>

#include "data/testing/table_test_support.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace qor::calc {

using qor::ado::Variant;

namespace {

// The example table of three columns: a key k, a real a and a text b, a and b written.
TEST(TableStatements, HaveTheirShapesWithPlaceholders) {
  // The column texts are a shorthand: '#' in front gives a whole number, a quote gives a text,
  // neither gives a real, and '*' at the end marks a written column. The 1 is the number of
  // leading columns that form the key.
  DescribedTable t(nullptr, "T", 1, {"#k", "a*", "'b*"});
  EXPECT_EQ(t.LoadStatement(), "SELECT k, a, b FROM T;");
  EXPECT_EQ(t.FindByIdStatement(), "SELECT k, a, b FROM T  WHERE k = %d;");
  EXPECT_EQ(t.FindAllByIdStatement(), "SELECT k, a, b FROM T  WHERE k = %d;");
  EXPECT_EQ(t.UpdateStatement(), "UPDATE T SET a = %f, b = '%s' WHERE k = %d;");
  EXPECT_EQ(t.NameValueList(), "k = %d\ra = %f\rb = '%s'");
  EXPECT_EQ(t.ColumnCount(), 3);
}

// Adds its columns one by one, because it needs a column that is written but not read. The last
// two arguments of each column are the write flag and the read flag, so x is (1, 0) while k and y
// are (0, 1).
class OneUnreadColumn : public DescribedTable {
public:
  OneUnreadColumn() : DescribedTable(nullptr, "T", 1, {}) {
    AddColumn(TableColumn(1, "k", "%d", 0, 1));
    AddColumn(TableColumn(2, "x", "%f", 1, 0));
    AddColumn(TableColumn(3, "y", "%f", 0, 1));
  }
};

TEST(TableStatements, UnreadColumnsStayOutOfTheSelectListButNotOutOfTheRecordText) {
  OneUnreadColumn t;
  EXPECT_EQ(t.LoadStatement(), "SELECT k, y FROM T;");
  // The key k has no write flag and stands only in the WHERE clause, while x is set although it is
  // never selected.
  EXPECT_EQ(t.UpdateStatement(), "UPDATE T SET x = %f WHERE k = %d;");
  EXPECT_EQ(t.NameValueList(), "k = %d\rx = %f\ry = %f");
}

// FindById needs both keys to reach one layer, while FindAllById takes the first key alone and so
// lists the layers of one system. The order clause goes into the FindById statement only.
TEST(TableStatements, MultiKeyTablesAreLookedUpByTheirWholeKeyAndListedByTheFirst) {
  DescribedTable layers(nullptr, "LayerQ", 2, {"#Transparent_system_id", "#Layer_id", "'type", "gap_thickness*"},
                        " ORDER BY Layer_id");
  EXPECT_EQ(layers.FindByIdStatement(),
            "SELECT Transparent_system_id, Layer_id, type, gap_thickness FROM LayerQ  WHERE "
            "Transparent_system_id = %d AND Layer_id = %d ORDER BY Layer_id;");
  EXPECT_EQ(layers.FindAllByIdStatement(),
            "SELECT Transparent_system_id, Layer_id, type, gap_thickness FROM LayerQ  WHERE Transparent_system_id = %d;");
  EXPECT_EQ(layers.UpdateStatement(),
            "UPDATE LayerQ SET gap_thickness = %f WHERE Transparent_system_id = %d AND Layer_id = %d;");
}

TEST(TableBase, OperationsADerivedTableLacksAreGuardedByTheirTexts) {
  // Must exist before the calls below, so that their message boxes are recorded and can be
  // compared.
  qor::ui::ScopedRecordingPresenter boxes;
  // Overrides nothing, so the calls below land in the base versions, which show a box and return
  // without a result.
  class Bare : public Table {
  public:
    Bare() : Table(nullptr, "Bare") {}
  } bare;
  RowRecord record;
  std::vector<Variant> values;
  bare.UpdateBuffer(values, "", record);
  EXPECT_TRUE(bare.ID(record, 1).empty());
  EXPECT_EQ(Texts(boxes->Boxes()),
            (std::vector<std::string>{"Called virtual function UpdateBuffer()", "Called virtual function ID(record, icID)"}));
  EXPECT_EQ(boxes->Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes->Boxes()[0].BoxIcon(), qor::ui::Icon::None);
}

// The refusal is a return value plus a box: 0 or an empty list, and one box for each of the three
// calls.
TEST(TableBase, WithoutAConnectedOwnerReadsAndWritesAreRefused) {
  qor::ui::ScopedRecordingPresenter boxes;
  DescribedTable t(nullptr, "T", 1, {"#k", "a*"});
  RowRecord record;
  // One value for each of the two columns, so the update is not refused for a wrong number of
  // values.
  record.values = {Variant(1), Variant(2.0)};
  EXPECT_EQ(t.Load(), 0);
  EXPECT_TRUE(t.FindAllById(1).empty());
  EXPECT_EQ(t.Update(record), 0);
  EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>(3, "Not connected to a database"));
}

// Two rows per table or stored query, keys 1 and 2 (and a second layer of system 1).
constexpr const char* kRows = R"sql(
INSERT INTO Pane (PaneID, name, single_layer, info, coatingcode) VALUES (1, 'clear', -1, 'i', 'AB'), (2, 'O''Brien', 0, NULL, NULL);
INSERT INTO Pane_integrated_data (PaneID, angle) VALUES (2, 60), (2, 0), (2, 30), (1, 0);
INSERT INTO Pane_spectral_data (PaneID, angle, wavelength) VALUES (2, 0, 500), (2, 0, 300), (1, 0, 400);
INSERT INTO Shading (Shading_id, name, measured, horizontal) VALUES (1, 'roller', -1, 0), (2, 'venetian', 0, -1);
INSERT INTO Shading_integrated_data_temp (Shading_id, angle, angle_hor) VALUES (2, 1000, 0), (2, -10, 0), (2, 10, 0), (2, 10, 5), (1, 0, 0);
INSERT INTO Shading_spectral_data (Shading_ID, wavelength) VALUES (2, 700), (2, 350), (1, 500);
INSERT INTO Gas_mix (Gas_mix_id, name, conduction1) VALUES (1, 'air', 0.0241), (2, 'argon', 0.0163);
INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id) VALUES (2, 3, 'Pane', 2), (2, 1, 'Pane', 1), (1, 1, 'Pane', 1);
INSERT INTO Layer (Transparent_system_id, Layer_id, type, Gas_mix_id, gap_thickness) VALUES (2, 2, 'Gap', 1, 16);
INSERT INTO Environment (Environment_id, name) VALUES (1, 'winter'), (2, 'summer');
INSERT INTO Frame (FrameID, name, u_value, FrameTypeID, Info) VALUES (1, 'wood', 1.4, 3, ''), (2, 'PVC', 1.2, NULL, NULL);
INSERT INTO Transparent_system (Transparent_system_id, name, Calculation_method) VALUES (1, 'double', 'CEN'), (2, 'triple', NULL);
INSERT INTO Window_system (Window_system_id, name, Frame_id) VALUES (1, 'w1', 1), (2, 'w2', 2);
)sql";

// One table or stored query with all that is needed to open it and find a row in it. The columns
// use the shorthand of DescribedTable and stand in the order in which the database returns them.
struct Relation {
  const char* name;
  int keyCount;
  std::vector<std::string> columns;
  std::vector<int> secondKey;  // a key of a row of system/pane/shading 2
  bool writable;               // the library writes back through it
  const char* orderClause = "";
  // Pane_spectral_dataQ is looked up by pane alone, but its records are told apart by pane, angle
  // and wavelength, hence 3. Its two rows of pane 2 would otherwise share one key.
  int idKeyCount = 0;  // keys of a record beyond those of the WHERE clause
};

// Several tests pick an entry by its position, such as 0 for the panes, 1 for the pane angles and
// 7 for the layers. A new entry belongs at the end, or those positions must be changed too.
const std::vector<Relation>& Relations() {
  static const std::vector<Relation> relations = {
      {"PaneQ2", 1,
       {"#PaneID", "'name", "thickness", "conduction", "emission_IR_outdoor", "emission_IR_indoor",
        "transmission_IR_outdoor", "transmission_IR_indoor", "single_layer", "spectral_pane", "with_and_without_film",
        "film_outdoor_side", "Ra*", "use_estimation", "'Info", "'coatingcode"},
       {2}, true},
      {"Pane_integrated_dataQ", 2,
       {"#PaneID", "#Angle", "reflection_solar_outdoor*", "reflection_solar_indoor*", "transmission_solar_outdoor*",
        "transmission_solar_indoor*", "reflection_visual_outdoor*", "reflection_visual_indoor*",
        "transmission_visual_outdoor*", "transmission_visual_indoor*", "reflection_uv_outdoor*", "reflection_uv_indoor*",
        "transmission_uv_outdoor*", "transmission_uv_indoor*"},
       {2, 30}, true},
      {"Pane_spectral_dataQ", 1,
       {"#PaneID", "#Angle", "wavelength", "reflection_indoor", "reflection_outdoor", "transmission_outdoor",
        "reflection_sub", "transmission_sub"},
       {2}, false, "", 3},
      {"ShadingQ2", 1,
       {"#Shading_id", "'name*", "thickness", "conduction", "emission_IR_outdoor*", "emission_IR_indoor*",
        "transmission_IR_outdoor*", "transmission_IR_indoor*", "measured", "spectral", "angle", "slat_length",
        "slat_distance", "emissivity_slat_surf_outd", "emissivity_slat_surf_ind", "transmissivity_slat_surf",
        "Sol_refl_slat_surf_outd", "Sol_refl_slat_surf_ind", "Sol_transm_slat_surf", "Vis_refl_slat_surf_outd",
        "Vis_refl_slat_surf_ind", "Vis_transm_slat_surf", "Uv_refl_slat_surf_outd", "Uv_refl_slat_surf_ind",
        "Uv_transm_slat_surf", "'Info", "Sol_refl_slat_surf_outd_BB", "Sol_refl_slat_surf_ind_BB",
        "Sol_transm_slat_surf_BB", "Vis_refl_slat_surf_outd_BB", "Vis_refl_slat_surf_ind_BB", "Vis_transm_slat_surf_BB",
        "Uv_refl_slat_surf_outd_BB", "Uv_refl_slat_surf_ind_BB", "Uv_transm_slat_surf_BB", "slat_curvature", "#typeID",
        "#horizontal"},
       {2}, true},
      {"Shading_integrated_dataQtot", 3,
       {"#Shading_id", "#angle", "#angle_hor",
        "reflection_solar_outdoor_dir_dir*", "reflection_solar_indoor_dir_dir*", "transmission_solar_outdoor_dir_dir*",
        "transmission_solar_indoor_dir_dir*", "reflection_visual_outdoor_dir_dir*", "reflection_visual_indoor_dir_dir*",
        "transmission_visual_outdoor_dir_dir*", "transmission_visual_indoor_dir_dir*", "reflection_uv_outdoor_dir_dir*",
        "reflection_uv_indoor_dir_dir*", "transmission_uv_outdoor_dir_dir*", "transmission_uv_indoor_dir_dir*",
        "reflection_solar_outdoor_dir_diff*", "reflection_solar_indoor_dir_diff*", "transmission_solar_outdoor_dir_diff*",
        "transmission_solar_indoor_dir_diff*", "reflection_visual_outdoor_dir_diff*", "reflection_visual_indoor_dir_diff*",
        "transmission_visual_outdoor_dir_diff*", "transmission_visual_indoor_dir_diff*", "reflection_uv_outdoor_dir_diff*",
        "reflection_uv_indoor_dir_diff*", "transmission_uv_outdoor_dir_diff*", "transmission_uv_indoor_dir_diff*"},
       {2, 10, 5}, true},
      {"Shading_spectral_dataQ", 1,
       {"#Shading_id", "wavelength", "R_in_BB", "R_out_BB", "T_out_BB", "T_in_BB", "R_in_BD", "R_out_BD", "T_out_BD", "T_in_BD"},
       {2}, false, "", 2},
      {"Gas_mixQ", 1,
       {"#Gas_mix_id", "'name", "conduction1", "conduction2", "conduction3", "conduction4", "density1", "density2",
        "density3", "density4", "dynvisc1", "dynvisc2", "dynvisc3", "dynvisc4", "Cp1", "Cp2", "Cp3", "Cp4"},
       {2}, false},
      {"LayerQ", 2,
       {"#Transparent_system_id", "#Layer_id", "'type", "#Gas_mix_id", "gap_thickness*", "#Pane_id",
        "absorbtion_fraction*", "temperature*", "flipped*", "width_opening_bottom", "width_opening_top",
        "width_opening_side", "to_indoor", "from_outdoor", "from_indoor", "from_layer", "flux", "#Shading_id"},
       {2, 2}, true, " ORDER BY Layer_id"},
      {"Environment", 1,
       {"#Environment_id", "'name", "temperature_outdoor_air", "temperature_outdoor_radiant", "temperature_indoor_air",
        "temperature_indoor_radiant", "radiation_solar_direct", "convection_outdoor", "convection_indoor"},
       {2}, false},
      {"Frame", 1, {"#FrameID", "'name", "u_value", "width", "'FrameTypeID", "'Info"}, {2}, false},
      {"Transparent_system", 1,
       {"#Transparent_system_id", "'name*", "u_value*", "g_value*", "g_value_conv*", "g_value_vent*", "g_value_ir*",
        "f_value*", "transmission_solar*", "transmission_visual*", "transmission_uv*", "Ra*", "height", "width",
        "tilt_angle", "#Environment_id", "'Calculation_method*"},
       {2}, true},
      {"Window_system", 1,
       {"#Window_system_id", "'name", "u_value*", "g_value*", "transmission_solar*", "transmission_visual*",
        "transmission_uv*", "area_frame*", "area_transparent_system*", "#Frame_id", "#Transparent_system_id", "height*",
        "width*", "#Environment_id", "psi_value*", "perimeter*"},
       {2}, true},
  };
  return relations;
}

// Strips the shorthand to get the bare column names: "'name*" becomes "name" and "#PaneID" becomes
// "PaneID". Each entry must be non-empty, since its first and last characters are read.
std::vector<std::string> Names(const std::vector<std::string>& columns) {
  std::vector<std::string> names;
  for (std::string column : columns) {
    if (column.back() == '*') column.pop_back();
    if (column[0] == '#' || column[0] == '\'') column.erase(0, 1);
    names.push_back(column);
  }
  return names;
}

// Each test gets a fixture of its own and with it a newly filled database, so an update in one
// test is not seen by the next.
class SchemaRelations : public ::testing::Test {
protected:
  SchemaRelations() : file_(kRows), db_(file_.Path().string()), call_(db_) {}
  // Gives a new table that holds no records yet, on the connection shared by the whole test. A
  // test that wants to see what is stored opens a second one.
  std::unique_ptr<DescribedTable> Open(const Relation& relation) {
    return std::make_unique<DescribedTable>(&db_, relation.name, relation.keyCount, relation.columns, relation.orderClause,
                                            relation.idKeyCount);
  }
  // The order of the members matters: they are built from top to bottom and destroyed in reverse.
  // The database file must exist before db_ opens it, and call_ needs db_. The recorder comes
  // first so that it also receives boxes shown while the database is opened.
  qor::ui::ScopedRecordingPresenter boxes_;
  qor::dbbuild::TestDatabase file_;
  Database db_;
  CurrentCall call_;
};

TEST_F(SchemaRelations, EveryRelationReturnsExactlyItsListedColumns) {
  for (const Relation& relation : Relations()) {
    auto table = Open(relation);
    ASSERT_EQ(table->Load(), 1) << relation.name;
    ASSERT_FALSE(table->Records().empty()) << relation.name;
    // The names are compared in order as well, because records are read and written by position. A
    // column missing from the list, or two that are swapped, fails here.
    EXPECT_EQ(static_cast<const RowRecord&>(*table->Records()[0]).names, Names(relation.columns)) << relation.name;
  }
  // The first text is read only when the check fails, and then there is at least one box.
  EXPECT_TRUE(boxes_->Boxes().empty()) << Texts(boxes_->Boxes())[0];
}

TEST_F(SchemaRelations, LookupsByWholeKeyFindTheirRowOnce) {
  for (const Relation& relation : Relations()) {
    auto table = Open(relation);
    // For the two spectral relations this key matches two rows of the sample data, and still only
    // one record may be made.
    TableRecord* found = table->FindById(relation.secondKey);
    ASSERT_NE(found, nullptr) << relation.name;
    EXPECT_EQ(table->ID(*found, relation.keyCount), relation.secondKey) << relation.name;
    // The second lookup must return the same object, so it is answered from the records already
    // held. The count of instances below confirms that no second record was made and dropped.
    EXPECT_EQ(table->FindById(relation.secondKey), found) << relation.name;
    EXPECT_EQ(table->instancesMade, 1) << relation.name;
  }
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(SchemaRelations, AnUpdateThroughEachWritableRelationChangesExactlyOneRow) {
  // Written columns are 0 or another name in every row before: the new values are 1 and "O'Neil".
  for (const Relation& relation : Relations()) {
    // The other relations have no column marked with '*', so there would be nothing to set.
    if (!relation.writable) continue;
    auto table = Open(relation);
    auto* record = static_cast<RowRecord*>(table->FindById(relation.secondKey));
    ASSERT_NE(record, nullptr) << relation.name;
    for (std::size_t i = 0; i < record->values.size(); ++i) {
      // values and Columns() run in parallel, as each listed column is also read. Columns without
      // the write flag keep what was read, among them the keys that the WHERE clause needs.
      if (!table->Columns()[i].writeFlag) continue;
      record->values[i] = table->Columns()[i].format == "'%s'" ? Variant("O'Neil") : Variant(1.0);
    }
    EXPECT_EQ(table->Update(*record), 1) << relation.name;

    // The first table already holds the changed record and would not read it again, so only a new
    // table shows what reached the database.
    auto reread = Open(relation);
    ASSERT_EQ(reread->Load(), 1);
    int changed = 0;
    for (const auto& row : reread->Records()) {
      const auto& values = static_cast<const RowRecord&>(*row).values;
      const bool isTarget = reread->ID(*row, relation.keyCount) == relation.secondKey;
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (!reread->Columns()[i].writeFlag) continue;
        const bool hasNewValue = reread->Columns()[i].format == "'%s'" ? values[i].ToText() == "O'Neil"
                                                                        : values[i].ToDouble() != 0.0;
        // Works in both directions: the target row must have the new value in each written column,
        // and no other row may have it. A WHERE clause that is too wide fails here just as a lost
        // column does.
        EXPECT_EQ(hasNewValue, isTarget) << relation.name << " " << reread->Columns()[i].name;
      }
      // Adds 1 for the target row and 0 for the others, so the sum also shows that the key belongs
      // to a single row.
      changed += isTarget;
    }
    EXPECT_EQ(changed, 1) << relation.name;
  }
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(SchemaRelations, RowsComeInStackAngleAndWavelengthOrder) {
  // The sample rows are inserted out of order, for example the angles 60, 0, 30, so insertion
  // order would fail. Angle 10 is expected twice because shading 2 has it with two horizontal
  // angles, 0 and 5. The value 1000 must come last, after a comparison as numbers.
  const struct {
    int relation;  // index in Relations()
    int column;    // the ordered column
    std::vector<double> expected;
  } cases[] = {{1, 1, {0, 30, 60}}, {2, 2, {300, 500}}, {4, 1, {-10, 10, 10, 1000}}, {5, 1, {350, 700}}, {7, 1, {1, 2, 3}}};
  for (const auto& c : cases) {
    const Relation& relation = Relations()[static_cast<std::size_t>(c.relation)];
    auto table = Open(relation);
    std::vector<double> order;
    // Key 2 is a pane, a shading or a system, depending on the relation. Rows of key 1 exist as
    // well and must stay out of the list.
    for (TableRecord* record : table->FindAllById(2)) {
      order.push_back(static_cast<RowRecord*>(record)->values[static_cast<std::size_t>(c.column)].ToDouble());
    }
    EXPECT_EQ(order, c.expected) << relation.name;
  }
}

TEST_F(SchemaRelations, ListsHoldEachRecordOnceAndShareHeldRecords) {
  const Relation& angles = Relations()[1];
  auto table = Open(angles);
  // This record is held before the lists are read, so the lists have to take it over and not make
  // a second one for the same key.
  TableRecord* thirty = table->FindById({2, 30});
  const std::vector<TableRecord*> first = table->FindAllById(2);
  const std::vector<TableRecord*> second = table->FindAllById(2);
  ASSERT_EQ(first.size(), 3u);
  // Compares pointers, not contents: both lists must refer to the same objects.
  EXPECT_EQ(first, second);
  // The angles come as 0, 30, 60, which puts 30 at index 1.
  EXPECT_EQ(first[1], thirty);
  EXPECT_EQ(table->Records().size(), 3u);
  EXPECT_EQ(table->Load(), 1);  // records are held already: no further read
  // The relation has a fourth row, the one of pane 1. The count stays at 3 because Load leaves a
  // table alone that already holds records, even if these came from lookups of one pane.
  EXPECT_EQ(table->Records().size(), 3u);
}

TEST_F(SchemaRelations, LinksAreResolvedByNestedReadsWhileTheTablesOwnReadIsOpen) {
  // Declared before the layers because they keep a reference to it, and because the linked records
  // are looked up in it.
  auto panes = Open(Relations()[0]);
  class Linking : public DescribedTable {
  public:
    Linking(Database* db, Table& panes)
        : DescribedTable(db, "LayerQ", 2, {"#Transparent_system_id", "#Layer_id", "'type", "#Pane_id"}), panes_(panes) {}
    // Runs for a layer while its table is still reading, and starts a lookup in another table on
    // the same connection. Value 3 is the pane id, the fourth column of the list above.
    void ResolveLinks(TableRecord& record) override {
      linked.push_back(panes_.FindById(static_cast<RowRecord&>(record).values[3].ToLong()));
    }
    std::vector<TableRecord*> linked;

  private:
    Table& panes_;
  } layers(&db_, *panes);
  ASSERT_NE(layers.FindById({2, 3}), nullptr);
  ASSERT_EQ(layers.linked.size(), 1u);
  ASSERT_NE(layers.linked[0], nullptr);
  // Layer 3 of system 2 refers to pane 2, whose name is the second column. The right name shows
  // that the nested read neither failed nor disturbed the row of the outer one.
  EXPECT_EQ(static_cast<RowRecord*>(layers.linked[0])->values[1].ToText(), "O'Brien");
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(SchemaRelations, AWriteBackThatChangesNoRowIsAFailure) {
  const Relation& panes = Relations()[0];
  auto table = Open(panes);
  RowRecord missing;
  // Each column needs a value, since the record is read by position. No pane has the key 99 set
  // below, so the statement runs but matches no row.
  missing.values.assign(panes.columns.size(), Variant(0.0));
  missing.values[0] = Variant(99);
  EXPECT_EQ(table->Update(missing), 0);
  // The caller learns of this failure from the returned 0 alone.
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(SchemaRelations, AKeyShorterThanTheWhereClauseIsRefused) {
  auto table = Open(Relations()[1]);
  // The relation needs a pane and an angle, and only the pane is given. Pane 2 has three angles,
  // so a lookup by half the key could only pick one of them by chance.
  EXPECT_EQ(table->FindById(2), nullptr);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].text, "Incomplete key for FindById in Pane_integrated_dataQ");
}

TEST_F(SchemaRelations, AValueThatIsNoNumberEndsTheReadWithItsErrorShown) {
  // Only system 2 has a layer 2, so exactly one row gets the text. It lies between two good rows
  // in the order of reading.
  db_.Connection()->Execute("UPDATE Layer SET from_layer = 'x' WHERE Layer_id = 2;");
  class Converting : public DescribedTable {
  public:
    using DescribedTable::DescribedTable;
    // Converts each field to a whole number, so the text 'x' fails in the middle of a read, after
    // the first record has been made.
    std::unique_ptr<TableRecord> CreateInstance(const qor::ado::Fields& fields) override {
      auto record = std::make_unique<RowRecord>();
      for (int i = 0; i < fields.Count(); ++i) record->values.push_back(Variant(FieldAsLong(fields, i)));
      return record;
    }
  } converting(&db_, "LayerQ", 2, {"#Transparent_system_id", "#Layer_id", "#from_layer"});
  // The records read before the error are kept and returned. Layer 3 would convert, but it is no
  // longer reached.
  EXPECT_EQ(converting.FindAllById(2).size(), 1u);  // layer 1, then the text ends the read
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].caption, "COM error");
  EXPECT_NE(boxes_->Boxes()[0].text.find("\tCode = 80020005\n"), std::string::npos);
}

TEST_F(SchemaRelations, TheSettingsRowIsReadByItsStatement) {
  db_.Connection()->Execute("INSERT INTO Settings (airmass15, CalculationMethod, NumberOfRays) VALUES (-1, 2, 500);");
  // No columns are described, because the statement is passed in whole and the row is read through
  // its fields, without making a record.
  DescribedTable settings(&db_, "", 0, {});
  ASSERT_EQ(RecordsetOpen(settings, "Select OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, "
                                    "CalculationMethod, NumberOfRays From Settings;"), 1);
  const qor::ado::Fields* fields = GetRowFields(settings);
  ASSERT_NE(fields, nullptr);
  // Fields are counted from 0 in the order of the SELECT list: 4 is airmass15 and 7 is
  // NumberOfRays.
  EXPECT_EQ(FieldAsLong(*fields, 4), -1);
  EXPECT_EQ(FieldAsLong(*fields, 7), 500);
  // Comes after the last use of the fields, which are those of the row on which the recordset
  // stands.
  RecordsetClose(settings);
}

}  // namespace

}  // namespace qor::calc
