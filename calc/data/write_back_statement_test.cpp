/*
 * Checks the rewriting in two ways: first the SQL it produces, compared as text without a
 * database, then the effect of that SQL on a table row through a connection. The text cases also
 * hold statements that must be turned down. The cases run on the table form a sequence, each
 * starting from the values the one before left, so their order matters.
 */
#include "data/write_back_statement.h"

#include <gtest/gtest.h>

#include "ado/connection.h"
#include "ado/statement.h"
#include "test_database.h"

namespace qor::calc {
namespace {

using qor::ado::Variant;

TEST(WriteBackStatements, OnlyAnUpdateOfPlainAssignmentsByKeyIsRewritten) {
  struct Case {
    const char* name;
    const char* sql;
    const char* update;  // null: not rewritten
    const char* count;
  };
  // The doubled spaces in the first case show that the text before WHERE is copied as it stands,
  // while the names and keys cut out of it are trimmed.
  const Case cases[] = {
      {"two values, two keys", "UPDATE Pane_integrated_dataQ SET a = ?, b =  ?  WHERE PaneID = ? AND Angle = ?;",
       "UPDATE Pane_integrated_dataQ SET a = ?, b =  ?  WHERE (PaneID = ? AND Angle = ?) AND NOT (a IS ? AND b IS ?);",
       "SELECT count(*) FROM Pane_integrated_dataQ WHERE PaneID = ? AND Angle = ?;"},
      {"one value", "UPDATE Settings SET NumberOfRays = ? WHERE id = ?;",
       "UPDATE Settings SET NumberOfRays = ? WHERE (id = ?) AND NOT (NumberOfRays IS ?);",
       "SELECT count(*) FROM Settings WHERE id = ?;"},
      {"no keys", "UPDATE Settings SET NumberOfRays = ?;", nullptr, nullptr},
      {"a computed value", "UPDATE Settings SET NumberOfRays = NumberOfRays + ? WHERE id = ?;", nullptr, nullptr},
      {"a value in the text", "UPDATE Settings SET NumberOfRays = 5, airmass1 = ? WHERE id = ?;", nullptr, nullptr},
      {"not an update", "DELETE FROM Settings WHERE id = ?;", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four values are enough for each statement here. Surplus ones are taken as key values, which
    // does no harm because only the texts are compared.
    const std::optional<WriteBackStatements> rewritten = UnlessUnchanged({c.sql, {Variant(1), Variant(2), Variant(3), Variant(4)}});
    // Holds in both directions: a case with a null update must give no statements, and the others
    // must give them.
    ASSERT_EQ(rewritten.has_value(), c.update != nullptr);
    if (!rewritten) continue;
    EXPECT_EQ(rewritten->update.sql, c.update);
    EXPECT_EQ(rewritten->count.sql, c.count);
  }
}

// Run on a table: a row that differs in one value, also from or to a Null, is changed; a row that
// holds the values is left; a missing row is counted as none.
TEST(WriteBackStatements, ChangeARowOnlyWhereAValueDiffers) {
  // The row inserted here has key 1, so key 2 serves as the missing row below.
  const dbbuild::TestDatabase db("INSERT INTO Environment (Environment_id, name, convection_indoor) VALUES (1, 'a', 7.5);");
  qor::ado::Connection connection;
  connection.OpenFile(db.Path().string(), "");
  const BoundStatement plain{"UPDATE Environment SET name = ?, convection_indoor = ? WHERE Environment_id = ?;", {}};
  struct Case {
    const char* name;
    std::vector<Variant> values;  // name, convection, key
    std::int64_t changed;
    std::int64_t counted;
  };
  // "a Null" replaces 7.5 and changes one row. "the Null again" then finds both 'a' IS 'a' and
  // Null IS Null true, so NOT gives false and no row is changed.
  const Case cases[] = {
      {"as stored", {Variant("a"), Variant(7.5), Variant(1)}, 0, 1},
      {"another real", {Variant("a"), Variant(7.25), Variant(1)}, 1, 1},
      {"back again", {Variant("a"), Variant(7.5), Variant(1)}, 1, 1},
      {"a Null", {Variant("a"), Variant(), Variant(1)}, 1, 1},
      {"the Null again", {Variant("a"), Variant(), Variant(1)}, 0, 1},
      {"another text", {Variant("b"), Variant(), Variant(1)}, 1, 1},
      {"a missing row", {Variant("b"), Variant(), Variant(2)}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoundStatement update = plain;
    update.parameters = c.values;
    const std::optional<WriteBackStatements> rewritten = UnlessUnchanged(update);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(connection.Execute(rewritten->update.sql, rewritten->update.parameters), c.changed);
    // No row changed can mean that the values were stored already or that the row is missing. This
    // count tells the two apart: 1 for "as stored", 0 for "a missing row".
    qor::ado::Statement count(connection, rewritten->count.sql, rewritten->count.parameters);
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInteger(0), c.counted);
  }
}

}  // namespace
}  // namespace qor::calc
