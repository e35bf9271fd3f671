/*
 * Runs a list of SQL texts in order, inside one transaction, on a side file named after the output
 * with ".building" added. Only after the commit and the close is that file renamed to the output,
 * so a failure at an earlier step touches just the side file. Errors travel as exceptions that
 * carry the label of the source that failed.
 */
#include "db_builder.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace qor::dbbuild {
namespace {

// Owns the engine handle of the file being built.
class BuildHandle {
public:
  explicit BuildHandle(const std::filesystem::path& file) {
    const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) throw std::runtime_error(file.string() + ": " + sqlite3_errstr(rc));
  }
  ~BuildHandle() { sqlite3_close(db_); }
  BuildHandle(const BuildHandle&) = delete;
  BuildHandle& operator=(const BuildHandle&) = delete;

  void Run(const SqlSource& source) {
    char* message = nullptr;
    if (sqlite3_exec(db_, source.text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      // The text is copied before sqlite3_free releases the engine's buffer; with no message
      // given, the handle's last error is used.
      const std::string text = message ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      throw std::runtime_error(source.label + ": " + text);
    }
  }

private:
  sqlite3* db_ = nullptr;
};

}  // namespace

void BuildDatabase(const std::filesystem::path& output, const std::vector<SqlSource>& sources) {
  std::filesystem::path building = output;
  building += ".building";
  std::error_code ignored;
  // A side file left by an interrupted build would be opened with its old tables still in it.
  std::filesystem::remove(building, ignored);
  try {
    {
      // The inner scope closes the database before the rename below.
      BuildHandle handle(building);
      // Because a transaction is already open, a source with a BEGIN of its own fails.
      handle.Run({"begin", "BEGIN;"});
      for (const SqlSource& source : sources) handle.Run(source);
      handle.Run({"commit", "COMMIT;"});
    }
    // The side file lies in the output's folder, so the rename stays on one file system and
    // replaces an existing output.
    std::filesystem::rename(building, output);
  } catch (...) {
    std::filesystem::remove(building, ignored);
    throw;
  }
}

SqlSource ReadSqlFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return {file.string(), text.str()};
}

}  // namespace qor::dbbuild
