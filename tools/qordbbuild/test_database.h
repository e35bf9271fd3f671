#pragma once
// A database of the one schema plus a few rows, in a fresh temporary folder that is removed with
// the object: the fixture of every test that reads or writes a database.

#include <filesystem>
#include <string>

#include "scratch_folder.h"

namespace qor::dbbuild {

// The schema file of the source tree.
std::filesystem::path SchemaFile();

class TestDatabase {
public:
  // Throws std::runtime_error when the schema or the rows do not run.
  explicit TestDatabase(const std::string& rowsSql = "", const std::string& fileName = "QOR.mdb");

  const std::filesystem::path& Folder() const { return folder_.Path(); }
  const std::filesystem::path& Path() const { return path_; }

private:
  qor::test::ScratchFolder folder_;
  std::filesystem::path path_;
};

}  // namespace qor::dbbuild
