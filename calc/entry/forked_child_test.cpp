// A program that forks after a call that the ray tracer computed: the child's own calls run, the ray
// tracer's on threads of the child's own, and its exit ends it at once with its status, at one, two
// and the default number of threads, whether it calls or not; the parent's later calls are computed
// as before. A program whose own thread ends by pthread_exit after such a call ends too.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/testing/spectra_folder.h"
#include "entry/qordll.h"
#include "files/testing/child_process.h"
#include "geometry/worker_pool.h"
#include "process/process_environment.h"
#include "test_database.h"
#include "test_scratch_folder.h"
#include "ui/message_box.h"

extern char** environ;

namespace qor::calc {
namespace {

namespace fs = std::filesystem;

// The ray tracer's threads use no database of the program's: a call does not wait for them.
static_assert(std::string_view(qor::shading::kShadingThreadName).starts_with(qor::process::kHelperThreadPrefix));

// The threads of the ray tracer in this process, by their name.
int TracingThreads() {
  int count = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    count += name == qor::shading::kShadingThreadName;
  }
  return count;
}

// The demo panes and shadings, the slat model by the ray tracer.
void PlaceRayTracingDatabase(const fs::path& folder) {
  CopyStandardSpectra(QOR_SPECTRA_DIR, folder);
  fs::remove(folder / "QOR.mdb");
  qor::dbbuild::BuildDatabase(
      folder / "QOR.mdb",
      {qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()),
       {"settings", "INSERT INTO Settings (OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, "
                    "CalculationMethod, NumberOfRays) VALUES (0, -1, 0, 0, -1, 0, 2, 100000);"},
       qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / "panes.sql"),
       qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / "shadings.sql")});
}

TEST(ForkedChild, AChildForkedAfterARayTracedCallCallsAndEndsAsAnyProgram) {
  PlaceRayTracingDatabase(qor::process::ExecutableFolder());
  qor::ui::ScopedRecordingPresenter boxes;
  struct Child {
    const char* name;
    std::function<bool()> calls;  // true when its calls were computed
    bool rayTraces;
  };
  const Child children[] = {
      {"calls nothing", [] { return true; }, false},
      {"calls a pane", [] { return CalcRCPane(3) == 1.0; }, false},
      {"calls the ray tracer", [] { return CalcRCShading(1) == 1.0 && CalcRCShading(2) == 1.0; }, true},
  };
  for (const int threads : {1, 2, 0}) {  // 0: the default number
    std::optional<qor::shading::ScopedShadingThreads> fixed;
    if (threads > 0) fixed.emplace(threads);
    const int workers = qor::shading::ShadingThreads() - 1;  // the caller is the first of them
    SCOPED_TRACE(std::to_string(workers + 1) + " threads");
    ASSERT_EQ(CalcRCShading(1), 1.0);
    for (const Child& child : children) {
      SCOPED_TRACE(child.name);
      const std::string end = qor::files::testing::EndOfForkedChild([&] {
        boxes->Clear();
        if (!child.calls()) return 1;
        if (!boxes->Boxes().empty()) return 2;
        // None of its parent's threads; its own, as many as a call of this count takes.
        return TracingThreads() == (child.rayTraces ? workers : 0) ? 0 : 3;
      });
      EXPECT_EQ(end, "exit 0");
    }
    EXPECT_EQ(CalcRCShading(2), 1.0);
    EXPECT_GE(TracingThreads(), workers);
  }
  EXPECT_TRUE(boxes->Boxes().empty()) << boxes->Boxes().front().text;
}

// A program whose one thread ends by pthread_exit after a ray-traced call, at two threads of the ray
// tracer and at the default number, ends with status 0 once the ray tracer's idle threads have
// ended, as POSIX has it.
TEST(ThreadExit, AProgramWhoseThreadEndsAfterARayTracedCallEnds) {
  const qor::test::ScratchFolder scratch("qor-thread-exit");
  PlaceRayTracingDatabase(scratch.Path());
  const fs::path program = scratch / "calling_program";
  fs::copy_file(CALLING_PROGRAM, program);
  for (const char* threads : {"2", ""}) {  // "": the default number
    SCOPED_TRACE(*threads != '\0' ? std::string(threads) + " threads" : "the default number of threads");
    // The library beside the test programs, its boxes on standard error.
    std::vector<std::string> environment{"LD_LIBRARY_PATH=" QOR_BIN_DIR, "QOR_MESSAGES=console"};
    if (*threads != '\0') environment.push_back(std::string("QOR_SHADING_THREADS=") + threads);
    for (char** variable = environ; *variable != nullptr; ++variable)
      if (!std::string_view(*variable).starts_with("LD_LIBRARY_PATH=") && !std::string_view(*variable).starts_with("QOR_"))
        environment.emplace_back(*variable);
    const std::string end = qor::files::testing::EndOfForkedChild(
        [&] {
          std::vector<char*> argv{const_cast<char*>("calling_program"), const_cast<char*>("end-by-thread-exit"),
                                  const_cast<char*>("1"), nullptr};
          std::vector<char*> envp;
          for (std::string& variable : environment) envp.push_back(variable.data());
          envp.push_back(nullptr);
          execve(program.c_str(), argv.data(), envp.data());
          return 127;
        },
        std::chrono::duration_cast<std::chrono::seconds>(qor::shading::kShadingIdleTime) + std::chrono::seconds(30));
    EXPECT_EQ(end, "exit 0");
  }
}

}  // namespace
}  // namespace qor::calc
