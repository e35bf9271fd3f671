#include "launcher.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#include "process/process_environment.h"

extern char** environ;

namespace qor::process {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::string AbsolutePath(const std::string& file) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(file, error);
  return error ? file : path.string();
}

bool OpenInTextViewer(const std::string& file) {
  if (const char* viewer = std::getenv("QOR_TEXT_VIEWER"); viewer && *viewer) {
    std::vector<std::string> argv = Words(viewer);
    argv.push_back(file);
    return Spawn(argv);
  }
  if (HasDisplay()) return Spawn({"xdg-open", file});
  std::fprintf(stderr, "%s\n", AbsolutePath(file).c_str());
  return true;
}

bool StartPlotProgram() {
  const std::string program = ExecutableFolder() + "qorplot";
  std::error_code error;
  if (!std::filesystem::is_regular_file(program, error)) return false;
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s\n", AbsolutePath("qorplot.tmp").c_str());
    return true;
  }
  return Spawn({program});
}

struct LauncherSlot {
  std::mutex mutex;
  std::shared_ptr<Launcher> launcher;
};

LauncherSlot& Slot() {
  static LauncherSlot slot;
  return slot;
}

}  // namespace

bool Spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

bool SystemLauncher::Start(const std::string& commandLine) {
  const std::vector<std::string> words = Words(commandLine);
  if (words.empty()) return false;
  if (words[0] == "notepad.exe") {
    if (words.size() < 2) return false;
    return OpenInTextViewer(commandLine.substr(commandLine.find("notepad.exe") + 12));
  }
  if (words[0] == "qorplot.exe" && words.size() == 1) return StartPlotProgram();
  return Spawn(words);
}

bool RecordingLauncher::Start(const std::string& commandLine) {
  std::lock_guard lock(mutex_);
  commandLines_.push_back(commandLine);
  return result_;
}

void RecordingLauncher::SetResult(bool started) {
  std::lock_guard lock(mutex_);
  result_ = started;
}

std::vector<std::string> RecordingLauncher::CommandLines() const {
  std::lock_guard lock(mutex_);
  return commandLines_;
}

std::shared_ptr<Launcher> SetLauncher(std::shared_ptr<Launcher> launcher) {
  LauncherSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  std::swap(slot.launcher, launcher);
  return launcher;
}

bool StartProgram(const std::string& commandLine) {
  std::shared_ptr<Launcher> launcher;
  {
    LauncherSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    launcher = slot.launcher;
  }
  if (!launcher) return SystemLauncher().Start(commandLine);
  return launcher->Start(commandLine);
}

ScopedRecordingLauncher::ScopedRecordingLauncher()
    : recorder_(std::make_shared<RecordingLauncher>()), previous_(SetLauncher(recorder_)) {}

ScopedRecordingLauncher::~ScopedRecordingLauncher() { SetLauncher(previous_); }

}  // namespace qor::process
