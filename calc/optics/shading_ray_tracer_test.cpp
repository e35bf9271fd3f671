// Requests of the ray tracer in one folder take turns: programs and threads ray-tracing there at the
// same time each get the results they get alone, and a folder whose lock cannot be taken is named.
// Requests run side by side in memory get what the exchange files give each of them.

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
#include "geometry/worker_pool.h"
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


// Under a fixed clock, requests run side by side in memory give each request, bit for bit, the
// result or failure that the exchange files and Umbrex give it alone, on any number of threads:
// flat and curved slats and a pleat, two slat materials at several angles each (so that requests of
// one material share their diffuse runs), and a ray density too small for the cell.
TEST(ShadingRayTracerTest, RequestsSideBySideGetWhatTheExchangeFilesGiveEachOfThem) {
  struct Device {
    const char* name;
    SlatModelMode mode;
    SlatGeometry geometry;
  };
  const Device devices[] = {
      {"flat slats", SlatModelMode::Venetian, {25, 20, 45, 0, 0}},
      {"curved slats", SlatModelMode::Venetian, {25, 20, -30, 2, 0}},
      {"pleat", SlatModelMode::Pleated, {25, 0, 0, 0, 70}},
  };
  qor::shading::FaceOpticsLine white;
  white.rhoDirectToDiffuse = white.rhoDiffuse = 0.7f;
  const qor::shading::FaceOpticsLine glossy{0.05f, 0.15f, 0.3f, 0.2f, 0.2f, 0.5f};
  const RayTracingInput materials[] = {{white, white}, {glossy, white}};

  const ScratchFolder folder("qor-ray-tracing-side-by-side", ScratchFolder::Current::Enter);
  const qor::shading::ScopedFixedClock clock(optics_test::kFixedClock);
  for (const Device& device : devices) {
    std::vector<RayTracingRequest> requests;
    for (const RayTracingInput& faces : materials)
      for (const int angle : {0, 30, -60, 90}) requests.push_back({device.mode, device.geometry, angle, faces, 100000});
    requests.push_back({device.mode, device.geometry, 10, materials[0], 1000});
    std::vector<RayTracedProperties> alone;
    for (const RayTracingRequest& r : requests)
      alone.push_back(RunShadingDevices(r.mode, r.geometry, r.incidenceAngle, r.faces, r.rayDensity));
    ASSERT_FALSE(alone.back().result) << device.name;
    CurrentShadingDispatcher().cleanFiles();  // the files the failed request left
    for (const int threads : {1, 2, 8}) {
      const qor::shading::ScopedShadingThreads threadCount(threads);
      const std::vector<RayTracedProperties> sideBySide = RunShadingRequests(requests);
      ASSERT_EQ(sideBySide.size(), requests.size());
      for (std::size_t i = 0; i < requests.size(); ++i) {
        const std::string what = std::string(device.name) + ", request " + std::to_string(i) + ", " +
                                 std::to_string(threads) + " threads";
        EXPECT_EQ(sideBySide[i].status, alone[i].status) << what;
        EXPECT_EQ(sideBySide[i].reason, alone[i].reason) << what;
        ASSERT_EQ(sideBySide[i].result.has_value(), alone[i].result.has_value()) << what;
        if (!alone[i].result) continue;
        for (const auto side : {&qor::shading::OpticalResult::front, &qor::shading::OpticalResult::back})
          EXPECT_EQ((*sideBySide[i].result.*side).Values(), (*alone[i].result.*side).Values()) << what;
      }
    }
    EXPECT_TRUE(fs::is_empty(folder.Path()));  // nothing went through the folder
  }
}

}  // namespace
}  // namespace qor::calc
