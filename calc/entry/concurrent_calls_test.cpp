// Several programs calling the library at once on the database of their folder (a batch script in a
// few processes): every call waits its turn, stores what it computed, and the database stays whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "data/testing/spectra_folder.h"
#include "entry/testing/concurrent_callers.h"
#include "process/process_environment.h"
#include "test_database.h"

namespace qor::calc {
namespace {

namespace fs = std::filesystem;
using concurrent_calls::Records;

constexpr const char* kOnlyCen =
    "INSERT INTO Settings (OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, CalculationMethod, "
    "NumberOfRays) VALUES (-1, 0, 0, 0, -1, 0, 1, 1000);";

// The demo panes and transparent systems under the CEN conditions, beside this program.
fs::path PlaceDemoDatabase() {
  const fs::path folder = qor::process::ExecutableFolder();
  CopyStandardSpectra(QOR_SPECTRA_DIR, folder);
  std::vector<qor::dbbuild::SqlSource> sources{qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()),
                                               {"settings", kOnlyCen}};
  for (const char* file : {"environments.sql", "gases.sql", "panes.sql", "transparent_systems.sql"})
    sources.push_back(qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / file));
  qor::dbbuild::BuildDatabase(folder / "QOR.mdb", sources);
  return folder / "QOR.mdb";
}

std::string IntegrityCheck(const fs::path& database) {
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  qor::ado::Recordset rows;
  rows.Open(connection, "PRAGMA integrity_check;");
  return rows.GetFields().Item(0).ToText();
}

TEST(ConcurrentCalls, EveryCallOfSeveralProgramsAtOnceWaitsItsTurnAndStoresItsResult) {
  const fs::path database = PlaceDemoDatabase();
  // Each program its own spectral pane and system, so that a result another program stores cannot
  // stand in for a lost one.
  constexpr Records kRecords[] = {{3, 1}, {4, 2}, {7, 5}, {8, 7}};
  constexpr int kPrograms = 4;
  constexpr int kCalls = 24;
  const concurrent_calls::Outcome outcome = concurrent_calls::RunAtOnce(kPrograms, [&](int program) {
    return concurrent_calls::MakeCalls(database, kRecords[program], kCalls, true);
  });
  EXPECT_TRUE(outcome.allEnded);
  EXPECT_EQ(outcome.total.calls, kPrograms * kCalls);
  EXPECT_EQ(outcome.total.failed, 0) << outcome.total.firstBox;
  EXPECT_EQ(outcome.total.lost, 0);
  EXPECT_EQ(IntegrityCheck(database), "ok");
}

}  // namespace
}  // namespace qor::calc
