#pragma once
// Builds a database file from SQL texts: the schema first, then the rows of a fixture or of the
// demo database. The file appears only when every text ran; a failure leaves no file behind and
// an existing file unchanged.

#include <filesystem>
#include <string>
#include <vector>

namespace qor::dbbuild {

struct SqlSource {
  std::string label;  // named in error messages (a file name, "rows", ...)
  std::string text;   // any number of statements
};

// Throws std::runtime_error naming the source that failed and the engine's message.
void BuildDatabase(const std::filesystem::path& output, const std::vector<SqlSource>& sources);

// A whole text file as one source labelled with its path. Throws std::runtime_error.
SqlSource ReadSqlFile(const std::filesystem::path& file);

}  // namespace qor::dbbuild
