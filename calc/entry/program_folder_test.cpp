// A call whose calling program's folder cannot be found, or not entered, takes no other folder for
// it: it says why in one box, opens no database (neither the one of the current directory, whose pane
// 3 is named "WRONG DATABASE", nor any other), calculates nothing and leaves the current directory as
// it was. The lookup is made to fail through the link that names the program, and for real: a
// program whose folder is removed while it runs, one whose path is longer than the system gives, and
// one in a namespace without /proc.

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/testing/database_snapshot.h"
#include "data/testing/shown_boxes.h"
#include "data/testing/spectra_folder.h"
#include "entry/qordll.h"
#include "entry/testing/pane_exports_test_support.h"
#include "files/testing/child_process.h"
#include "process/process_environment.h"
#include "test_database.h"
#include "test_scratch_folder.h"
#include "ui/message_box.h"

extern char** environ;

namespace qor::calc {
namespace {

namespace fs = std::filesystem;
using qor::test::ScratchFolder;

constexpr const char* kNothingOpened = " No database is opened and nothing is calculated.";

// A folder with the demo panes, pane 3 renamed "WRONG DATABASE" and its Ra -1, and the standard
// spectra: what a call must not take for the database beside its program. It is the current
// directory while the guard lives.
class WrongFolder {
public:
  WrongFolder() {
    pane_exports_test::PlaceDemoPaneDatabase(folder_.Path());
    ExecuteSql(Database(), "UPDATE Pane SET name = 'WRONG DATABASE', Ra = -1 WHERE PaneID = 3;");
    bytes_ = qor::test::ReadFile(Database());
    fs::current_path(folder_.Path());
  }
  ~WrongFolder() { fs::current_path(fs::temp_directory_path()); }
  WrongFolder(const WrongFolder&) = delete;
  WrongFolder& operator=(const WrongFolder&) = delete;

  const fs::path& Path() const { return folder_.Path(); }
  fs::path Database() const { return folder_ / "QOR.mdb"; }
  // The database as it was, never opened for a change (no journal made), and no output written.
  bool Untouched() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.Path())) names.push_back(entry.path().filename());
    return qor::test::ReadFile(Database()) == bytes_ && names.size() == 13;  // the database, twelve spectra files
  }

private:
  ScratchFolder folder_{"qor-wrong-folder"};
  std::string bytes_;
};

// The stand-in of the link that names the program, made to give what the system gives where the
// folder cannot be found.
TEST(ProgramFolder, AFolderThatCannotBeFoundOrEnteredIsNamedAndNoDatabaseIsOpened) {
  const ScratchFolder links("qor-program-links");
  fs::create_symlink(links / "gone" / "calling_program (deleted)", links / "removed");
  fs::create_symlink("calling_program", links / "bare");
  struct Case {
    const char* name;
    const char* link;
    std::string shown;
  };
  const std::string missing = (links / "missing").string();
  const Case cases[] = {
      {"no /proc", "missing",
       "Error: The folder of this program cannot be found: the system does not give the path of its file (" + missing +
           ": No such file or directory)." + kNothingOpened + "\n"},
      {"a path without a folder", "bare",
       "Error: The folder of this program cannot be found: the system does not give the path of its file (" +
           (links / "bare").string() + ": no folder in \"calling_program\")." + kNothingOpened + "\n"},
      {"a folder removed", "removed",
       "Error: The folder " + (links / "gone").string() +
           "/ of this program cannot be made the current directory (No such file or directory), so neither QOR.mdb "
           "nor QOR.mde can be found there." + kNothingOpened + "\n"},
  };
  // The database beside the test program, which the call must not take either.
  const fs::path own = fs::path(qor::process::ExecutableFolder()) / "QOR.mdb";
  pane_exports_test::PlaceDemoPaneDatabase(own.parent_path());
  const std::string ownBytes = qor::test::ReadFile(own);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WrongFolder wrong;
    qor::ui::ScopedRecordingPresenter boxes;
    {
      const qor::process::ScopedExecutableLink link((links / c.link).string());
      EXPECT_EQ(CalcRCPane(3), 0.0);
      CreateReportPane(3, 1);
    }
    EXPECT_EQ(Shown(boxes->Boxes()), c.shown + c.shown);  // one box for each call
    EXPECT_TRUE(wrong.Untouched());
    EXPECT_EQ(fs::current_path(), wrong.Path());
    EXPECT_EQ(qor::test::ReadFile(own), ownBytes);
  }
  // Found again, the folder is the program's.
  const WrongFolder wrong;
  EXPECT_EQ(CalcRCPane(3), 1.0);
  EXPECT_EQ(fs::current_path() / "", own.parent_path() / "");
  EXPECT_TRUE(wrong.Untouched());
}

// How the calling program ended: what it printed on standard output, then on standard error.
struct Ending {
  std::string printed;
  std::string shown;
};

std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(descriptor);
  return text;
}

// The lines of standard error but the notes of a sanitizer's runtime ("==PID==WARNING: ..."), which
// cannot name the program either.
std::string WithoutSanitizerNotes(const std::string& text) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("==")) kept += line + "\n";
  return kept;
}

// Runs the calling program that lies in the open folder programFolder (reached so, a path of any
// length will do) in the current directory, with the library beside the test programs, and its boxes
// on standard error.
Ending RunCallingProgram(int programFolder, const std::vector<std::string>& arguments) {
  std::vector<std::string> environment{"LD_LIBRARY_PATH=" QOR_BIN_DIR, "QOR_MESSAGES=console", "QOR_TEXT_VIEWER=true"};
  for (char** variable = environ; *variable; ++variable)
    if (std::strncmp(*variable, "LD_LIBRARY_PATH=", 16) != 0 && std::strncmp(*variable, "QOR_", 4) != 0)
      environment.emplace_back(*variable);
  std::vector<std::string> words{"calling_program"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv, envp;
  for (std::string& word : words) argv.push_back(word.data());
  for (std::string& variable : environment) envp.push_back(variable.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {"no pipe", ""};
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    syscall(SYS_execveat, programFolder, "calling_program", argv.data(), envp.data(), 0);
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Ending ending{ReadAll(out[0]), WithoutSanitizerNotes(ReadAll(err[0]))};
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ending.printed += "ended with " + std::to_string(status);
  return ending;
}

// Copies the calling program into the open folder.
void PlaceCallingProgram(int folder) {
  const std::string program = qor::test::ReadFile(CALLING_PROGRAM);
  const int file = openat(folder, "calling_program", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  ASSERT_GE(file, 0);
  ASSERT_EQ(write(file, program.data(), program.size()), static_cast<ssize_t>(program.size()));
  close(file);
}

TEST(ProgramFolder, AProgramWhoseFolderIsRemovedWhileItRunsNamesTheFolder) {
  const ScratchFolder scratch("qor-removed-program");
  const fs::path folder = scratch / "program";
  fs::create_directory(folder);
  pane_exports_test::PlaceDemoPaneDatabase(folder);
  const int open = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(open, 0);
  const int writable = ::open(folder.c_str(), O_DIRECTORY | O_CLOEXEC);
  PlaceCallingProgram(writable);
  close(writable);
  const WrongFolder wrong;
  const Ending ending = RunCallingProgram(open, {"remove-own-folder", "3"});
  close(open);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(ending.printed, "0, in the folder it started in\n");
  EXPECT_EQ(ending.shown, "Error: The folder " + folder.string() +
                              "/ of this program cannot be made the current directory (No such file or directory), "
                              "so neither QOR.mdb nor QOR.mde can be found there." + kNothingOpened + "\n");
  EXPECT_TRUE(wrong.Untouched());
}

// Removes the folder named in the open folder parent with everything in it, at any depth.
void RemoveTree(int parent, const char* name) {
  const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) {
    unlinkat(parent, name, 0);
    return;
  }
  DIR* entries = fdopendir(folder);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(entries))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  for (const std::string& entry : names) RemoveTree(dirfd(entries), entry.c_str());
  closedir(entries);
  unlinkat(parent, name, AT_REMOVEDIR);
}

TEST(ProgramFolder, AProgramWhosePathIsLongerThanTheSystemGivesSaysSo) {
  const ScratchFolder scratch("qor-deep-program");
  // Twenty folders of 250 letters: a path of more than 5000 bytes, reached one folder at a time.
  const std::string name(250, 'd');
  int folder = ::open(scratch.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (int depth = 0; depth < 20; ++depth) {
    ASSERT_EQ(mkdirat(folder, name.c_str(), 0755), 0);
    const int deeper = openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    close(folder);
    folder = deeper;
    ASSERT_GE(folder, 0);
  }
  const int writable = openat(folder, ".", O_DIRECTORY | O_CLOEXEC);
  PlaceCallingProgram(writable);
  close(writable);
  const WrongFolder wrong;
  const Ending ending = RunCallingProgram(folder, {"3"});
  close(folder);
  EXPECT_EQ(ending.printed, "0, in the folder it started in\n");
  EXPECT_EQ(ending.shown,
            "Error: The folder of this program cannot be found: its path is longer than the system gives "
            "(/proc/self/exe: File name too long)." + std::string(kNothingOpened) + "\n");
  EXPECT_TRUE(wrong.Untouched());
  const int top = ::open(scratch.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  RemoveTree(top, name.c_str());
  close(top);
}

// Hides /proc from this process in a mount namespace of its own (of a user namespace of its own
// where it may not make one otherwise); false when the system allows neither.
bool HideProc() {
  if (unshare(CLONE_NEWNS) != 0) {
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << user << ' ' << user << " 1";
    std::ofstream("/proc/self/gid_map") << group << ' ' << group << " 1";
  }
  // Nothing of it reaches the other namespaces.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

TEST(ProgramFolder, AProgramInANamespaceWithoutProcSaysSo) {
  const WrongFolder wrong;
  const std::string answer = qor::files::testing::InChildProcess([]() -> std::optional<std::string> {
    if (!HideProc()) return "no namespace";
    if (fs::exists("/proc/self/exe")) return "/proc is still there";
    qor::ui::ScopedRecordingPresenter boxes;
    const double result = CalcRCPane(3);
    return Shown(boxes->Boxes()) + "-> " + std::to_string(result) + ", " + fs::current_path().string();
  });
  if (answer == "no namespace") GTEST_SKIP() << "the system allows no mount namespace here";
  EXPECT_EQ(answer, "Error: The folder of this program cannot be found: the system does not give the path of its "
                    "file (/proc/self/exe: No such file or directory)." + std::string(kNothingOpened) +
                        "\n-> 0.000000, " + wrong.Path().string());
  EXPECT_TRUE(wrong.Untouched());
}

}  // namespace
}  // namespace qor::calc
