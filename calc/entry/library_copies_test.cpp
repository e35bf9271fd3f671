// Two copies of the calculation library loaded by one host from two folders, both RTLD_LOCAL, as
// /proc/self/maps shows them: a copy of another build runs on the libraries of its own folder, and
// two copies of one build share one copy of each library the calculation library needs. This test
// links none of the project's shared libraries itself; each host is a child process of its own.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/testing/child_process.h"
#include "test_scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBuildFolder = fs::path(QORDLL_PATH).parent_path();

// The shared libraries of the build's program folder (files and their links), copied into folder;
// with another tag of the same length in the place of the build's, in their names and in the names
// they carry inside, the copy stands for another build of the same sources.
void CopyLibraries(const fs::path& folder, const std::string& tag) {
  const auto retagged = [&tag](std::string text) {
    for (std::size_t at = 0; (at = text.find(QOR_LIBRARY_TAG, at)) != std::string::npos; at += tag.size())
      text.replace(at, tag.size(), tag);
    return text;
  };
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(kBuildFolder)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("lib") || name.find(".so") == std::string::npos) continue;
    const fs::path copy = folder / retagged(name);
    if (entry.is_symlink()) {
      fs::create_symlink(retagged(fs::read_symlink(entry.path()).string()), copy);
    } else {
      std::ofstream(copy, std::ios::binary) << retagged(qor::test::ReadFile(entry.path()));
      fs::permissions(copy, fs::status(entry.path()).permissions());
    }
  }
}

// Loads libqordll.so of each folder in turn, in a child process, and gives the names of the libraries
// it then has mapped from each folder or from the build's, one line each: "FOLDER NAME".
std::string LoadedFrom(const std::vector<fs::path>& folders) {
  return qor::files::testing::InChildProcess([&]() -> std::optional<std::string> {
    for (const fs::path& folder : folders)
      if (dlopen((folder / "libqordll.so").c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) return dlerror();
    std::set<std::string> mapped;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
      const std::size_t path = line.find('/');
      if (path == std::string::npos) continue;
      const fs::path file = line.substr(path);
      if (file.filename().string().find(".so") == std::string::npos) continue;
      for (const fs::path& folder : folders)
        if (file.parent_path() == folder) mapped.insert(folder.filename().string() + " " + file.filename().string());
      if (file.parent_path() == kBuildFolder) mapped.insert("build " + file.filename().string());
    }
    std::string answer;
    for (const std::string& line : mapped) answer += line + "\n";
    return answer;
  });
}

// The libraries mapped from one folder, as "FOLDER NAME" lines.
std::set<std::string> Lines(const std::string& folder, const std::set<std::string>& names) {
  std::set<std::string> lines;
  for (const std::string& name : names) lines.insert(folder + " " + name);
  return lines;
}

std::set<std::string> SplitLines(const std::string& text) {
  std::set<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.insert(text.substr(start, end - start));
  return lines;
}

TEST(LibraryCopies, ACopyOfAnotherBuildRunsOnItsOwnLibrariesAndOneBuildsCopiesShareThem) {
  const qor::test::ScratchFolder scratch("library_copies");
  const std::string otherTag(std::string(QOR_LIBRARY_TAG).size(), 'x');
  ASSERT_NE(otherTag, QOR_LIBRARY_TAG);
  CopyLibraries(scratch.Path() / "A", QOR_LIBRARY_TAG);
  CopyLibraries(scratch.Path() / "B", otherTag);
  CopyLibraries(scratch.Path() / "C", QOR_LIBRARY_TAG);

  // One copy alone: the calculation library and the libraries it needs, all from its folder.
  std::set<std::string> names;
  for (const std::string& line : SplitLines(LoadedFrom({scratch.Path() / "A"}))) {
    ASSERT_TRUE(line.starts_with("A ")) << line;
    names.insert(line.substr(2));
  }
  const std::string tagged = std::string(".so.") + QOR_LIBRARY_TAG;
  for (const std::string name : {"libqordll.so.1", "libqor_ado", "libqor_process", "libqor_ui", "libqor_shading_workers",
                                 "libqor_shading_exchange", "libUmbrex", "libSlatrix", "libFoldrix", "libint_lou"}) {
    const std::string file = name.ends_with(".1") ? name : name + tagged;
    EXPECT_TRUE(names.count(file)) << file << " is not among the libraries mapped from the folder";
  }

  // Another build's copy beside it: each from its own folder, the same libraries.
  std::set<std::string> otherNames;
  for (const std::string& name : names) {
    std::string other = name;
    if (const std::size_t at = other.find(QOR_LIBRARY_TAG); at != std::string::npos) other.replace(at, otherTag.size(), otherTag);
    otherNames.insert(other);
  }
  std::set<std::string> expected = Lines("A", names);
  expected.merge(Lines("B", otherNames));
  EXPECT_EQ(SplitLines(LoadedFrom({scratch.Path() / "A", scratch.Path() / "B"})), expected);

  // A second copy of the same build: its calculation library from its folder, everything else the
  // first copy's, one copy of each.
  expected = Lines("A", names);
  expected.insert("C libqordll.so.1");
  EXPECT_EQ(SplitLines(LoadedFrom({scratch.Path() / "A", scratch.Path() / "C"})), expected);
}

}  // namespace
