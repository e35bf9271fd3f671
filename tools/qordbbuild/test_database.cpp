#include "test_database.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "db_builder.h"

namespace qor::dbbuild {

std::filesystem::path SchemaFile(Schema schema) {
  const std::filesystem::path folder = QOR_SCHEMA_DIR;
  switch (schema) {
    case Schema::kQor300: return folder / "qor.sql";
    case Schema::kQor201: return folder / "qor-2.0.1.sql";
    case Schema::kIgdb: return folder / "igdb.sql";
  }
  return folder / "qor.sql";
}

TestDatabase::TestDatabase(const std::string& rowsSql, const std::string& fileName, Schema schema) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qordb-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for a test database");
  folder_ = pattern;
  path_ = folder_ / fileName;
  try {
    BuildDatabase(path_, {ReadSqlFile(SchemaFile(schema)), {"rows", rowsSql}});
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    throw;
  }
}

TestDatabase::~TestDatabase() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace qor::dbbuild
