/*
 * Tests the component registry against real files placed by ScopedTestRegistry. Where the format
 * matters, the whole file text is compared, which pins line order, tabs and line ends besides the
 * fields. The cases go from lookup and path storage through rewriting and refused input to
 * parallel writers and the choice of the default file.
 */
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "automation/component_registry.h"
#include "automation/scoped_test_registry.h"
#include "process/process_environment.h"
#include "test_scratch_folder.h"

namespace qor::automation {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

const RegistryEntry kFirst{"{11111111-AAAA-4AAA-8AAA-111111111111}", "Lib.First", "/opt/libFirst.so"};
const RegistryEntry kSecond{"{22222222-BBBB-4BBB-8BBB-222222222222}", "Lib.Second", "/opt/libSecond.so"};

TEST(ComponentRegistry, MissingFileKnowsNoClassAndUnregisterLeavesItMissing) {
  ScopedTestRegistry scope;
  const ComponentRegistry registry(scope.File());
  EXPECT_FALSE(registry.Find(kFirst.classId));
  // No line matches, so the edit reports no change and no file is written.
  registry.Unregister({kFirst.classId});
  EXPECT_FALSE(fs::exists(scope.File()));
}

TEST(ComponentRegistry, RegisteredClassesAreFoundWithoutRegardToCase) {
  ScopedTestRegistry scope;
  const ComponentRegistry registry(scope.File());
  registry.Register({kFirst, kSecond});
  EXPECT_EQ(qor::test::ReadFile(scope.File()),
            "# class identifier\tname\tlibrary\n"
            "{11111111-AAAA-4AAA-8AAA-111111111111}\tLib.First\t/opt/libFirst.so\n"
            "{22222222-BBBB-4BBB-8BBB-222222222222}\tLib.Second\t/opt/libSecond.so\n");
  // Asks in lower case; the entry comes back with the letters as they were registered.
  const std::optional<RegistryEntry> found = registry.Find("{22222222-bbbb-4bbb-8bbb-222222222222}");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->classId, kSecond.classId);
  EXPECT_EQ(found->name, "Lib.Second");
  EXPECT_EQ(found->library, "/opt/libSecond.so");
}

// Libraries in the registry's folder are written relative to it and read back from wherever the
// folder is now; others keep their absolute path.
TEST(ComponentRegistry, LibrariesBesideTheRegistryAreFoundWhereTheFolderIsNow) {
  ScopedTestRegistry scope;
  const fs::path folder = scope.Folder() / "programs";
  fs::create_directory(folder);
  const RegistryEntry beside{kFirst.classId, kFirst.name, (folder / "libFirst.so").string()};
  // The detour through .. is normalised away before the path is stored. The components folder is
  // not created, as registering does not look for the library.
  const RegistryEntry below{kSecond.classId, kSecond.name, (folder / "components" / ".." / "components" / "libSecond.so").string()};
  const RegistryEntry elsewhere{"{33333333-CCCC-4CCC-8CCC-333333333333}", "Other.Class", "/opt/programs/libOther.so"};
  ComponentRegistry(folder / "qorcomponents.reg").Register({beside, below, elsewhere});
  EXPECT_EQ(qor::test::ReadFile(folder / "qorcomponents.reg"),
            "# class identifier\tname\tlibrary\n"
            "{11111111-AAAA-4AAA-8AAA-111111111111}\tLib.First\tlibFirst.so\n"
            "{22222222-BBBB-4BBB-8BBB-222222222222}\tLib.Second\tcomponents/libSecond.so\n"
            "{33333333-CCCC-4CCC-8CCC-333333333333}\tOther.Class\t/opt/programs/libOther.so\n");
  const fs::path moved = scope.Folder() / "moved";
  // Moves the registry along with its folder, so a stored relative path must resolve against the
  // new place.
  fs::rename(folder, moved);
  const ComponentRegistry registry(moved / "qorcomponents.reg");
  EXPECT_EQ(registry.Find(kFirst.classId)->library, (moved / "libFirst.so").string());
  EXPECT_EQ(registry.Find(kSecond.classId)->library, (moved / "components" / "libSecond.so").string());
  EXPECT_EQ(registry.Find(elsewhere.classId)->library, "/opt/programs/libOther.so");
}

TEST(ComponentRegistry, RewritingKeepsForeignLinesAndReplacesAClassLine) {
  ScopedTestRegistry scope;
  const ComponentRegistry registry(scope.File());
  // The line for Lib.First differs from kFirst in letter case, library path and line end, and
  // still has to be taken for the same class.
  WriteFile(scope.File(),
            "# kept comment\n"
            "not an entry\n"
            "{11111111-aaaa-4aaa-8aaa-111111111111}\tLib.First\t/old/libFirst.so\r\n"
            "{33333333-CCCC-4CCC-8CCC-333333333333}\tOther.Class\t/opt/libOther.so\n");
  // The old line goes and the new one is appended, so the foreign entry now stands before it. No
  // header is added, because the file had lines.
  registry.Register({kFirst});
  EXPECT_EQ(qor::test::ReadFile(scope.File()),
            "# kept comment\n"
            "not an entry\n"
            "{33333333-CCCC-4CCC-8CCC-333333333333}\tOther.Class\t/opt/libOther.so\n"
            "{11111111-AAAA-4AAA-8AAA-111111111111}\tLib.First\t/opt/libFirst.so\n");
  registry.Unregister({kFirst.classId});
  EXPECT_EQ(qor::test::ReadFile(scope.File()),
            "# kept comment\n"
            "not an entry\n"
            "{33333333-CCCC-4CCC-8CCC-333333333333}\tOther.Class\t/opt/libOther.so\n");
  EXPECT_FALSE(registry.Find(kFirst.classId));
  EXPECT_TRUE(registry.Find("{33333333-CCCC-4CCC-8CCC-333333333333}"));
}

TEST(ComponentRegistry, RefusesEntriesThatCannotBeStoredAndKeepsTheFile) {
  ScopedTestRegistry scope;
  const ComponentRegistry registry(scope.File());
  registry.Register({kFirst});
  const std::string before = qor::test::ReadFile(scope.File());
  // One defect per entry: an empty identifier, name or library, then a tab and a line break inside
  // a field.
  const RegistryEntry bad[] = {
      {"", "Lib.X", "/opt/x.so"},     {"{X}", "", "/opt/x.so"},
      {"{X}", "Lib.X", ""},           {"{X}", "Lib.X", "/opt/with\ttab.so"},
      {"{X}", "Lib\nX", "/opt/x.so"},
  };
  for (const RegistryEntry& entry : bad) {
    // The valid kSecond comes first, to show that it is not written before the bad entry is found.
    EXPECT_THROW(registry.Register({kSecond, entry}), std::invalid_argument) << entry.library;
  }
  EXPECT_EQ(qor::test::ReadFile(scope.File()), before);
}

TEST(ComponentRegistry, AnUnreadableRegistryIsAnError) {
  ScopedTestRegistry scope;
  // A folder in the registry's place exists but is not a regular file, so lookup and change both
  // fail in ReadLines.
  fs::create_directories(scope.File());
  const ComponentRegistry registry(scope.File());
  EXPECT_THROW(registry.Find(kFirst.classId), std::runtime_error);
  EXPECT_THROW(registry.Register({kFirst}), std::runtime_error);
}

TEST(ComponentRegistry, ConcurrentRegistrationsLoseNoLine) {
  ScopedTestRegistry scope;
  const ComponentRegistry registry(scope.File());
  // Six writers with ten rounds give 60 distinct identifiers, from {0-0} to {5-9}, and as many
  // rewrites of one file.
  constexpr int kWriters = 6;
  constexpr int kRounds = 10;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int round = 0; round < kRounds; ++round) {
        const std::string id = "{" + std::to_string(w) + "-" + std::to_string(round) + "}";
        // Each call opens the lock file anew, so flock keeps threads of one process apart as well
        // as processes.
        registry.Register({{id, "Lib.C", "/opt/lib.so"}});
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  for (int w = 0; w < kWriters; ++w) {
    for (int round = 0; round < kRounds; ++round) {
      EXPECT_TRUE(registry.Find("{" + std::to_string(w) + "-" + std::to_string(round) + "}"));
    }
  }
}

TEST(ComponentRegistry, DefaultFileIsNamedByTheEnvironmentElseBesideTheProgram) {
  {
    // The braces end the scoped registry before the environment is read and changed below.
    ScopedTestRegistry scope;
    EXPECT_EQ(DefaultRegistryFile(), scope.File());
  }
  const char* outer = std::getenv(kRegistryVariable);
  // Copied, because the pointer from getenv may not outlive a change of the environment.
  const std::optional<std::string> saved = outer ? std::optional<std::string>(outer) : std::nullopt;
  unsetenv(kRegistryVariable);
  EXPECT_EQ(DefaultRegistryFile(), fs::path(process::ExecutableFolder()) / "qorcomponents.reg");
  // Put back only if it was set before; otherwise unset is already the former state.
  if (saved) setenv(kRegistryVariable, saved->c_str(), 1);
}

}  // namespace
}  // namespace qor::automation
