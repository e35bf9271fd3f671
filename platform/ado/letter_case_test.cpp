// Names of tables and columns, the texts that Find looks for and the words of declared types match as
// the engine matches names: ASCII letters without their case, whatever the locale. The tests run under
// a Turkish locale, where the C library's 'I' and 'i' are not each other's case.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "ado/recordset.h"
#include "scoped_locale.h"
#include "test_database.h"

namespace qor::ado {
namespace {

class TurkishLocale : public ::testing::Test {
protected:
  TurkishLocale() { connection_.Open("Data Source=" + database_.Path().string()); }
  void SetUp() override {
    ASSERT_TRUE(locale_.Active()) << test::kTurkishLocale << " is missing; scripts/install-deps.sh generates it";
    ASSERT_NE(std::tolower('I'), 'i');  // the locale folds as the tests expect
  }

  dbbuild::TestDatabase database_;
  Connection connection_;
  test::ScopedLocale locale_{test::kTurkishLocale};
};

// A name as stored and as a caller asks for it.
struct NamePair {
  const char* stored;
  const char* asked;
};
const NamePair kPairs[] = {{"SUPPLIERID", "supplierID"}, {"Silica", "SILICA"}, {"single", "SINGLE"}, {"Info", "INFO"}};

// A column named as stored holds the text as stored: the column is found by the name asked for, the
// row by the text asked for, and a new row is written through the name asked for; each also the other
// way round.
TEST_F(TurkishLocale, ColumnsAndTextsAreFoundByTheirNameInAnyLetterCase) {
  int table = 0;
  for (const NamePair& pair : kPairs) {
    for (const auto& [stored, asked] : {std::pair(pair.stored, pair.asked), std::pair(pair.asked, pair.stored)}) {
      SCOPED_TRACE(std::string(stored) + " asked as " + asked);
      const std::string name = "T" + std::to_string(++table);
      connection_.Execute("CREATE TABLE " + name + " (id INTEGER PRIMARY KEY, \"" + stored + "\" TEXT);");
      connection_.Execute("INSERT INTO " + name + " VALUES (1, 'other'), (2, ?);", {Variant(std::string(stored))});
      Recordset rows;
      rows.OpenTable(connection_, name, CursorType::Dynamic, LockType::Optimistic);
      EXPECT_EQ(rows.GetFields().IndexOf(asked), 1);
      rows.Find(asked, Variant(std::string(asked)));
      ASSERT_FALSE(rows.Eof());
      EXPECT_EQ(rows.GetFields().Item(asked).ToText(), stored);
      rows.AddNew();
      EXPECT_EQ(rows.GetFields().Item("ID").ToLong(), 3);  // the AutoNumber key of "INTEGER PRIMARY KEY"
      rows.SetField(asked, Variant(std::string("new")));
      rows.Update();
      rows.Close();
      Recordset added;
      added.Open(connection_, "SELECT count(*) FROM " + name + " WHERE id = 3 AND \"" + stored + "\" = 'new';");
      EXPECT_EQ(added.GetFields().Item(0).ToLong(), 1);
    }
  }
}

// The words of a declared type name its value type in any letter case; a key declared "integer" is
// the AutoNumber key all the same.
TEST_F(TurkishLocale, DeclaredTypesAreReadInAnyLetterCase) {
  connection_.Execute(
      "CREATE TABLE Types (key integer primary key, a single, b SINGLE, c Single, d float, e smallint, f Int, "
      "g double, h Real, i boolean, j yesno);");
  connection_.Execute("INSERT INTO Types VALUES (1, 0.1, 0.1, 0.1, 0.1, 7, 7, 0.1, 0.1, 1, 0);");
  Recordset rows;
  rows.OpenTable(connection_, "types", CursorType::Dynamic, LockType::Optimistic);
  const Fields& fields = rows.GetFields();
  const struct {
    const char* column;
    ValueType type;
  } cases[] = {{"KEY", ValueType::Long},   {"A", ValueType::Single}, {"B", ValueType::Single},
               {"C", ValueType::Single},   {"D", ValueType::Single}, {"E", ValueType::Int16},
               {"F", ValueType::Long},     {"G", ValueType::Double}, {"H", ValueType::Double},
               {"I", ValueType::Bool},     {"J", ValueType::Bool}};
  for (const auto& c : cases) EXPECT_EQ(fields.Item(c.column).Type(), c.type) << c.column;
  EXPECT_EQ(fields.Item("a").ToDouble(), static_cast<double>(0.1f));  // read at single precision
  EXPECT_EQ(fields.Item("i").ToLong(), -1);
  rows.AddNew();
  EXPECT_EQ(fields.Item("key").ToLong(), 2);
}

}  // namespace
}  // namespace qor::ado
