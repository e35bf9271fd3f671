// A file is replaced whole or not at all: a text that does not fit (a full disk, or a limit on the
// size of files in a child process) leaves the file before it as it was, and nothing beside it; so
// does one written where the file stands, where it cannot be replaced.

#include "files/file_replacement.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/file_writes.h"
#include "files/testing/child_process.h"
#include "files/testing/full_disk.h"
#include "files/testing/non_files.h"
#include "files/testing/write_text.h"
#include "test_scratch_folder.h"

namespace qor::files {
namespace {

namespace fs = std::filesystem;
using testing::NonFile;
using testing::WriteText;

// The names in the folder.
std::set<std::string> Names(const char* folder = ".") {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// What a replacement meets on the way: a limit on the size of files (which refuses bytes beyond it,
// also over bytes a file holds), or a disk with room for only so many bytes.
struct Fault {
  rlim_t fileSizeLimit = RLIM_INFINITY;
  std::optional<std::size_t> diskRoom;
};

Fault FileSizeLimit(rlim_t bytes) { return {bytes, std::nullopt}; }
Fault DiskRoom(std::size_t bytes) { return {RLIM_INFINITY, bytes}; }

// ReplaceRegularFile in a child process under the fault: "written", or the reason it was not.
std::string ReplacedUnder(const Fault& fault, const std::string& name, const std::string& text,
                          bool asOrdinaryUser = false) {
  return testing::InChildProcess(
      [&]() -> std::optional<std::string> {
        std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of ending the process
        const rlimit fileSize{fault.fileSizeLimit, fault.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return std::nullopt;
        std::optional<testing::ScopedFullDisk> disk;
        if (fault.diskRoom) disk.emplace(*fault.diskRoom);
        const FileWrite written = ReplaceRegularFile(name, text);
        return written.written ? "written" : NotWrittenReason(written.error);
      },
      asOrdinaryUser);
}

TEST(FileReplacement, ATextIsWrittenWholeAndTheFileKeepsItsPermissionsAndItsLink) {
  const qor::test::ScratchFolder folder("file_replacement", qor::test::ScratchFolder::Current::Enter);
  EXPECT_TRUE(ReplaceRegularFile("new.tmp", "first").written);
  EXPECT_EQ(qor::test::ReadFile("new.tmp"), "first");
  WriteText("report.tmp", "--- a longer report before ---\n");
  fs::permissions("report.tmp", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(ReplaceRegularFile("report.tmp", "second\n").written);
  EXPECT_EQ(qor::test::ReadFile("report.tmp"), "second\n");
  EXPECT_EQ(fs::status("report.tmp").permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_directory("elsewhere");
  WriteText("elsewhere/target", "old");
  fs::create_symlink("elsewhere/target", "linked.tmp");
  EXPECT_TRUE(ReplaceRegularFile("linked.tmp", "through the link").written);
  EXPECT_TRUE(fs::is_symlink("linked.tmp"));
  EXPECT_EQ(qor::test::ReadFile("elsewhere/target"), "through the link");
  EXPECT_EQ(Names(), (std::set<std::string>{"new.tmp", "report.tmp", "elsewhere", "linked.tmp"}));
}

TEST(FileReplacement, WhatIsNoFileIsLeftAsItIsAndNamed) {
  const qor::test::ScratchFolder folder("file_replacement_refused", qor::test::ScratchFolder::Current::Enter);
  const char* name = "qortable.tmp";
  for (const NonFile what : testing::kNonFiles) {
    SCOPED_TRACE(testing::KindOf(what));
    ASSERT_TRUE(testing::Place(what, name));
    FileWrite written;
    EXPECT_TRUE(testing::ReturnsAtOnce([&] { written = ReplaceRegularFile(name, "a table\n"); }, name));
    EXPECT_FALSE(written.written);
    EXPECT_STREQ(written.noFile, testing::KindOf(what));
    EXPECT_TRUE(testing::StillThere(what, name));
    fs::remove(name);
  }
}

// 0 or 4096 of 5256 bytes fit: the report before stays as it was, and no part of the new one is left.
TEST(FileReplacement, ATextThatDoesNotFitWholeLeavesTheFileBefore) {
  const qor::test::ScratchFolder folder("file_replacement_full", qor::test::ScratchFolder::Current::Enter);
  const std::string before = "the report before\n";
  const std::string text(5256, 'r');
  const std::pair<Fault, std::string> cases[] = {
      {FileSizeLimit(0), std::strerror(EFBIG)},
      {FileSizeLimit(4096), std::strerror(EFBIG)},
      {DiskRoom(0), "the disk is full"},
      {DiskRoom(4096), "the disk is full"},
  };
  for (const auto& [fault, reason] : cases) {
    SCOPED_TRACE(reason);
    WriteText("report.tmp", before);
    EXPECT_EQ(ReplacedUnder(fault, "report.tmp", text), reason);
    EXPECT_EQ(qor::test::ReadFile("report.tmp"), before);
    EXPECT_EQ(Names(), std::set<std::string>{"report.tmp"});
  }
  EXPECT_EQ(ReplacedUnder({}, "report.tmp", text), "written");
  EXPECT_EQ(qor::test::ReadFile("report.tmp"), text);
}

// Folders where the file cannot be replaced by a new one, so that it is written where it stands: one
// closed to new files, and a shared one with the sticky bit, where the file is another user's (the
// test process makes both kinds as root for a child that keeps no power over permissions).
enum class Shared { ClosedToNewFiles, StickyWithAnotherUsersFile };

constexpr uid_t kAnotherUser = 12345;
constexpr uid_t kFolderOwner = 12346;

// The folder "shared" with report.tmp in it holding before, as the kind of folder has it; whether it
// could be made so.
bool MakeShared(Shared kind, const std::string& before) {
  std::error_code ignored;
  fs::permissions("shared", fs::perms::all, ignored);
  fs::remove_all("shared", ignored);
  if (!fs::create_directory("shared")) return false;
  WriteText("shared/report.tmp", before);
  if (kind == Shared::ClosedToNewFiles) {
    fs::permissions("shared", fs::perms::owner_read | fs::perms::owner_exec);
    return true;
  }
  return chown("shared/report.tmp", kAnotherUser, kAnotherUser) == 0 && chmod("shared/report.tmp", 0666) == 0 &&
         chown("shared", kFolderOwner, kFolderOwner) == 0 && chmod("shared", 01777) == 0;
}

// A text that fits is written whole and cut to length; one that does not leaves the old text as it
// was: a full disk refuses the part beyond the old text before the old blocks are touched, and a limit
// that also refuses writing over them has the old text put back.
TEST(FileReplacement, WhereTheFileCannotBeReplacedItIsRewrittenWhereItStandsOrKept) {
  const qor::test::ScratchFolder folder("file_replacement_in_place", qor::test::ScratchFolder::Current::Enter);
  const std::string before = "the report before\n";
  const std::string longer(5256, 'r');
  struct Case {
    const char* what;
    std::string text;
    Fault fault;
    std::string reason;
  };
  const Case cases[] = {
      {"a shorter text", "second\n", {}, "written"},
      {"a longer text", longer, {}, "written"},
      {"a full disk", longer, DiskRoom(0), "the disk is full"},
      {"a disk with room for a part", longer, DiskRoom(4096), "the disk is full"},
      {"a limit below the old text", "third\n", FileSizeLimit(4), std::strerror(EFBIG)},
      {"a limit within the longer text", longer, FileSizeLimit(4096), std::strerror(EFBIG)},
  };
  for (const Shared kind : {Shared::ClosedToNewFiles, Shared::StickyWithAnotherUsersFile}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind == Shared::ClosedToNewFiles ? "closed folder, " : "sticky folder, ") + c.what);
      if (!MakeShared(kind, before)) GTEST_SKIP() << "files of another user can be made only as root";
      EXPECT_EQ(ReplacedUnder(c.fault, "shared/report.tmp", c.text, true), c.reason);
      EXPECT_EQ(qor::test::ReadFile("shared/report.tmp"), c.reason == "written" ? c.text : before);
      EXPECT_EQ(Names("shared"), std::set<std::string>{"report.tmp"});
      struct stat status {};
      ASSERT_EQ(stat("shared/report.tmp", &status), 0);
      EXPECT_EQ(status.st_uid, kind == Shared::ClosedToNewFiles ? getuid() : kAnotherUser);
    }
  }
}

// A file that may not be written is left as it is, also where it would be written in place.
TEST(FileReplacement, AFileThatMayNotBeWrittenIsLeft) {
  const qor::test::ScratchFolder folder("file_replacement_refused_file", qor::test::ScratchFolder::Current::Enter);
  WriteText("kept.tmp", "kept\n");
  fs::permissions("kept.tmp", fs::perms::owner_read);
  const fs::perms open = fs::status(".").permissions();
  EXPECT_EQ(ReplacedUnder({}, "kept.tmp", "not kept\n", true), std::strerror(EACCES));
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(ReplacedUnder({}, "kept.tmp", "not kept\n", true), std::strerror(EACCES));
  fs::permissions(".", open);
  EXPECT_EQ(qor::test::ReadFile("kept.tmp"), "kept\n");
  EXPECT_EQ(Names(), std::set<std::string>{"kept.tmp"});
}

// The new file that the process left beside report.tmp, or "".
std::string LeftBehindBy(pid_t process) {
  const std::string prefix = ".report.tmp." + std::to_string(process) + ".";
  for (const std::string& name : Names()) {
    if (name.starts_with(prefix)) return name;
  }
  return "";
}

// A process ended while it writes the new file (kill -9) leaves that file; the next replacement, also
// one ended in turn, removes it. The new file of a process that runs, and whatever else is named
// alike, stay.
TEST(FileReplacement, NewFilesOfEndedProcessesAreRemovedByTheNextReplacement) {
  const qor::test::ScratchFolder folder("file_replacement_left_behind", qor::test::ScratchFolder::Current::Enter);
  WriteText("report.tmp", "the report before\n");
  std::vector<pid_t> ended;
  for (int kill = 0; kill < 2; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const ScopedWriteFunction stalled(+[](int, const void*, std::size_t, off_t) -> ssize_t {
        pause();
        return -1;
      });
      ReplaceRegularFile("report.tmp", "never written whole\n");
      _exit(0);
    }
    for (int wait = 0; wait < 5000 && LeftBehindBy(child).empty(); ++wait) usleep(1000);
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ended.push_back(child);
  }
  EXPECT_EQ(LeftBehindBy(ended[0]), "");
  const std::string leftBehind = LeftBehindBy(ended[1]);
  ASSERT_NE(leftBehind, "");
  const std::string kept[] = {".report.tmp." + std::to_string(getpid()) + ".99",
                              ".report.tmp." + std::to_string(ended[1]) + ".x",
                              ".other.tmp." + std::to_string(ended[1]) + ".0",
                              "report.tmp." + std::to_string(ended[1]) + ".0"};
  for (const std::string& name : kept) WriteText(name, "");
  const std::string folderAlike = ".report.tmp." + std::to_string(ended[1]) + ".7";
  fs::create_directory(folderAlike);
  EXPECT_TRUE(ReplaceRegularFile("report.tmp", "the next report\n").written);
  EXPECT_EQ(qor::test::ReadFile("report.tmp"), "the next report\n");
  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert({"report.tmp", folderAlike});
  EXPECT_EQ(Names(), expected);
}

}  // namespace
}  // namespace qor::files
