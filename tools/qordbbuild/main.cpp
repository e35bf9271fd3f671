// qordbbuild OUTPUT SQLFILE...: builds the database file OUTPUT from the SQL files, in order
// (the schema first, then files of rows).

#include <cstdio>
#include <exception>
#include <vector>

#include "db_builder.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: qordbbuild OUTPUT SQLFILE...\n");
    return 2;
  }
  try {
    std::vector<qor::dbbuild::SqlSource> sources;
    for (int i = 2; i < argc; ++i) sources.push_back(qor::dbbuild::ReadSqlFile(argv[i]));
    qor::dbbuild::BuildDatabase(argv[1], sources);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "qordbbuild: %s\n", failure.what());
    return 1;
  }
  return 0;
}
