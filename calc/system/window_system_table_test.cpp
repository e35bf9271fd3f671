// The window-system table against a database of the one schema: its statements, its links and the
// write-back of the eleven result columns.

#include "system/window_system_table.h"

#include <gtest/gtest.h>

#include <string>

#include "ado/recordset.h"
#include "data/database.h"
#include "data/environment.h"
#include "data/frame.h"
#include "data/library_state.h"
#include "test_database.h"
#include "data/testing/table_test_support.h"
#include "system/testing/window_glazing_test_support.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// The reference window of EN ISO 10077-1 (1.23 m x 1.48 m, frame width 0.1 m, U_f 1.4, psi 0.06) with
// stale results, a second window whose frame does not exist, and the row of its transparent system.
constexpr const char* kRows = R"sql(
INSERT INTO Frame (FrameID, name, u_value, width, FrameTypeID, Info) VALUES (1, 'Wood 68', 1.4, 0.1, 1, '');
INSERT INTO Environment (Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant,
    temperature_indoor_air, temperature_indoor_radiant, radiation_solar_direct, convection_outdoor, convection_indoor)
  VALUES (2, 'ISO 15099 winter', -18, -18, 21, 21, 0, 26, 3.6);
INSERT INTO Transparent_system (Transparent_system_id, name, u_value, g_value, Environment_id)
  VALUES (1, 'Double glazing 4-16-4', 1.0, 0.5, 1);
INSERT INTO Window_system (Window_system_id, name, u_value, g_value, transmission_solar, transmission_visual,
    transmission_uv, area_frame, area_transparent_system, Frame_id, Transparent_system_id, height, width,
    Environment_id, psi_value, perimeter)
  VALUES (1, 'Reference window', 9, 9, 9, 9, 9, 9, 9, 1, 1, 1.48, 1.23, 2, 0.06, 9),
         (2, 'No frame', 8, 8, 8, 8, 8, 8, 8, 7, 1, 1.48, 1.23, 2, 0.06, 8);
)sql";

// The rows of the query, each as its values joined by blanks.
std::string Rows(Database& db, const std::string& sql) {
  qor::ado::Recordset rows;
  rows.Open(*db.Connection(), sql);
  std::string text;
  for (; !rows.Eof(); rows.MoveNext()) {
    const auto fields = rows.GetFields();
    for (int i = 0; i < fields.Count(); ++i)
      text += (i ? " " : "") + (fields.Item(i).IsNull() ? "NULL" : fields.Item(i).ToText());
    text += "\n";
  }
  return text;
}

class WindowTable : public ::testing::Test {
protected:
  WindowTable() { glazings.systems[1] = &glazing; }

  qor::ui::ScopedRecordingPresenter boxes;
  qor::dbbuild::TestDatabase file{kRows};
  Database db{file.Path().string()};
  CurrentCall current{db};
  FrameTable frames{&db};
  EnvironmentTable environments{&db};
  RecordedGlazing glazing;
  RecordedGlazings glazings;
  Window_systemTable table{&db, &frames, &glazings, &environments};
};

TEST_F(WindowTable, Statements) {
  EXPECT_EQ(table.FindByIdStatement(),
            "SELECT Window_system_id, name, u_value, g_value, transmission_solar, transmission_visual, "
            "transmission_uv, area_frame, area_transparent_system, Frame_id, Transparent_system_id, height, width, "
            "Environment_id, psi_value, perimeter FROM Window_system  WHERE Window_system_id = %d;");
  EXPECT_EQ(table.UpdateStatement(),
            "UPDATE Window_system SET u_value = %f, g_value = %f, transmission_solar = %f, transmission_visual = %f, "
            "transmission_uv = %f, area_frame = %f, area_transparent_system = %f, height = %f, width = %f, "
            "psi_value = %f, perimeter = %f WHERE Window_system_id = %d;");
}

TEST_F(WindowTable, TheCalculatedWindowWritesItsElevenColumnsAndNothingElse) {
  const std::string transparentSystemRow = Rows(db, "SELECT * FROM Transparent_system");
  const std::string otherWindow = Rows(db, "SELECT * FROM Window_system WHERE Window_system_id = 2");
  Window_system* window = GetWindow_system(1, &table);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->frame, GetFrame(1, &frames));
  EXPECT_EQ(window->transparentSystem, &glazing);
  EXPECT_EQ(window->environment, GetEnvironment(2, &environments));
  ASSERT_EQ(window->CalcAll(0, 1), 1);
  ASSERT_EQ(window->Update(), 1);

  qor::ado::Recordset row;
  row.Open(*db.Connection(),
           "SELECT u_value, g_value, transmission_solar, transmission_visual, transmission_uv, area_frame, "
           "area_transparent_system, height, width, psi_value, perimeter, name, Frame_id, Transparent_system_id, "
           "Environment_id FROM Window_system WHERE Window_system_id = 1");
  ASSERT_FALSE(row.Eof());
  const auto fields = row.GetFields();
  const auto value = [&](int i) { return static_cast<float>(fields.Item(i).ToDouble()); };
  const double f = 0.724236;  // 1.3184 / 1.8204
  EXPECT_NEAR(value(0), 0.724236 * 1.1 + 0.386069 + 0.152274, 1e-5);
  EXPECT_NEAR(value(1), f * 0.6, 1e-5);
  EXPECT_NEAR(value(2), f * 0.5, 1e-5);
  EXPECT_NEAR(value(3), f * 0.75, 1e-5);
  EXPECT_NEAR(value(4), f * 0.375, 1e-5);
  EXPECT_NEAR(value(5), 0.5020, 1e-5);
  EXPECT_NEAR(value(6), 1.3184, 1e-5);
  EXPECT_NEAR(value(7), 1.48, 1e-6);
  EXPECT_NEAR(value(8), 1.23, 1e-6);
  EXPECT_NEAR(value(9), 0.06, 1e-6);
  EXPECT_NEAR(value(10), 4.62, 1e-5);
  EXPECT_EQ(fields.Item(11).ToText(), "Reference window");
  EXPECT_EQ(fields.Item(12).ToText() + fields.Item(13).ToText() + fields.Item(14).ToText(), "112");

  EXPECT_EQ(Rows(db, "SELECT * FROM Window_system WHERE Window_system_id = 2"), otherWindow);
  EXPECT_EQ(Rows(db, "SELECT * FROM Transparent_system"), transparentSystemRow);
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST_F(WindowTable, AWindowWhoseFrameIsNotFoundLoadsQuietlyAndIsRefused) {
  Window_system* window = GetWindow_system(2, &table);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->frame, nullptr);
  EXPECT_TRUE(boxes->Boxes().empty());
  EXPECT_EQ(window->CalcAll(0, 1), 0);
  EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>{"No Frame found for Window System !"});
  EXPECT_EQ(window->u_value, 8);
}

TEST_F(WindowTable, MissingLinkedTablesAreNamedForEveryRecordLinked) {
  Window_systemTable unlinked(&db, nullptr, static_cast<Transparent_systemTable*>(nullptr), nullptr);
  for (int id : {1, 2}) {
    const Window_system* window = GetWindow_system(id, &unlinked);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->frame || window->transparentSystem || window->environment);
  }
  const std::vector<std::string> once{"FrameTable not available", "Transparent_systemTable not available",
                                      "EnvironmentTable not available"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Texts(boxes->Boxes()), twice);
  EXPECT_EQ(Captions(boxes->Boxes()), std::vector<std::string>(6, "Error"));
}

TEST_F(WindowTable, LookupsAndKeys) {
  EXPECT_EQ(GetWindow_system(3, &table), nullptr);
  EXPECT_TRUE(boxes->Boxes().empty());
  EXPECT_EQ(GetWindow_system(1, nullptr), nullptr);
  EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>{"Window_systemTable not available"});
  Window_system* window = GetWindow_system(1, &table);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindow_system(1, &table), window);
  EXPECT_EQ(table.ID(*window, 3), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(table.ID(*window, -1), std::vector<int>{1});
}

}  // namespace

}  // namespace qor::calc
