// A file is replaced whole or not at all: a text that does not fit (a full disk, here a limit on the
// size of files in a child process) leaves the file before it as it was, and nothing beside it.

#include "files/file_replacement.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "files/testing/child_process.h"
#include "files/testing/non_files.h"
#include "test_scratch_folder.h"

namespace qor::files {
namespace {

namespace fs = std::filesystem;
using testing::NonFile;

void WriteText(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

// The names in the current folder.
std::set<std::string> Names() {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

// ReplaceRegularFile in a child process whose files may hold at most limit bytes: "written", or the
// reason it was not.
std::string ReplacedWithin(rlim_t limit, const std::string& name, const std::string& text, bool asOrdinaryUser = false) {
  return testing::InChildProcess(
      [&]() -> std::optional<std::string> {
        std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of ending the process
        const rlimit fileSize{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return std::nullopt;
        const FileWrite written = ReplaceRegularFile(name, text);
        return written.written ? "written" : std::strerror(written.error);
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
  for (const rlim_t room : {rlim_t{0}, rlim_t{4096}}) {
    SCOPED_TRACE(room);
    WriteText("report.tmp", before);
    EXPECT_EQ(ReplacedWithin(room, "report.tmp", text), std::strerror(EFBIG));
    EXPECT_EQ(qor::test::ReadFile("report.tmp"), before);
    EXPECT_EQ(Names(), std::set<std::string>{"report.tmp"});
  }
  EXPECT_EQ(ReplacedWithin(RLIM_INFINITY, "report.tmp", text), "written");
  EXPECT_EQ(qor::test::ReadFile("report.tmp"), text);
}

// In a folder where no file may be made, a file that may be written is written where it stands, and
// emptied when the text does not fit, so that it does not pass for complete; one that may not be
// written is left as it is.
TEST(FileReplacement, InAFolderClosedToNewFilesTheFileIsRewrittenWhereItStands) {
  const qor::test::ScratchFolder folder("file_replacement_closed", qor::test::ScratchFolder::Current::Enter);
  WriteText("report.tmp", "the report before\n");
  WriteText("kept.tmp", "kept\n");
  fs::permissions("kept.tmp", fs::perms::owner_read);
  const fs::perms open = fs::status(".").permissions();
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string replaced = ReplacedWithin(RLIM_INFINITY, "report.tmp", "second\n", true);
  const std::string cut = ReplacedWithin(4, "report.tmp", "a third report\n", true);
  const std::string refused = ReplacedWithin(RLIM_INFINITY, "kept.tmp", "not kept\n", true);
  fs::permissions(".", open);
  EXPECT_EQ(replaced, "written");
  EXPECT_EQ(cut, std::strerror(EFBIG));
  EXPECT_EQ(qor::test::ReadFile("report.tmp"), "");
  EXPECT_EQ(refused, std::strerror(EACCES));
  EXPECT_EQ(qor::test::ReadFile("kept.tmp"), "kept\n");
  EXPECT_EQ(Names(), (std::set<std::string>{"report.tmp", "kept.tmp"}));
}

}  // namespace
}  // namespace qor::files
