/*
 * Damages the schema of a database, calls RequireReadableRecordSet and compares the whole refusal
 * text with the expected one. A table of cases drives this, each with a schema, a function that
 * alters the open database and the record set to read. The alteration has to come before the read,
 * because the text is worked out from the schema as it then stands. A second test reads record
 * sets of unaltered schemas and expects no exception.
 */
#include "dbinterface/record_set_schema.h"

#include <gtest/gtest.h>

#include <string>

#include "dbinterface/testing/open_database.h"
#include "dbinterface/testing/schema_damage.h"

namespace qor::dbm {
namespace {

using dbbuild::Schema;
using testing::DropColumnUnder;
using testing::OpenDatabase;

TEST(RecordSetSchema, ARecordSetThatTheSchemaRefusesNamesWhatTheDatabaseLacks) {
  const struct {
    const char* name;
    Schema schema;
    // A plain function pointer, so the lambdas below can capture nothing and reach the database
    // only through their argument.
    void (*damage)(ado::Connection&);
    const char* recordSet;
    std::string lack;  // after "The database PATH "
  } cases[] = {
      {"a column of a table of the query", Schema::kQor300,
       [](ado::Connection& c) { DropColumnUnder(c, "qryPaneImport", "Pane", "thickness", "PaneQ2"); },
       "qryPaneImport",
       "lacks the column thickness of Pane, which the manager reads (its record set qryPaneImport cannot be read "
       "without it)."},
      {"a column of a query of one table, without an alias", Schema::kIgdb,
       [](ado::Connection& c) { DropColumnUnder(c, "qryOptics5Grid", "GlazingProperties", "TIR"); }, "qryOptics5Grid",
       "lacks the column TIR of GlazingProperties, which the manager reads (its record set qryOptics5Grid cannot be "
       "read without it)."},
      {"a query written with brackets and parentheses", Schema::kQor300,
       [](ado::Connection& c) {
         // The name lookup has to skip the parenthesis after FROM, unwrap [Pane] and step over AS.
         // It then maps g to Groups, so the engine's "g.Colour" becomes the column Colour of
         // Groups.
         c.Execute("DROP VIEW qryPaneImport;");
         c.Execute("CREATE VIEW qryPaneImport AS SELECT p.[PaneID], g.[Colour] FROM"
                   " ([Pane] AS p INNER JOIN Groups g ON g.GroupID = p.groupID);");
       },
       "qryPaneImport",
       "lacks the column Colour of Groups, which the manager reads (its record set qryPaneImport cannot be read "
       "without it)."},
      {"a table of the query", Schema::kQor300, [](ado::Connection& c) { c.Execute("DROP TABLE Suppliers;"); },
       "qryPaneImport", "lacks the table Suppliers, which the manager reads."},
      {"the record set itself", Schema::kQor300, [](ado::Connection& c) { c.Execute("DROP VIEW qryPaneImport;"); },
       "qryPaneImport", "lacks the record set qryPaneImport, which the manager reads."},
      {"a column that no table of the query can be told to lack", Schema::kQor300,
       [](ado::Connection& c) {
         // The column has no alias in front and the comma puts two different tables in the FROM
         // clause, so no single table can be blamed and the engine's own words are kept.
         c.Execute("DROP VIEW qryPaneImport;");
         c.Execute("CREATE VIEW qryPaneImport AS SELECT PaneID, nonsense FROM Pane, Groups;");
       },
       "qryPaneImport", "cannot show its record set qryPaneImport: no such column: nonsense."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened anew for each case: several cases drop the same view, which works only while it is
    // still there.
    OpenDatabase db("", c.schema);
    c.damage(db.Connection());
    try {
      RequireReadableRecordSet(db.Connection(), c.recordSet);
      ADD_FAILURE() << "read";
    } catch (const ado::Error& error) {
      EXPECT_EQ(error.Description(), "The database " + db.Path().string() + " " + c.lack);
    }
  }
}

TEST(RecordSetSchema, TheRecordSetsOfTheSchemasAreReadable) {
  const struct {
    Schema schema;
    const char* recordSet;
  } cases[] = {{Schema::kQor300, "qryPaneImport"}, {Schema::kQor201, "Pane"}, {Schema::kIgdb, "qryOptics5Grid"}};
  for (const auto& c : cases) {
    OpenDatabase db("", c.schema);
    EXPECT_NO_THROW(RequireReadableRecordSet(db.Connection(), c.recordSet)) << c.recordSet;
  }
}

}  // namespace
}  // namespace qor::dbm
