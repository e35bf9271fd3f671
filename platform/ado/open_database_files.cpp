#include "ado/open_database_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace qor::ado {
namespace {

// The names the engine gives the files it keeps beside a database.
constexpr const char* kCompanionSuffixes[] = {"", "-journal", "-wal", "-shm"};

struct OpenDatabase {
  const void* connection;
  std::string name;
};

struct Registry {
  std::mutex mutex;
  std::vector<OpenDatabase> databases;
};

// Never destroyed: connections kept in static objects of a program close at its exit, after any
// static of this library might have gone.
Registry& Databases() {
  static auto* registry = new Registry;
  return *registry;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool IsFileOfOpenDatabase(const std::filesystem::path& file) {
  struct stat wanted {};
  if (::stat(file.c_str(), &wanted) != 0) return false;
  Registry& registry = Databases();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  for (const OpenDatabase& database : registry.databases) {
    for (const char* suffix : kCompanionSuffixes) {
      struct stat found {};
      if (::stat((database.name + suffix).c_str(), &found) == 0 && SameFile(found, wanted)) return true;
    }
  }
  return false;
}

void AddOpenDatabase(const void* connection, const std::string& name) {
  Registry& registry = Databases();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  registry.databases.push_back({connection, name});
}

void CloseOpenDatabase(const void* connection, bool keptByEngine) {
  Registry& registry = Databases();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  if (keptByEngine) {
    // No longer the connection's, so that a later connection at the same address cannot close it.
    for (OpenDatabase& database : registry.databases)
      if (database.connection == connection) database.connection = nullptr;
  } else {
    std::erase_if(registry.databases,
                  [connection](const OpenDatabase& database) { return database.connection == connection; });
  }
}

}  // namespace qor::ado
