// Only regular files are opened, read and removed by name; what else stands at a name is named at
// once, without an open that could wait, and left as it is.

#include "files/regular_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/testing/non_files.h"
#include "files/testing/write_text.h"
#include "test_scratch_folder.h"

namespace qor::files {
namespace {

namespace fs = std::filesystem;
using testing::NonFile;
using testing::WriteText;

TEST(RegularFile, WhatStandsAtANameInsteadOfAFileIsNamed) {
  const qor::test::ScratchFolder folder("regular_file_kinds", qor::test::ScratchFolder::Current::Enter);
  for (const NonFile what : testing::kNonFiles) {
    const std::string name = std::string("at-") + testing::KindOf(what);
    // The number keeps the names apart: both devices are "a device", so they become "at-a device1"
    // and "at-a device2". Under one name the second symlink would fail.
    ASSERT_TRUE(testing::Place(what, name + std::to_string(static_cast<int>(what))));
    EXPECT_STREQ(NoFileAt((name + std::to_string(static_cast<int>(what))).c_str()), testing::KindOf(what));
  }
  ASSERT_EQ(symlink("missing", "dangling"), 0);
  EXPECT_STREQ(NoFileAt("dangling"), "a link to nothing");
  WriteText("file", "text");
  ASSERT_EQ(symlink("file", "link"), 0);
  EXPECT_EQ(NoFileAt("file"), nullptr);
  EXPECT_EQ(NoFileAt("link"), nullptr);
  // A free name is no refusal, or OpenRegularFile could never create a file there.
  EXPECT_EQ(NoFileAt("nothing"), nullptr);
}

// Neither an open for reading nor one for writing waits on a pipe without a writer, a read never runs
// on along a device without end, and nothing of them is removed.
TEST(RegularFile, WhatIsNoFileIsRefusedAtOnceAndLeft) {
  const qor::test::ScratchFolder folder("regular_file_refused", qor::test::ScratchFolder::Current::Enter);
  const char* name = "report.tmp";
  for (const NonFile what : testing::kNonFiles) {
    SCOPED_TRACE(testing::KindOf(what));
    ASSERT_TRUE(testing::Place(what, name));
    // The second set of flags would create or empty a file, but the name is examined before the
    // open, so both sets must give the same refusal.
    for (const int flags : {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC}) {
      const char* noFile = nullptr;
      // Starts at 0, so that the -1 expected below can only come from the call.
      int file = 0;
      EXPECT_TRUE(testing::ReturnsAtOnce([&] { file = OpenRegularFile(name, flags, noFile); }, name));
      EXPECT_EQ(file, -1);
      EXPECT_STREQ(noFile, testing::KindOf(what));
    }
    FileRead read;
    EXPECT_TRUE(testing::ReturnsAtOnce([&] { read = ReadRegularFile(name, 1000); }, name));
    EXPECT_EQ(read.outcome, FileRead::Outcome::NotOpened);
    EXPECT_STREQ(read.noFile, testing::KindOf(what));
    // The devices stand here as symbolic links; they stay because the link's target is looked at
    // too, and it is no regular file.
    EXPECT_FALSE(RemoveRegularFile(name));
    EXPECT_TRUE(testing::StillThere(what, name));
    // Frees the name for the next kind, since Place fails where something already stands.
    fs::remove(name);
  }
}

TEST(RegularFile, AFileIsReadWholeOrItsFirstBytesOrNothingBeyondTheLimit) {
  const qor::test::ScratchFolder folder("regular_file_read", qor::test::ScratchFolder::Current::Enter);
  WriteText("ten", "0123456789");
  WriteText("empty", "");
  struct Case {
    const char* file;
    std::size_t limit;
    BeyondLimit beyond;
    const char* text;
    bool whole;
  };
  // With limit 9, Nothing stops at the size of 10 without reading, while FirstBytes reads 10
  // bytes, one more than the limit, finds the file not whole and cuts the text to 9. With limit 10
  // the read ends at 10 bytes, so the file is whole. An empty file is whole even within a limit of
  // 0.
  const Case cases[] = {
      {"ten", 10, BeyondLimit::Nothing, "0123456789", true},
      {"ten", 9, BeyondLimit::Nothing, "", false},
      {"ten", 9, BeyondLimit::FirstBytes, "012345678", false},
      {"ten", 1000, BeyondLimit::FirstBytes, "0123456789", true},
      {"empty", 0, BeyondLimit::Nothing, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " within " + std::to_string(c.limit));
    const FileRead read = ReadRegularFile(c.file, c.limit, c.beyond);
    // A file beyond the limit still counts as read; only whole tells it from one that fits.
    EXPECT_EQ(read.outcome, FileRead::Outcome::Read);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.whole, c.whole);
  }
  const FileRead missing = ReadRegularFile("missing", 10);
  EXPECT_EQ(missing.outcome, FileRead::Outcome::NotOpened);
  // Null here, so a missing file is told from a refused kind by the error alone.
  EXPECT_EQ(missing.noFile, nullptr);
  EXPECT_EQ(missing.error, ENOENT);
}

TEST(RegularFile, AFileAndALinkToOneAreRemovedALinkToNothingStays) {
  const qor::test::ScratchFolder folder("regular_file_remove", qor::test::ScratchFolder::Current::Enter);
  WriteText("file", "");
  WriteText("target", "");
  ASSERT_EQ(symlink("target", "link"), 0);
  ASSERT_EQ(symlink("missing", "dangling"), 0);
  EXPECT_TRUE(RemoveRegularFile("file"));
  // The unlink takes the link itself, so the target must still exist below.
  EXPECT_TRUE(RemoveRegularFile("link"));
  EXPECT_FALSE(RemoveRegularFile("dangling"));
  EXPECT_FALSE(fs::exists("file"));
  EXPECT_FALSE(fs::is_symlink("link"));
  EXPECT_TRUE(fs::exists("target"));
  // Asked with is_symlink, because exists follows the link and would report false for a dangling
  // one that is still there.
  EXPECT_TRUE(fs::is_symlink("dangling"));
}

}  // namespace
}  // namespace qor::files
