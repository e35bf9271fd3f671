#pragma once
// Tests: a program beside the database manager (program_beside.cpp), started from the folder of the
// test program, where it works on the same QOR.mdb, until Stop ends its standard input.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "entry/testing/concurrent_callers.h"
#include "process/process_environment.h"

extern char** environ;

namespace qor::dbm::testing {

class ProgramBeside {
public:
  // Starts "program_beside" with the arguments (see program_beside.cpp).
  explicit ProgramBeside(const std::vector<std::string>& arguments) {
    int input[2], output[2];
    if (pipe2(input, O_CLOEXEC) != 0) return;
    if (pipe2(output, O_CLOEXEC) != 0) {
      close(input[0]);
      close(input[1]);
      return;
    }
    const std::string program = process::ExecutableFolder() + "/program_beside";
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    input_ = input[1];
    output_ = output[0];
  }
  ~ProgramBeside() { Stop(); }
  ProgramBeside(const ProgramBeside&) = delete;
  ProgramBeside& operator=(const ProgramBeside&) = delete;

  // Ends the program's input and waits for it to end: what it did, or none when it was not started
  // or did not end normally.
  std::optional<calc::concurrent_calls::Tally> Stop() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    std::string text;
    char buffer[512];
    for (ssize_t got; output_ >= 0 && (got = read(output_, buffer, sizeof buffer)) != 0;) {
      if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
      else if (errno != EINTR) break;
    }
    if (output_ >= 0) close(output_);
    output_ = -1;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      pid_ = -1;
      return std::nullopt;
    }
    pid_ = -1;
    calc::concurrent_calls::Tally tally;
    int counted = 0;
    if (std::sscanf(text.c_str(), "%d %d %d\n%n", &tally.calls, &tally.failed, &tally.lost, &counted) < 3)
      return std::nullopt;
    tally.firstBox = text.substr(static_cast<std::size_t>(counted));
    return tally;
  }

private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
};

}  // namespace qor::dbm::testing
