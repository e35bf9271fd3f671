#pragma once
// Several programs calling the calculation library at once on one database: child processes of the
// test or benchmark (forked, so that each has the library's state of its own, as separate programs
// do), each making a series of calls of a spectral pane and a transparent system of the demo rows.
// A call fails when it answers with its failure value or shows a box; its result is lost when the
// value it stores is not in its row afterwards.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "entry/qordll.h"
#include "ui/message_box.h"

namespace qor::calc::concurrent_calls {

struct Tally {
  int calls = 0;
  int failed = 0;  // answered with the failure value or showed a box
  int lost = 0;    // the call's result is not in its row afterwards
  std::string firstBox;
};

struct Records {
  std::int32_t pane;    // a spectral pane: CalcRCPane stores its Ra
  std::int32_t system;  // a transparent system: CalcAllTransp_sys stores its U-value
};

// Runs one write of the checking side, waiting for the database as the library's calls do.
inline void WriteWaiting(const std::filesystem::path& database, const std::string& sql) {
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  connection.Execute("BEGIN IMMEDIATE;");
  connection.Execute(sql);
  connection.Execute("COMMIT;");
}

inline double ReadValue(const std::filesystem::path& database, const std::string& sql) {
  qor::ado::Connection connection;
  connection.Open("Data Source=" + database.string() + ";");
  qor::ado::Recordset rows;
  rows.Open(connection, sql);
  return rows.Eof() || rows.GetFields().Item(0).IsNull() ? -1.0 : rows.GetFields().Item(0).ToDouble();
}

// The calls of one program: even calls the pane, odd calls the system. With checkStored, each call's
// result column is first set to -1 and read back after the call.
inline Tally MakeCalls(const std::filesystem::path& database, const Records& records, int calls, bool checkStored) {
  qor::ui::ScopedRecordingPresenter boxes;
  Tally tally;
  const std::string pane = std::to_string(records.pane);
  const std::string system = std::to_string(records.system);
  for (int k = 0; k < calls; ++k) {
    const bool paneCall = k % 2 == 0;
    if (checkStored) {
      WriteWaiting(database, paneCall ? "UPDATE Pane SET Ra = -1 WHERE PaneID = " + pane + ";"
                                      : "UPDATE Transparent_system SET u_value = -1 WHERE Transparent_system_id = " +
                                            system + ";");
    }
    boxes->Clear();
    bool failed = false;
    if (paneCall) failed = CalcRCPane(records.pane) != 1.0;
    else CalcAllTransp_sys(records.system, 0, 0, 0);
    failed = failed || !boxes->Boxes().empty();
    if (!boxes->Boxes().empty() && tally.firstBox.empty()) tally.firstBox = boxes->Boxes().front().text;
    ++tally.calls;
    if (failed) ++tally.failed;
    if (checkStored) {
      const double stored = ReadValue(database, paneCall ? "SELECT Ra FROM Pane WHERE PaneID = " + pane + ";"
                                                         : "SELECT u_value FROM Transparent_system"
                                                           " WHERE Transparent_system_id = " + system + ";");
      if (stored == -1.0) ++tally.lost;
    }
  }
  return tally;
}

struct Outcome {
  Tally total;
  double seconds = 0;  // wall time from the first start to the last end
  bool allEnded = true;  // every program ended normally
};

// Runs the programs at once, each given its index, and sums their tallies.
inline Outcome RunAtOnce(int programs, const std::function<Tally(int program)>& work) {
  struct Child {
    pid_t pid;
    int pipe;
  };
  std::vector<Child> children;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < programs; ++i) {
    int ends[2];
    if (pipe(ends) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(ends[0]);
      const Tally tally = work(i);
      const int counts[3] = {tally.calls, tally.failed, tally.lost};
      [[maybe_unused]] ssize_t written = write(ends[1], counts, sizeof counts);
      written = write(ends[1], tally.firstBox.data(), tally.firstBox.size());
      _exit(0);
    }
    close(ends[1]);
    children.push_back({pid, ends[0]});
  }
  Outcome outcome;
  outcome.allEnded = static_cast<int>(children.size()) == programs;
  for (const Child& child : children) {
    int counts[3] = {0, 0, 0};
    if (read(child.pipe, counts, sizeof counts) != static_cast<ssize_t>(sizeof counts)) outcome.allEnded = false;
    char text[512];
    const ssize_t length = read(child.pipe, text, sizeof text);
    if (length > 0 && outcome.total.firstBox.empty()) outcome.total.firstBox.assign(text, static_cast<std::size_t>(length));
    close(child.pipe);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) outcome.allEnded = false;
    outcome.total.calls += counts[0];
    outcome.total.failed += counts[1];
    outcome.total.lost += counts[2];
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return outcome;
}

}  // namespace qor::calc::concurrent_calls
