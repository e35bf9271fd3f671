/*
 * Runs a program as a child process with a controlled environment and a time limit, and returns
 * how it ended and what it printed. RunProgram builds the environment with EnvironmentText, sends
 * both output streams to files in a scratch folder and reads them once the child is gone. RunProbe
 * wraps it for the driver: it adds the variables for a recorded run off screen and splits the
 * record file into lines afterwards.
 */
#include "probe_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "process/process_environment.h"
#include "test_scratch_folder.h"

extern char** environ;

namespace probe::testing {
namespace {

constexpr auto kTimeLimit = std::chrono::seconds(60);

// The variables that steer a recording run: never taken over from this process.
const char* const kSteering[] = {"LD_LIBRARY_PATH", "QT_QPA_PLATFORM", "QOR_RECORD_FILE",
                                 "QOR_MESSAGES",    "QOR_DRIVE",       "QOR_RECORD_MESSAGE"};

std::vector<std::string> EnvironmentText(const RunEnvironment& environment) {
  const auto listed = [](const auto& names, const std::string& name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
  };
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // An entry without '=' counts as a name as a whole, since find then returns npos.
    const std::string name = text.substr(0, text.find('='));
    if (!listed(kSteering, name) && !listed(environment.unset, name) && !environment.set.count(name))
      result.push_back(text);
  }
  // Appended without a look at unset, so a name in both lists ends up set. The loop above left out
  // inherited entries of these names, so none appears twice.
  for (const auto& [name, value] : environment.set) result.push_back(name + "=" + value);
  return result;
}

// Empty lines are kept, a last line without a line break counts, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

ProbeRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const RunEnvironment& environment) {
  const qor::test::ScratchFolder folder("qorprobe-run");
  const std::filesystem::path errorFile = folder.Path() / "stderr.txt";
  const std::filesystem::path outputFile = folder.Path() / "stdout.txt";
  std::vector<std::string> envText = EnvironmentText(environment);
  std::vector<std::string> argvText = {program};
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv, envp;
  // The pointers lead into argvText and envText, so neither may change before posix_spawn has
  // returned.
  for (std::string& a : argvText) argv.push_back(a.data());
  for (std::string& e : envText) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Files, unlike pipes, cannot fill up and block the child while this process only polls for its
  // end.
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ProbeRun run;
  // Does not search PATH, so program must be a path. Failure is returned as an error number, and
  // the wait is then skipped.
  const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (failed == 0) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int status = 0;
    // With WNOHANG, waitpid returns 0 as long as the child runs.
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        // Collects the killed child and its status. Death by a signal, here or in a crash, makes
        // ended false and exitCode -1.
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.ended = WIFEXITED(status);
    run.exitCode = run.ended ? WEXITSTATUS(status) : -1;
  }
  run.errors = qor::test::ReadFile(errorFile);
  run.output = qor::test::ReadFile(outputFile);
  return run;
}

ProbeRun RunProbe(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                  const std::vector<std::string>& unset) {
  const std::string bin = qor::process::ExecutableFolder();
  const qor::test::ScratchFolder folder("qorprobe-run");
  const std::filesystem::path recordFile = folder.Path() / "record.txt";
  RunEnvironment variables{{{"LD_LIBRARY_PATH", bin + "recording"},
                            {"QT_QPA_PLATFORM", "offscreen"},
                            {"QOR_RECORD_FILE", recordFile.string()}},
                           unset};
  // The caller's values replace the three defaults above where the names agree.
  for (const auto& [name, value] : environment) variables.set[name] = value;
  ProbeRun run = RunProgram(bin + "qorprobe", arguments, variables);
  run.records = Lines(qor::test::ReadFile(recordFile));
  return run;
}

}  // namespace probe::testing
