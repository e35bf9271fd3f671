#include "test_database.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "db_builder.h"

namespace qor::dbbuild {

std::filesystem::path SchemaFile() { return QOR_SCHEMA_FILE; }

TestDatabase::TestDatabase(const std::string& rowsSql, const std::string& fileName) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qordb-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for a test database");
  folder_ = pattern;
  path_ = folder_ / fileName;
  try {
    BuildDatabase(path_, {ReadSqlFile(SchemaFile()), {"rows", rowsSql}});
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
