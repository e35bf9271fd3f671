/*
 * Runs the command in-process with string streams in place of the standard ones, then checks the
 * exit status, the messages and the registry files themselves. Each test has a ScopedTestRegistry
 * of its own, whose folder also holds the extra registries and whose file is the one expected when
 * no -r is given. The libraries come from build definitions: one that registers a class and one
 * without the registration entry point.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "automation/component_registry.h"
#include "automation/scoped_test_registry.h"
#include "registration_command.h"

namespace qor::tools {
namespace {

namespace fs = std::filesystem;

const std::string kComponent = TEST_COMPONENT_LIBRARY;
const std::string kPlainLibrary = PLAIN_LIBRARY;
// The class id looked up to tell whether the test component is registered.
constexpr char kCounterClassId[] = "{6D0E3E0A-2B7C-4F11-9A54-3C1D8E5B7A21}";

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// Arguments are passed without a program name, as RunRegistrationCommand expects them.
CommandRun RunCommand(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int status = RunRegistrationCommand(arguments, out, err);
  return {status, out.str(), err.str()};
}

TEST(Qorregsvr, RegistersAndUnregistersInTheNamedRegistry) {
  automation::ScopedTestRegistry scope;
  const fs::path other = scope.Folder() / "other.reg";
  // Made before the file exists and asked again after each command, so Find has to reflect the
  // file's contents at that moment.
  const automation::ComponentRegistry registry(other);

  const CommandRun registered = RunCommand({"-r", other.string(), kComponent});
  EXPECT_EQ(registered.status, 0) << registered.err;
  EXPECT_EQ(registered.out, "qorregsvr: registered " + kComponent + " in " + other.string() + "\n");
  EXPECT_TRUE(registry.Find(kCounterClassId));
  // The default registry must not appear when -r names another file.
  EXPECT_FALSE(fs::exists(scope.File()));

  const CommandRun unregistered = RunCommand({"-u", "-r", other.string(), kComponent});
  EXPECT_EQ(unregistered.status, 0) << unregistered.err;
  EXPECT_EQ(unregistered.out, "qorregsvr: unregistered " + kComponent + " from " + other.string() + "\n");
  EXPECT_FALSE(registry.Find(kCounterClassId));
}

// The registry is written as the output files are: it keeps its permissions, a link to it stays a
// link and the file it names takes the lines, and nothing is left beside either.
TEST(Qorregsvr, TheRegistryKeepsItsPermissionsAndItsLink) {
  automation::ScopedTestRegistry scope;
  const fs::path closed = scope.Folder() / "closed.reg";
  std::ofstream(closed) << "# the registry before\n";
  // Owner read and write only, a mode that a newly created file would not get under a common umask
  // such as 022, so a replaced file would show.
  fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directory(scope.Folder() / "elsewhere");
  const fs::path target = scope.Folder() / "elsewhere" / "target.reg";
  std::ofstream(target) << "# the registry before\n";
  const fs::path link = scope.Folder() / "linked.reg";
  fs::create_symlink(target, link);

  // Registering comes first, so that the second round has an entry to remove.
  for (const bool unregister : {false, true}) {
    SCOPED_TRACE(unregister ? "unregistered" : "registered");
    for (const fs::path& registry : {closed, link}) {
      std::vector<std::string> arguments = {"-r", registry.string(), kComponent};
      // Gives "-u -r REGISTRY LIBRARY".
      if (unregister) arguments.insert(arguments.begin(), "-u");
      const CommandRun run = RunCommand(arguments);
      EXPECT_EQ(run.status, 0) << run.err;
      // The entry must be there after the first round and gone after the second, whether the file
      // is reached directly or through the link.
      EXPECT_EQ(automation::ComponentRegistry(registry).Find(kCounterClassId).has_value(), !unregister) << registry;
    }
    EXPECT_EQ(fs::status(closed).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), target);
    // The target is read by its own path, which proves that the change went through the link and
    // not into a file put in its place.
    EXPECT_EQ(automation::ComponentRegistry(target).Find(kCounterClassId).has_value(), !unregister);
  }
  std::set<std::string> names;
  // The iterator does not follow directory links, and names are made relative because the scratch
  // folder's own name varies.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scope.Folder()))
    names.insert(entry.path().lexically_relative(scope.Folder()).string());
  // The lock file stands beside the link's target, not beside the link, and stays after the
  // command. Any leftover temporary file would make the sets differ.
  EXPECT_EQ(names, (std::set<std::string>{"closed.reg", "closed.reg.lock", "elsewhere", "elsewhere/target.reg",
                                          "elsewhere/target.reg.lock", "linked.reg"}));
}

TEST(Qorregsvr, WithoutAFileNameUsesTheRegistryOfTheEnvironment) {
  automation::ScopedTestRegistry scope;
  // With no -r the command falls back to the default registry, which has to be the scope's file.
  EXPECT_EQ(RunCommand({kComponent}).status, 0);
  EXPECT_TRUE(automation::ComponentRegistry(scope.File()).Find(kCounterClassId));
}

TEST(Qorregsvr, AFailedLibraryIsReportedAndTheOthersAreStillDone) {
  automation::ScopedTestRegistry scope;
  // The failing library comes first, so finding the second one registered shows that the loop went
  // on.
  const CommandRun run = RunCommand({kPlainLibrary, kComponent});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "qorregsvr: the library " + kPlainLibrary + " has no entry point QorRegisterServer\n");
  EXPECT_TRUE(automation::ComponentRegistry(scope.File()).Find(kCounterClassId));
}

TEST(Qorregsvr, WrongCommandLinesChangeNothing) {
  automation::ScopedTestRegistry scope;
  // In turn: no arguments, an option without a library, an unknown option, and -r without a file
  // name.
  const std::vector<std::string> wrong[] = {{}, {"-u"}, {"-x", kComponent}, {kComponent, "-r"}};
  for (const std::vector<std::string>& arguments : wrong) {
    const CommandRun run = RunCommand(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: qorregsvr [-u] [-r REGISTRY] LIBRARY..."), std::string::npos);
  }
  // The last case names a valid library before its mistake, so this also shows that nothing is
  // registered until the whole line has been parsed.
  EXPECT_FALSE(fs::exists(scope.File()));
}

}  // namespace
}  // namespace qor::tools
