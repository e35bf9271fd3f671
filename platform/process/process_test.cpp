/*
 * Checks the process helpers against the real system: real child processes, symbolic links,
 * directories and environment variables. Guards set a variable, the program link or the launcher
 * for one scope and put the old state back, so the tests can share one process. Small shell
 * scripts stand in for the viewer and the document opener and write down the arguments they
 * receive, which the tests then read back. Because children are not waited for, results come
 * through promises or by polling for a file, with a time limit. Tables of cases cover the choices
 * that depend on several variables at once.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <pthread.h>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "process/launcher.h"
#include "process/process_environment.h"
#include "process/shell_words.h"
#include "test_scratch_folder.h"

namespace qor::process {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class ScopedEnv {
public:
  // A null value unsets the variable, which differs from setting it to an empty string. The old
  // value is copied before the change, because the pointer from getenv may not survive a later
  // setenv.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
  }

private:
  // Kept as a pointer, so the name must outlive the guard; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set, so the destructor removes it instead of leaving an empty
  // value.
  std::optional<std::string> old_;
};

TEST(ProcessEnvironment, ExecutableFolderHoldsTheRunningProgram) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // Relies on the test executable being named process_test.
  EXPECT_TRUE(fs::exists(folder + "process_test"));
  EXPECT_EQ(*ExecutablePath(), folder + "process_test");
}

// The program's path is taken whole at any length the system gives (a link holds up to 4095
// bytes); where it gives none, the folder is not found, and why is said.
TEST(ProcessEnvironment, TheProgramFolderIsFoundWholeOrSaysWhyNot) {
  const qor::test::ScratchFolder scratch("qor_process_test_links");
  // Each round adds 201 bytes, so 20 rounds give 4020, and "/program" makes 4028: below the 4095 a
  // link can hold, but far beyond the reader's first buffer of 256, which has to double four times
  // to 4096. Each folder name stays at 200 bytes, within the usual limit of 255.
  std::string deep;
  while (deep.size() < 4000) deep += "/" + std::string(200, 'd');
  // Neither target exists, which does not matter: the link's text is read and never followed.
  fs::create_symlink(deep + "/program", scratch / "deep");
  fs::create_symlink("program", scratch / "bare");
  struct Case {
    const char* link;
    std::string folder;
    std::string whyNot;
  };
  // The messages quote the link's full path, so the expected texts are built from the scratch
  // folder's.
  const std::string at = scratch.Path().string() + "/";
  const Case cases[] = {
      {"deep", deep + "/", ""},
      {"missing", "",
       "The folder of this program cannot be found: the system does not give the path of its file (" + at +
           "missing: No such file or directory)."},
      {"bare", "",
       "The folder of this program cannot be found: the system does not give the path of its file (" + at +
           "bare: no folder in \"program\")."},
  };
  for (const Case& c : cases) {
    // Replaces /proc/self/exe for this round only; the guard puts the former link back before the
    // next case.
    const ScopedExecutableLink link(at + c.link);
    const ProgramFolder found = FindProgramFolder();
    EXPECT_EQ(found.path, c.folder) << c.link;
    EXPECT_EQ(found.whyNot, c.whyNot) << c.link;
    EXPECT_EQ(ExecutableFolder(), c.folder.empty() ? "./" : c.folder) << c.link;
  }
  // With the guards gone the real program is found again.
  EXPECT_EQ(FindProgramFolder().path, ExecutableFolder());
  EXPECT_TRUE(fs::exists(FindProgramFolder().path + "process_test"));
}

// A thread of the program counts; a helper thread, named so, does not.
TEST(ProcessEnvironment, OnlyThreadOfTheProgramLeavesHelperThreadsAside) {
  // Recorded rather than expected to be true, since the answer depends on what else runs in the
  // test program and on /proc being readable.
  const bool alone = OnlyThreadOfTheProgram();
  std::promise<void> ended;
  // The thread blocks until the promise is fulfilled, so it is sure to be alive during both checks
  // below.
  std::thread other([waiting = ended.get_future()] { waiting.wait(); });
  // On Linux a new thread takes over its creator's name, which has no helper prefix here, so it
  // counts.
  EXPECT_FALSE(OnlyThreadOfTheProgram());
  ASSERT_EQ(pthread_setname_np(other.native_handle(), (std::string(kHelperThreadPrefix) + "test").c_str()), 0);
  // After the renaming to "qor-test" the answer is back to what it was before the thread existed.
  EXPECT_EQ(OnlyThreadOfTheProgram(), alone);
  // Must come before join, which would otherwise wait forever.
  ended.set_value();
  other.join();
}

TEST(ProcessEnvironment, CurrentDirectoryCanBeSetAndFailsForAMissingFolder) {
  const fs::path before = fs::current_path();
  const qor::test::ScratchFolder scratch("qor_process_test_cwd");
  const fs::path& folder = scratch.Path();
  EXPECT_TRUE(SetCurrentDirectory(folder.string()));
  // The system reports the directory with links resolved, so the expected path is made canonical
  // too.
  EXPECT_EQ(fs::path(CurrentDirectory()), fs::canonical(folder));
  std::error_code error;
  EXPECT_FALSE(SetCurrentDirectory((folder / "missing").string(), &error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // A failed change leaves the current directory where it was.
  EXPECT_EQ(fs::path(CurrentDirectory()), fs::canonical(folder));
  // Other tests build their expected paths from the current directory, so it is put back.
  fs::current_path(before);
}

TEST(ProcessEnvironment, DecimalSeparatorFollowsTheUsersLocale) {
  // Keeps the outcome to LC_ALL alone, which takes precedence in any case.
  ScopedEnv numeric("LC_NUMERIC", nullptr);
  {
    ScopedEnv all("LC_ALL", "C");
    EXPECT_EQ(UserDecimalSeparator(), '.');
  }
  // The separator is cached by the values of the locale variables; going from "C" to the German
  // name changes that key, so the second lookup must not return the old '.'.
  ScopedEnv all("LC_ALL", "de_DE.UTF-8");
  const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
  // Without the locale the function falls back to '.', so the expectation below would fail for
  // reasons outside the code.
  if (german == static_cast<locale_t>(nullptr)) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  freelocale(german);
  EXPECT_EQ(UserDecimalSeparator(), ',');
}

TEST(ProcessEnvironment, DisplayIsOffForTheOffscreenPlatform) {
  // No such display need exist, as only the variable is looked at.
  ScopedEnv display("DISPLAY", ":99");
  {
    // The platform outranks the named display.
    ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    EXPECT_FALSE(HasDisplay());
  }
  ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
  EXPECT_TRUE(HasDisplay());
}

TEST(ProcessEnvironment, OffscreenIsChosenOnlyWithoutDisplayAndWithoutAPlatform) {
  // Null in a text field means that the variable is unset, before the call or after it.
  struct Case {
    const char* display;
    const char* wayland;
    const char* platform;
    bool chosen;
    const char* platformAfter;
  };
  // Empty values count as unset. A named display or any chosen platform, even "minimal", keeps the
  // function from changing anything.
  const Case cases[] = {{nullptr, nullptr, nullptr, true, "offscreen"},
                        {"", "", "", true, "offscreen"},
                        {":0", nullptr, nullptr, false, nullptr},
                        {nullptr, "wayland-0", nullptr, false, nullptr},
                        {nullptr, nullptr, "xcb", false, "xcb"},
                        {nullptr, nullptr, "minimal", false, "minimal"}};
  for (const Case& c : cases) {
    ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", c.wayland);
    ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
    // Null pointers may be streamed here: googletest prints them as "(null)".
    EXPECT_EQ(ChooseOffscreenWithoutDisplay(), c.chosen) << c.display << "|" << c.wayland << "|" << c.platform;
    // Read while the guard still lives; its end undoes the "offscreen" that the call put into the
    // environment.
    const char* after = std::getenv("QT_QPA_PLATFORM");
    // Compared as strings, with "unset" in place of null, so that text is compared and not
    // pointers.
    EXPECT_EQ(after ? std::string(after) : "unset", c.platformAfter ? c.platformAfter : "unset");
  }
}

TEST(ProcessEnvironment, WindowsCanBeShownOnANamedDisplayOrOnAPlatformChosenByName) {
  struct Case {
    const char* display;
    const char* wayland;
    const char* platform;
    bool canShow;
  };
  // Unlike HasDisplay, this counts "offscreen" and "minimal" as able to show windows. "xcb" needs
  // DISPLAY and "wayland" needs WAYLAND_DISPLAY, so the other one's display does not help;
  // "xcb:no-grab" shows that the platform is matched by its beginning.
  const Case cases[] = {{nullptr, nullptr, nullptr, false},      {"", "", "", false},
                        {":0", nullptr, nullptr, true},          {nullptr, "wayland-0", nullptr, true},
                        {nullptr, "wayland-0", "xcb", false},    {":0", nullptr, "wayland", false},
                        {":0", nullptr, "xcb:no-grab", true},    {nullptr, nullptr, "offscreen", true},
                        {nullptr, nullptr, "minimal", true}};
  for (const Case& c : cases) {
    ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", c.wayland);
    ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
    EXPECT_EQ(CanShowWindows(), c.canShow) << c.display << "|" << c.wayland << "|" << c.platform;
  }
}

// Without XDG_RUNTIME_DIR the folder Qt would fall back to is made or taken, private to the user,
// and named in the variable; a variable that is set, or a name that is not the user's own folder,
// is left as it is.
TEST(ProcessEnvironment, TheRuntimeFolderIsNamedWhereNoneIsSet) {
  const qor::test::ScratchFolder scratch("qor_process_test_runtime");
  const std::string temporary = scratch.Path().string();
  // The trailing slash is deliberate: the function strips it before it appends "/runtime-" and the
  // user's name, and the parent path compared below would show a doubled one.
  ScopedEnv tmpdir("TMPDIR", (temporary + "/").c_str());
  struct Case {
    const char* name;
    const char* variable;                          // XDG_RUNTIME_DIR before the call
    std::function<void(const fs::path&)> prepare;  // given the folder Qt would fall back to
    bool named;
  };
  // Masked to the permission bits that the function sets, leaving out set-id and sticky bits.
  const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
  const Case cases[] = {
      {"unset", nullptr, [](const fs::path&) {}, true},
      {"empty", "", [](const fs::path&) {}, true},
      {"there, open to all", nullptr,
       [](const fs::path& folder) {
         fs::create_directory(folder);
         // Set separately because the umask limits the mode at creation; the folder has to start
         // at 0777 for the tightening to 0700 to be seen.
         fs::permissions(folder, fs::perms::all);
       },
       true},
      {"a file at the name", nullptr, [](const fs::path& folder) { std::ofstream(folder) << "x"; }, false},
      {"a link to a folder", nullptr,
       [&](const fs::path& folder) {
         // The link leads to a real folder of the user, yet it must be refused, since the check
         // looks at the link itself.
         fs::create_directory(temporary + "/elsewhere");
         fs::create_directory_symlink(temporary + "/elsewhere", folder);
       },
       false},
      {"set", "/run/user/4711", [](const fs::path&) {}, false},
  };
  // The fallback's name ends in the user's name: a first call shows it.
  std::string fallback;
  {
    ScopedEnv variable("XDG_RUNTIME_DIR", nullptr);
    const std::optional<std::string> made = ChooseRuntimeFolder();
    ASSERT_TRUE(made);
    fallback = *made;
  }
  // A TMPDIR with a trailing slash still yields a folder directly inside it.
  EXPECT_EQ(fs::path(fallback).parent_path(), fs::path(temporary));
  EXPECT_TRUE(fs::path(fallback).filename().string().starts_with("runtime-"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the first call or the previous case left, so that each case meets only what its
    // own prepare step makes.
    for (const auto& entry : fs::directory_iterator(temporary)) fs::remove_all(entry.path());
    ScopedEnv before("XDG_RUNTIME_DIR", c.variable);
    // Runs after the variable is set and before the call, on the very name that the function will
    // try.
    c.prepare(fallback);
    const std::optional<std::string> named = ChooseRuntimeFolder();
    const char* after = std::getenv("XDG_RUNTIME_DIR");
    if (c.named) {
      EXPECT_EQ(named, fallback);
      EXPECT_EQ(after ? std::string(after) : "unset", fallback);
      // symlink_status does not follow links, so this proves a real directory.
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(fallback)));
      EXPECT_EQ(mode(fallback), fs::perms::owner_all);
    } else {
      EXPECT_FALSE(named);
      // A refusal must leave the variable exactly as it was, unset or with its former value.
      EXPECT_EQ(after ? std::string(after) : "unset", c.variable ? c.variable : "unset");
    }
  }
}

TEST(Launcher, StartFailureIsDetected) {
  // A program that cannot be executed is reported by the call itself, not later through the
  // callback; an empty argument list is refused before anything is spawned.
  EXPECT_FALSE(Spawn({"/nonexistent/qor-program"}));
  EXPECT_FALSE(Spawn({}));
  EXPECT_TRUE(Spawn({"true"}));
  // A line that names neither the viewer nor the plot program is spawned word by word, so the
  // failed search shows here.
  EXPECT_FALSE(SystemLauncher().Start("no-such-program-qor arg"));
  EXPECT_FALSE(SystemLauncher().Start(""));
}

TEST(Launcher, TheEndOfASpawnedProgramReportsItsExitStatus) {
  // The last shell kills itself with a signal and so has no exit status, which is reported as -1.
  for (const auto& [argv, expected] : {std::pair{std::vector<std::string>{"true"}, 0},
                                       std::pair{std::vector<std::string>{"false"}, 1},
                                       std::pair{std::vector<std::string>{"sh", "-c", "exit 3"}, 3},
                                       std::pair{std::vector<std::string>{"sh", "-c", "kill -9 $$"}, -1}}) {
    // Fulfilled on the reaping thread. The callback may run before get_future is called below; the
    // promise keeps the value until then.
    std::promise<int> ended;
    ASSERT_TRUE(Spawn(argv, [&ended](int status) { ended.set_value(status); })) << argv.back();
    auto status = ended.get_future();
    // The limit keeps a lost callback from hanging the test in get.
    ASSERT_EQ(status.wait_for(std::chrono::seconds(30)), std::future_status::ready) << argv.back();
    EXPECT_EQ(status.get(), expected) << argv.back();
  }
}

// Documents open with the xdg-open of the search path; its failure is reported once it has ended.
TEST(Launcher, ADocumentIsOpenedWithXdgOpenWhichReportsWhenItFails) {
  const qor::test::ScratchFolder scratch("qor_process_test_opener");
  const fs::path opener = scratch.Path() / "xdg-open";
  const fs::path seen = scratch.Path() / "seen.txt";
  const char* oldPath = std::getenv("PATH");
  // The scratch folder comes first on the search path, so the script is found ahead of any
  // installed xdg-open.
  ScopedEnv path("PATH", (scratch.Path().string() + ":" + (oldPath ? oldPath : "")).c_str());
  for (const int exitStatus : {3, 0}) {
    // The temporary stream closes at the end of the statement, so the script is complete and no
    // longer open for writing when it is started.
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > " << seen.string() << "\nexit " << exitStatus << "\n";
    fs::permissions(opener, fs::perms::owner_all);
    // Shared with the callback, because std::function needs something copyable and the reaping
    // thread may hold the callback beyond this round.
    auto failed = std::make_shared<std::promise<void>>();
    ASSERT_TRUE(SystemLauncher().OpenDocument("/some where/help file.html", [failed] { failed->set_value(); }));
    // A failure ends the wait as soon as it is reported, within 30 seconds at most; for exit
    // status 0 the test can only wait a second and see that no report comes.
    const std::future_status reported = failed->get_future().wait_for(std::chrono::seconds(exitStatus ? 30 : 1));
    EXPECT_EQ(reported, exitStatus ? std::future_status::ready : std::future_status::timeout) << exitStatus;
    std::ifstream in(seen);
    std::string argument;
    std::getline(in, argument);
    // The blanks in the path arrive inside a single argument.
    EXPECT_EQ(argument, "/some where/help file.html");
  }
  // With the search path cut down to the scratch folder and the script removed, no opener can be
  // found, so the start itself fails and the callback must stay silent.
  ScopedEnv noOpener("PATH", scratch.Path().c_str());
  fs::remove(opener);
  EXPECT_FALSE(SystemLauncher().OpenDocument("help.html", [] { ADD_FAILURE() << "no opener was started"; }));
}

TEST(Launcher, NotepadStartsTheConfiguredViewerOnTheFile) {
  const qor::test::ScratchFolder scratch("qor_process_test_viewer");
  const fs::path& folder = scratch.Path();
  const fs::path script = folder / "viewer.sh";
  const fs::path seen = folder / "seen.txt";
  // The script writes to a side file and then renames it, so once seen.txt exists it is complete
  // and the polling below cannot read half a line.
  std::ofstream(script) << "#!/bin/sh\necho \"$1\" > " << seen.string() << ".part && mv "
                        << seen.string() << ".part " << seen.string() << "\n";
  fs::permissions(script, fs::perms::owner_all);
  ScopedEnv viewer("QOR_TEXT_VIEWER", script.c_str());
  ASSERT_TRUE(SystemLauncher().Start("notepad.exe report.tmp"));
  // Waits at most 200 times 25 ms, five seconds, since Start returns before the viewer has run.
  for (int i = 0; i < 200 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::ifstream in(seen);
  std::string argument;
  std::getline(in, argument);
  // The viewer gets the name as it stood in the command line; the full path is used only for
  // messages.
  EXPECT_EQ(argument, "report.tmp");
}

TEST(Launcher, NotepadWithoutViewerOrDisplayPrintsThePath) {
  ScopedEnv viewer("QOR_TEXT_VIEWER", nullptr);
  // Makes HasDisplay false even on a desktop, so no real viewer opens during the test.
  ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(SystemLauncher().Start("notepad.exe qortable.tmp"));
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, (fs::current_path() / "qortable.tmp").string() + "\n");
}

// A viewer in a folder whose name holds a blank, quoted in the setting, gets its option and the file.
TEST(Launcher, TheViewersPathAndOptionsAreQuotedAsForAShell) {
  const qor::test::ScratchFolder scratch("qor_process_test_quoted_viewer");
  // The name holds both a blank and an apostrophe, so splitting and quoting again are both put to
  // the test.
  const fs::path folder = scratch.Path() / "my viewer's folder";
  fs::create_directory(folder);
  const fs::path script = folder / "viewer.sh";
  const fs::path seen = scratch.Path() / "seen.txt";
  // A bar after each argument makes the word boundaries visible: three arguments give three bars.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > " << seen.string() << ".part && mv " << seen.string()
                        << ".part " << seen.string() << "\n";
  fs::permissions(script, fs::perms::owner_all);
  // Double quotes around the path let its apostrophe stand as an ordinary character.
  const std::string value = "\"" + script.string() + "\" --title 'two words'";
  ScopedEnv viewer("QOR_TEXT_VIEWER", value.c_str());
  ASSERT_TRUE(SystemLauncher().Start("notepad.exe report.tmp"));
  for (int i = 0; i < 200 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::ifstream in(seen);
  std::string arguments;
  std::getline(in, arguments);
  EXPECT_EQ(arguments, "--title|two words|report.tmp|");
  // The description quotes the words anew: the path moves into single quotes with its apostrophe
  // written as '\'', while the plain --title stays bare.
  EXPECT_EQ(SystemLauncher().Describe("notepad.exe report.tmp"),
            "'" + (scratch.Path() / "my viewer'\\''s folder" / "viewer.sh").string() + "' --title 'two words' " +
                QuoteShellWord((fs::current_path() / "report.tmp").string()) +
                "\nThe environment variable QOR_TEXT_VIEWER chooses the text viewer.");
}

TEST(Launcher, AViewerWhoseQuoteIsLeftOpenIsNotStarted) {
  ScopedEnv viewer("QOR_TEXT_VIEWER", "\"/opt/My Editor/edit -n");
  // Without a display an unset viewer would print the path and return true; the false below shows
  // that broken quoting is not taken for an unset viewer.
  ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  EXPECT_FALSE(SystemLauncher().Start("notepad.exe report.tmp"));
  // The value cannot be split into words, so it appears unchanged, followed by the file's path and
  // the reason.
  EXPECT_EQ(SystemLauncher().Describe("notepad.exe report.tmp"),
            "\"/opt/My Editor/edit -n " + QuoteShellWord((fs::current_path() / "report.tmp").string()) +
                "\nThe environment variable QOR_TEXT_VIEWER chooses the text viewer; its value leaves a quote open or "
                "ends in a backslash.");
}

// A failed start is reported with the program actually tried and the file's full path.
TEST(Launcher, DescribesTheProgramItTriesWithTheFullPath) {
  const std::string here = fs::current_path().string();
  {
    ScopedEnv viewer("QOR_TEXT_VIEWER", "/nonexistent/viewer --new-window");
    EXPECT_FALSE(SystemLauncher().Start("notepad.exe report.tmp"));
    EXPECT_EQ(SystemLauncher().Describe("notepad.exe report.tmp"),
              "/nonexistent/viewer --new-window " + here +
                  "/report.tmp\nThe environment variable QOR_TEXT_VIEWER chooses the text viewer.");
  }
  // Describe does not ask for a display, so xdg-open is named whether or not there is one.
  ScopedEnv viewer("QOR_TEXT_VIEWER", nullptr);
  EXPECT_EQ(SystemLauncher().Describe("notepad.exe qortable.tmp"),
            "xdg-open " + here + "/qortable.tmp\nThe environment variable QOR_TEXT_VIEWER chooses the text viewer.");
  // The trailing blank leaves a single word, which still matches the plot program.
  EXPECT_EQ(SystemLauncher().Describe("qorplot.exe "), ExecutableFolder() + "qorplot to show " + here + "/qorplot.tmp");
  EXPECT_EQ(SystemLauncher().Describe("no-such-program-qor arg"), "no-such-program-qor arg");
  // The installed launcher describes: a recording launcher starts nothing real, so it names the line.
  EXPECT_EQ(DescribeStart("qorplot.exe "), SystemLauncher().Describe("qorplot.exe "));
  ScopedRecordingLauncher recorder;
  EXPECT_EQ(DescribeStart("notepad.exe report.tmp"), "notepad.exe report.tmp");
}

TEST(Launcher, RecordingLauncherReceivesTheCommandLines) {
  ScopedRecordingLauncher recorder;
  EXPECT_TRUE(StartProgram("notepad.exe report.tmp"));
  // A plain int is enough, because the recorder calls back on the calling thread before it
  // returns.
  int failures = 0;
  EXPECT_TRUE(OpenDocument("/a/help.html", [&failures] { ++failures; }));
  recorder->SetOpenerFails(true);
  EXPECT_TRUE(OpenDocument("/a/help.html", [&failures] { ++failures; }));
  recorder->SetResult(false);
  EXPECT_FALSE(StartProgram("qorplot.exe "));
  // The opener is still set to fail, but a document that was not started must not report a failure
  // as well, so the count stays at 1.
  EXPECT_FALSE(OpenDocument("/a/help.html", [&failures] { ++failures; }));
  EXPECT_EQ(failures, 1);
  // Refused requests are recorded too, in the order of the calls.
  EXPECT_EQ(recorder->CommandLines(), (std::vector<std::string>{"notepad.exe report.tmp", "xdg-open /a/help.html",
                                                                "xdg-open /a/help.html", "qorplot.exe ",
                                                                "xdg-open /a/help.html"}));
}

}  // namespace
}  // namespace qor::process
