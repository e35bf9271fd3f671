#pragma once
// A database of one of the schemas plus a few rows, in a fresh temporary folder that is removed with
// the object: the fixture of every test that reads or writes a database. The database builder comes
// with it, for tests that build a database of their own from SQL files.

#include <filesystem>
#include <string>

#include "db_builder.h"
#include "test_scratch_folder.h"

namespace qor::dbbuild {

// The schemas of the source tree: the one schema of the product database of version 3.0.0 and the
// calculation database, the product database of version 2.0.1, and the IGDB and Optics5 databases.
enum class Schema { kQor300, kQor201, kIgdb };

std::filesystem::path SchemaFile(Schema schema = Schema::kQor300);

class TestDatabase {
public:
  // Throws std::runtime_error when the schema or the rows do not run.
  explicit TestDatabase(const std::string& rowsSql = "", const std::string& fileName = "QOR.mdb",
                        Schema schema = Schema::kQor300);

  const std::filesystem::path& Folder() const { return folder_.Path(); }
  const std::filesystem::path& Path() const { return path_; }

private:
  qor::test::ScratchFolder folder_;
  std::filesystem::path path_;
};

}  // namespace qor::dbbuild
