// Several programs calling the library at once on the database of their folder (a batch script in a
// few processes): every call waits its turn, stores what it computed, and the database stays whole.
// Several threads of one program calling at once: every call is computed or refused while another
// runs, and the database stays whole.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "data/testing/spectra_folder.h"
#include "entry/testing/concurrent_callers.h"
#include "process/process_environment.h"
#include "test_database.h"
#include "ui/message_box.h"

namespace qor::calc {
namespace {

namespace fs = std::filesystem;
using concurrent_calls::Records;

constexpr const char* kOnlyCen =
    "INSERT INTO Settings (OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, CalculationMethod, "
    "NumberOfRays) VALUES (-1, 0, 0, 0, -1, 0, 1, 1000);";

// Each program or thread its own spectral pane and system, so that a result another one stores
// cannot stand in for a lost one.
constexpr Records kDemoRecords[] = {{3, 1}, {4, 2}, {7, 5}, {8, 7}};

// The rows of table whose key is from, copied under the key to.
std::string CopyRows(const std::string& table, const std::string& key, int from, int to) {
  return "CREATE TEMP TABLE copied AS SELECT * FROM " + table + " WHERE " + key + " = " + std::to_string(from) +
         "; UPDATE copied SET " + key + " = " + std::to_string(to) + "; INSERT INTO " + table +
         " SELECT * FROM copied; DROP TABLE copied;";
}

// kDemoRecords[i % 4] copied as pane and system 100 + i, for i below copies.
std::string CopiedDemoRecords(int copies) {
  std::string sql;
  for (int i = 0; i < copies; ++i) {
    const Records& demo = kDemoRecords[i % 4];
    for (const char* table : {"Pane", "Pane_integrated_data", "Pane_spectral_data"})
      sql += CopyRows(table, "PaneID", demo.pane, 100 + i);
    for (const char* table : {"Transparent_system", "Layer"})
      sql += CopyRows(table, "Transparent_system_id", demo.system, 100 + i);
  }
  return sql;
}

// The demo panes and transparent systems under the CEN conditions, beside this program, with the
// copies of CopiedDemoRecords.
fs::path PlaceDemoDatabase(int copies = 0) {
  const fs::path folder = qor::process::ExecutableFolder();
  CopyStandardSpectra(QOR_SPECTRA_DIR, folder);
  std::vector<qor::dbbuild::SqlSource> sources{qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()),
                                               {"settings", kOnlyCen}};
  for (const char* file : {"environments.sql", "gases.sql", "panes.sql", "transparent_systems.sql"})
    sources.push_back(qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / file));
  sources.push_back({"copies", CopiedDemoRecords(copies)});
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
  constexpr int kPrograms = 4;
  constexpr int kCalls = 24;
  const concurrent_calls::Outcome outcome = concurrent_calls::RunAtOnce(kPrograms, [&](int program) {
    return concurrent_calls::MakeCalls(database, kDemoRecords[program], kCalls, true);
  });
  EXPECT_TRUE(outcome.allEnded);
  EXPECT_EQ(outcome.total.calls, kPrograms * kCalls);
  EXPECT_EQ(outcome.total.failed, 0) << outcome.total.firstBox;
  EXPECT_EQ(outcome.total.lost, 0);
  EXPECT_EQ(IntegrityCheck(database), "ok");
}

// The boxes shown by each thread.
class BoxesByThread : public qor::ui::Presenter {
public:
  int Show(const qor::ui::Box& box) override {
    std::lock_guard lock(mutex_);
    boxes_[std::this_thread::get_id()].push_back(box);
    return box.DefaultButton();
  }
  // The boxes the calling thread has shown since it last asked.
  std::vector<qor::ui::Box> TakeMine() {
    std::lock_guard lock(mutex_);
    return std::exchange(boxes_[std::this_thread::get_id()], {});
  }

private:
  std::mutex mutex_;
  std::map<std::thread::id, std::vector<qor::ui::Box>> boxes_;
};

struct ThreadTally {
  int computed = 0;  // answered, stored its result, showed nothing
  int refused = 0;   // answered with its failure value and only the refusal, stored nothing
  std::string firstFault;  // of a call that was neither
};

// The calls of one thread: in turn the pane and the system (beginning with the one the thread's
// number says), each with its result column set to -1 before and read back after the call.
ThreadTally CallInTurn(const fs::path& database, const Records& records, int thread, int calls, BoxesByThread& boxes) {
  ThreadTally tally;
  const std::string pane = std::to_string(records.pane);
  const std::string system = std::to_string(records.system);
  for (int k = 0; k < calls; ++k) {
    const bool paneCall = (k + thread) % 2 == 0;
    const std::string column = paneCall ? "Ra FROM Pane WHERE PaneID = " + pane
                                        : "u_value FROM Transparent_system WHERE Transparent_system_id = " + system;
    concurrent_calls::WriteWaiting(database, paneCall ? "UPDATE Pane SET Ra = -1 WHERE PaneID = " + pane
                                                      : "UPDATE Transparent_system SET u_value = -1"
                                                        " WHERE Transparent_system_id = " + system);
    bool answered = true;
    if (paneCall) answered = CalcRCPane(records.pane) == 1.0;
    else CalcAllTransp_sys(records.system, 0, 0, 0);
    const std::vector<qor::ui::Box> shown = boxes.TakeMine();
    const bool stored = concurrent_calls::ReadValue(database, "SELECT " + column) != -1.0;
    const bool refusedAlone = shown.size() == 1 && shown[0].text == "Patience Please, I am computing " &&
                              shown[0].caption == "Warning" && shown[0].style == (qor::ui::MB_OK | qor::ui::MB_ICONWARNING);
    if (answered && stored && shown.empty()) {
      ++tally.computed;
    } else if ((!answered || !paneCall) && !stored && refusedAlone) {
      ++tally.refused;
    } else if (tally.firstFault.empty()) {
      tally.firstFault = std::string(paneCall ? "CalcRCPane " : "CalcAllTransp_sys ") + (paneCall ? pane : system) +
                         (answered ? " answered" : " failed") + (stored ? ", stored" : ", stored nothing") + ", " +
                         std::to_string(shown.size()) + " boxes" + (shown.empty() ? "" : ", first: " + shown[0].text);
    }
  }
  return tally;
}

// Runs work(thread) on each of the threads, all released at once. A thread that has not ended
// within the limit is hung and cannot be taken back: the test program ends there.
void RunOnThreadsAtOnce(int threads, const std::function<void(int thread)>& work) {
  constexpr std::chrono::minutes kHung{5};
  std::latch start(threads);
  std::mutex mutex;
  std::condition_variable ended;
  int running = threads;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      start.arrive_and_wait();
      work(t);
      std::lock_guard lock(mutex);
      --running;
      ended.notify_all();
    });
  }
  std::unique_lock lock(mutex);
  if (!ended.wait_for(lock, kHung, [&] { return running == 0; })) {
    std::fprintf(stderr, "%d of %d threads calling the library still run after 5 minutes: hung\n", running, threads);
    std::_Exit(1);
  }
  lock.unlock();
  for (std::thread& worker : workers) worker.join();
}

TEST(ConcurrentCalls, SeveralThreadsOfOneProgramAtOnceEachComputeOrAreRefusedWhileAnotherCallRuns) {
  constexpr int kMostThreads = 8;
  constexpr int kCalls = 20;
  const fs::path database = PlaceDemoDatabase(kMostThreads);
  auto boxes = std::make_shared<BoxesByThread>();
  const auto previous = qor::ui::SetPresenter(boxes);
  for (const int threads : {2, 4, kMostThreads}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    std::vector<ThreadTally> tallies(threads);
    RunOnThreadsAtOnce(threads, [&](int t) {
      tallies[t] = CallInTurn(database, {100 + t, 100 + t}, t, kCalls, *boxes);
    });
    int computed = 0;
    for (const ThreadTally& tally : tallies) {
      EXPECT_EQ(tally.computed + tally.refused, kCalls) << tally.firstFault;
      computed += tally.computed;
    }
    EXPECT_GT(computed, 0);  // the first call to claim the process is never refused
    EXPECT_EQ(IntegrityCheck(database), "ok");
  }
  qor::ui::SetPresenter(previous);
}

}  // namespace
}  // namespace qor::calc
