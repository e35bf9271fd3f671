// Requests of the ray tracer in one folder take turns: programs and threads ray-tracing there at the
// same time each get the results they get alone, and a folder whose lock cannot be taken is named.

#include "optics/shading_ray_tracer.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "geometry/exchange_lock.h"
#include "geometry/shading_clock.h"
#include "geometry/shading_failure.h"
#include "optics/testing/ray_tracing_requests.h"
#include "test_scratch_folder.h"

extern char** environ;

namespace qor::calc {
namespace {

namespace fs = std::filesystem;
using optics_test::TraceDemoVenetianBlind;
using qor::test::ScratchFolder;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The demo blind's results in a folder of their own, every request succeeding.
std::vector<std::string> SerialResults() {
  const ScratchFolder alone("qor-ray-tracing-alone", ScratchFolder::Current::Enter);
  const qor::shading::ScopedFixedClock clock(optics_test::kFixedClock);
  std::vector<std::string> lines = TraceDemoVenetianBlind();
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("failed", 0), std::string::npos) << line;
  return lines;
}

TEST(ShadingRayTracerTest, ProgramsRayTracingInOneFolderGetTheirSerialResults) {
  constexpr int kPrograms = 2;
  const ScratchFolder shared("qor-ray-tracing-shared");
  const ScratchFolder outputs("qor-ray-tracing-outputs");
  std::vector<pid_t> programs;
  for (int i = 0; i < kPrograms; ++i) {
    const std::string output = (outputs / (std::to_string(i) + ".txt")).string();
    const std::string folder = shared.Path().string();
    std::vector<char*> argv{const_cast<char*>(RAY_TRACING_PROGRAM), const_cast<char*>(folder.c_str()),
                            const_cast<char*>(output.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, RAY_TRACING_PROGRAM, nullptr, nullptr, argv.data(), environ), 0);
    programs.push_back(pid);
  }
  for (const pid_t pid : programs) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const std::vector<std::string> serial = SerialResults();
  for (int i = 0; i < kPrograms; ++i)
    EXPECT_EQ(Lines(outputs.Read(std::to_string(i) + ".txt")), serial) << "program " << i;
  // Neither an exchange file nor the lock file is left.
  EXPECT_TRUE(fs::is_empty(shared.Path()));
}

// Within one program the dispatcher takes the lock again inside the library's hold without waiting
// for itself, and threads wait for each other.
TEST(ShadingRayTracerTest, ThreadsRayTracingInOneFolderGetTheirSerialResults) {
  const std::vector<std::string> serial = SerialResults();
  const ScratchFolder shared("qor-ray-tracing-shared", ScratchFolder::Current::Enter);
  const qor::shading::ScopedFixedClock clock(optics_test::kFixedClock);
  std::vector<std::string> results[2];
  std::thread other([&results] { results[1] = TraceDemoVenetianBlind(); });
  results[0] = TraceDemoVenetianBlind();
  other.join();
  EXPECT_EQ(results[0], serial);
  EXPECT_EQ(results[1], serial);
  EXPECT_TRUE(fs::is_empty(shared.Path()));
}

// The current folder was removed: no lock file can be made there, and the request says so at once.
TEST(ShadingRayTracerTest, AFolderWhoseLockCannotBeTakenIsNamedAndNothingRuns) {
  const ScratchFolder folder("qor-ray-tracing-gone", ScratchFolder::Current::Enter);
  fs::create_directory(folder / "gone");
  fs::current_path(folder / "gone");
  fs::remove(folder / "gone");
  SlatGeometry geometry;
  geometry.length = 25;
  geometry.distance = 20;
  geometry.slatAngle = 45;
  const RayTracedProperties traced = RunShadingDevices(SlatModelMode::Venetian, geometry, 0, {}, 100000);
  EXPECT_FALSE(traced.result);
  EXPECT_EQ(traced.status, static_cast<int>(qor::shading::ShadingStatus::CannotWrite));
  EXPECT_EQ(traced.reason.rfind("cannot create the lock file ShadingDevices.lock in ", 0), 0u) << traced.reason;
  EXPECT_TRUE(traced.reason.ends_with(": No such file or directory")) << traced.reason;
}

}  // namespace
}  // namespace qor::calc
