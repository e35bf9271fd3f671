// A program beside the database manager on the database QOR.mdb of its own folder, for the tests of
// the manager's paste. It works until its standard input ends, then writes on its standard output
// what it did, "calls failed lost" and on the next line the text of its first failure, and ends.
//   program_beside read     counts the panes again and again, each time on a connection of its own,
//                           as `sqlite3 QOR.mdb 'select count(*) from Pane'` does
//   program_beside calc ID  calculates the pane with the calculation library again and again, each
//                           call checked for the result it stores

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "entry/testing/concurrent_callers.h"
#include "process/process_environment.h"

namespace {

using qor::calc::concurrent_calls::Tally;

// A pause between two turns, so that the programs leave the manager time to write.
constexpr std::chrono::milliseconds kPause{50};

bool InputEnded() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return false;
  char byte = 0;
  return read(STDIN_FILENO, &byte, 1) <= 0;
}

void CountPanes(const std::filesystem::path& database, Tally& tally) {
  ++tally.calls;
  try {
    qor::ado::Connection connection;
    connection.OpenFile(database.string(), "");
    qor::ado::Recordset rows;
    rows.Open(connection, "SELECT count(*) FROM Pane;");
    if (rows.Eof()) throw qor::ado::Error(qor::ado::kUnspecifiedError, "no count of the panes");
  } catch (const qor::ado::Error& error) {
    ++tally.failed;
    if (tally.firstBox.empty()) tally.firstBox = error.Description();
  }
}

void CalculatePane(const std::filesystem::path& database, std::int32_t pane, Tally& tally) {
  const Tally call = qor::calc::concurrent_calls::MakeCalls(database, {pane, 0}, 1, true);  // the pane's call alone
  tally.calls += call.calls;
  tally.failed += call.failed;
  tally.lost += call.lost;
  if (tally.firstBox.empty()) tally.firstBox = call.firstBox;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (!(command == "read" && argc == 2) && !(command == "calc" && argc == 3)) {
    std::fprintf(stderr, "usage: program_beside read | program_beside calc ID\n");
    return 2;
  }
  const std::filesystem::path database = std::filesystem::path(qor::process::ExecutableFolder()) / "QOR.mdb";
  Tally tally;
  while (!InputEnded()) {
    if (command == "read") {
      CountPanes(database, tally);
    } else {
      CalculatePane(database, std::stoi(argv[2]), tally);
    }
    std::this_thread::sleep_for(kPause);
  }
  std::printf("%d %d %d\n%s", tally.calls, tally.failed, tally.lost, tally.firstBox.c_str());
  return 0;
}
