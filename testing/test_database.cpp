/*
 * Builds a fixture database by running the chosen schema, then the caller's rows, into a file of a
 * scratch folder.
 */
#include "test_database.h"

#include "db_builder.h"

namespace qor::dbbuild {

std::filesystem::path SchemaFile(Schema schema) {
  const std::filesystem::path folder = QOR_SCHEMA_DIR;
  switch (schema) {
    case Schema::kQor300: return folder / "qor.sql";
    case Schema::kQor201: return folder / "qor-2.0.1.sql";
    case Schema::kIgdb: return folder / "igdb.sql";
  }
  // Reached only by a value outside the enumerators.
  return folder / "qor.sql";
}

// folder_ is declared before path_, which is formed from it. If the build throws, folder_ is still
// destroyed and takes its folder along.
TestDatabase::TestDatabase(const std::string& rowsSql, const std::string& fileName, Schema schema)
    : folder_("qordb"), path_(folder_ / fileName) {
  BuildDatabase(path_, {ReadSqlFile(SchemaFile(schema)), {"rows", rowsSql}});
}

}  // namespace qor::dbbuild
