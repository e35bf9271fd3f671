#include "test_scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qor::test {
namespace {

namespace fs = std::filesystem;

// Names in Latin-1, which are no UTF-8: a file, a folder and a file inside it. The folder goes with
// all of them when the guard ends, and a folder entered for the guard's life leaves the previous
// current directory current again.
TEST(ScratchFolder, IsRemovedWithEverythingInItWhateverItsNamesHold) {
  const fs::path before = fs::current_path();
  for (const ScratchFolder::Current current : {ScratchFolder::Current::Keep, ScratchFolder::Current::Enter}) {
    fs::path path;
    {
      const ScratchFolder folder("qor-scratch", current);
      path = folder.Path();
      EXPECT_EQ(fs::current_path(), current == ScratchFolder::Current::Enter ? path : before);
      folder.Write("caf\xE9.DAT", "a pane");
      fs::create_directory(path / "sub\xE9");
      std::ofstream(path / "sub\xE9" / "\xC5ngstr\xF6m.DAT") << "another pane";
      ASSERT_TRUE(fs::is_regular_file(path / "sub\xE9" / "\xC5ngstr\xF6m.DAT"));
      EXPECT_EQ(folder.Read("caf\xE9.DAT"), "a pane");
    }
    EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_EQ(fs::current_path(), before);
  }
}

}  // namespace
}  // namespace qor::test
