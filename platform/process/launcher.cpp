/*
 * Turns a command line or a document path into a child process that nobody waits for. The free
 * functions fetch the installed launcher from a mutex-guarded slot and hand the request on; the
 * system launcher picks the text viewer, the plot program or the plain words of the line and ends
 * in Spawn, whose detached thread reaps the child and reports its exit status. The recording
 * launcher starts nothing and keeps the lines for tests. A describing path follows the same
 * choices as the starting path, so a change to one belongs in the other as well.
 */
#include "launcher.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#include "process/process_environment.h"
#include "process/shell_words.h"

// Handed to the child as its environment, so variables this process has set with setenv reach the
// programs it starts.
extern char** environ;

namespace qor::process {
namespace {

// Splits at white space without regard to quotes; runs of blanks give no empty words, so
// "qorplot.exe " yields one word and a blank line none.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Resolves against the current directory without asking whether the file exists; on an error the
// name comes back as given.
std::string AbsolutePath(const std::string& file) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(file, error);
  return error ? file : path.string();
}

constexpr const char* kViewerCommand = "notepad.exe";
constexpr const char* kPlotCommand = "qorplot.exe";
// A relative name: the messages show it resolved against the current directory, not the program's
// folder.
constexpr const char* kGraphFile = "qorplot.tmp";
constexpr const char* kDocumentOpener = "xdg-open";
// The thread that waits for a started program to end (a helper thread: kHelperThreadPrefix).
constexpr const char* kReaperThreadName = "qor-reaper";

// The file of a "notepad.exe FILE" line: all that follows the program's name and one blank.
std::string ViewerFile(const std::string& commandLine) {
  // Taken from the raw line so that blanks inside the file name survive: "notepad.exe my file.tmp"
  // is cut at 0 + 11 + 1 = 12. Callers first check that a second word exists, because substr
  // throws when the line ends right after the program's name.
  return commandLine.substr(commandLine.find(kViewerCommand) + std::string(kViewerCommand).size() + 1);
}

constexpr const char* kViewerVariable = "QOR_TEXT_VIEWER";

// The words of QOR_TEXT_VIEWER, quoted as a shell quotes words: none when it is not set or holds only
// blanks; empty when its quoting is incomplete.
std::optional<std::vector<std::string>> ChosenViewer() {
  const char* viewer = std::getenv(kViewerVariable);
  return viewer ? SplitShellWords(viewer) : std::vector<std::string>{};
}

// The text viewer's words without the file: the chosen viewer, else xdg-open; empty when the chosen
// viewer's quoting is incomplete.
std::optional<std::vector<std::string>> TextViewer() {
  std::optional<std::vector<std::string>> viewer = ChosenViewer();
  // An empty list means no choice and gives the default; an absent value means broken quoting and
  // passes through, so the caller can refuse it.
  if (viewer && viewer->empty()) return std::vector<std::string>{kDocumentOpener};
  return viewer;
}

bool OpenInTextViewer(const std::string& file) {
  const std::optional<std::vector<std::string>> chosen = ChosenViewer();
  // The path is printed only when no viewer is chosen; a chosen one is started even without a
  // display, as it may run in a terminal. Printing counts as success.
  if (chosen && chosen->empty() && !HasDisplay()) {
    std::fprintf(stderr, "%s\n", AbsolutePath(file).c_str());
    return true;
  }
  std::optional<std::vector<std::string>> argv = TextViewer();
  if (!argv) return false;
  argv->push_back(file);
  return Spawn(*argv);
}

// The viewer's command line as a user would type it, with the file's full path.
std::string DescribeViewer(const std::string& file) {
  const std::optional<std::vector<std::string>> viewer = TextViewer();
  std::string text;
  if (viewer) {
    for (const std::string& word : *viewer) text += QuoteShellWord(word) + " ";
  } else {
    // The words could not be split, so the setting is shown raw, just as the user wrote it.
    const char* value = std::getenv(kViewerVariable);
    text = std::string(value ? value : "") + " ";
  }
  return text + QuoteShellWord(AbsolutePath(file)) + "\nThe environment variable " + kViewerVariable +
         " chooses the text viewer" + (viewer ? "." : "; its value leaves a quote open or ends in a backslash.");
}

std::string PlotProgram() { return ExecutableFolder() + "qorplot"; }

bool StartPlotProgram() {
  const std::string program = PlotProgram();
  std::error_code error;
  // Checked before the display, so a missing plot program is a failure even where only the path
  // would be printed.
  if (!std::filesystem::is_regular_file(program, error)) return false;
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s\n", AbsolutePath(kGraphFile).c_str());
    return true;
  }
  return Spawn({program});
}

struct LauncherSlot {
  std::mutex mutex;
  // Null stands for the system launcher.
  std::shared_ptr<Launcher> launcher;
};

LauncherSlot& Slot() {
  static LauncherSlot slot;
  return slot;
}

std::shared_ptr<Launcher> InstalledLauncher() {
  LauncherSlot& slot = Slot();
  std::lock_guard lock(slot.mutex);
  // A new object per call will do, since SystemLauncher holds no state. The caller gets shared
  // ownership, so the launcher runs outside the lock and outlives a replacement made during the
  // call.
  if (!slot.launcher) return std::make_shared<SystemLauncher>();
  return slot.launcher;
}

}  // namespace

bool Spawn(const std::vector<std::string>& argv, std::function<void(int status)> ended) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers refer to argv's own strings, which outlive the spawn call; the cast is there
  // because the interface takes char*.
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  std::thread reaper([pid, ended = std::move(ended)] {
    int status = 0;
    // A signal may interrupt the wait, which is then taken up again; without the wait the ended
    // child would stay a zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (ended) ended(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  });
  // The name must be set before detach, after which native_handle no longer refers to the thread.
  // Its prefix makes OnlyThreadOfTheProgram pass over this thread.
  pthread_setname_np(reaper.native_handle(), kReaperThreadName);
  reaper.detach();
  return true;
}

bool SystemLauncher::Start(const std::string& commandLine) {
  const std::vector<std::string> words = Words(commandLine);
  if (words.empty()) return false;
  if (words[0] == kViewerCommand) {
    if (words.size() < 2) return false;
    return OpenInTextViewer(ViewerFile(commandLine));
  }
  // With further words the line is not the plot request and is spawned as it stands.
  if (words[0] == kPlotCommand && words.size() == 1) return StartPlotProgram();
  return Spawn(words);
}

std::string SystemLauncher::Describe(const std::string& commandLine) const {
  const std::vector<std::string> words = Words(commandLine);
  if (words.size() >= 2 && words[0] == kViewerCommand) return DescribeViewer(ViewerFile(commandLine));
  if (words.size() == 1 && words[0] == kPlotCommand) return PlotProgram() + " to show " + AbsolutePath(kGraphFile);
  return commandLine;
}

bool SystemLauncher::OpenDocument(const std::string& path, std::function<void()> failed) {
  // The path is one argument of its own, so blanks in it need no quoting. A signal's -1 counts as
  // failure too.
  return Spawn({kDocumentOpener, path}, [failed = std::move(failed)](int status) {
    if (status != 0 && failed) failed();
  });
}

bool RecordingLauncher::OpenDocument(const std::string& path, std::function<void()> failed) {
  bool started = false, fails = false;
  {
    std::lock_guard lock(mutex_);
    commandLines_.push_back(std::string(kDocumentOpener) + " " + path);
    started = result_;
    fails = openerFails_;
  }
  // Called after the lock is released, so the callback may use this recorder without deadlock. It
  // runs on the calling thread, before the result is returned.
  if (started && fails && failed) failed();
  return started;
}

void RecordingLauncher::SetOpenerFails(bool fails) {
  std::lock_guard lock(mutex_);
  openerFails_ = fails;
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
  // After the swap the parameter holds the former launcher, null if the system launcher was in
  // use; passing that value back restores it.
  std::swap(slot.launcher, launcher);
  return launcher;
}

bool StartProgram(const std::string& commandLine) { return InstalledLauncher()->Start(commandLine); }

std::string DescribeStart(const std::string& commandLine) { return InstalledLauncher()->Describe(commandLine); }

bool OpenDocument(const std::string& path, std::function<void()> failed) {
  return InstalledLauncher()->OpenDocument(path, std::move(failed));
}

// recorder_ is declared before previous_ and so is ready when SetLauncher receives it. Nested
// guards must end in reverse order to restore correctly.
ScopedRecordingLauncher::ScopedRecordingLauncher()
    : recorder_(std::make_shared<RecordingLauncher>()), previous_(SetLauncher(recorder_)) {}

ScopedRecordingLauncher::~ScopedRecordingLauncher() { SetLauncher(previous_); }

}  // namespace qor::process
