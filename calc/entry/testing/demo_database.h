#pragma once
// The whole demo database, built from its SQL files into the file given, with further SQL run after
// it (rows added or changed for a test); a file there is replaced whole. Needs QOR_DEMO_DIR, as every
// folder test has it.

#include <filesystem>
#include <vector>

#include "test_database.h"

namespace qor::calc {

inline void BuildDemoDatabase(const std::filesystem::path& file,
                              const std::vector<qor::dbbuild::SqlSource>& after = {}) {
  std::vector<qor::dbbuild::SqlSource> sources{qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile())};
  for (const char* part : {"settings.sql", "environments.sql", "gases.sql", "frames.sql", "windows.sql", "panes.sql",
                           "shadings.sql", "transparent_systems.sql"})
    sources.push_back(qor::dbbuild::ReadSqlFile(std::filesystem::path(QOR_DEMO_DIR) / part));
  sources.insert(sources.end(), after.begin(), after.end());
  qor::dbbuild::BuildDatabase(file, sources);
}

}  // namespace qor::calc
