/*
 * Builds a fixture database in a scratch folder from the one schema file, followed by the caller's
 * rows.
 */
#include "test_database.h"

#include "db_builder.h"

namespace qor::dbbuild {

std::filesystem::path SchemaFile() { return QOR_SCHEMA_FILE; }

TestDatabase::TestDatabase(const std::string& rowsSql, const std::string& fileName)
    : folder_("qordb"), path_(folder_ / fileName) {
  BuildDatabase(path_, {ReadSqlFile(SchemaFile()), {"rows", rowsSql}});
}

}  // namespace qor::dbbuild
