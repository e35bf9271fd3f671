#include "umbrex/shading_devices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "geometry/exchange_files.h"
#include "geometry/failure_note.h"
#include "geometry/shading_clock.h"
#include "geometry/shading_failure.h"
#include "geometry/testing/non_files.h"
#include "geometry/testing/scratch_directory.h"
#include "geometry/worker_pool.h"

namespace qor::shading {
namespace {

using testing::FileExists;
using testing::FileText;
using testing::ScratchDirectory;
using testing::WriteText;

ShadingDevicesRequest Request(int type, std::array<float, 6> geometry, const FaceOpticsLine& faces,
                              int rayDensity = 100000, float theta = 0) {
  ShadingDevicesRequest request;
  request.deviceType = type;
  request.geometry = geometry;
  request.firstFace = request.secondFace = faces;
  request.rayDensity = rayDensity;
  request.theta = theta;
  request.phi = 90;
  return request;
}

// Black slats edge-on to normal light: all of it passes directly; diffuse light passes by the
// crossed strings of the cell.
TEST(ShadingDevicesTest, ARequestThroughTheRealModels) {
  ScratchDirectory scratch;
  // 12000 diffuse rays (density 1e6 over 0.02 m x 0.6 m): four standard deviations are 0.018.
  WriteShadingDevicesRequest(Request(1, {0, 90, 0.025f, 0.6f, 0.02f, 0}, FaceOpticsLine::Black(), 1000000));
  ASSERT_EQ(ShadingDevices(), 0);
  const std::string text = FileText(kShadingDevicesOut);
  EXPECT_EQ(text.substr(0, 36), "1.000000 0.000000 0.000000 0.000000 ");
  const OpticalResult result = ReadResultFile(kShadingDevicesOut);
  EXPECT_NEAR(result.front.tauDiffuse, (2 * std::hypot(25.0, 20.0) - 50) / 40, 0.02);
  EXPECT_EQ(result.back.tauDirect, 1);
}

// Under a fixed clock a request gives the same results however many threads trace its rays: flat
// and curved slats, a pleat and a flat sheet, each at an oblique angle.
TEST(ShadingDevicesTest, ResultsDoNotDependOnTheNumberOfThreads) {
  const FaceOpticsLine faces{0.05f, 0.2f, 0.1f, 0.4f, 0.2f, 0.5f};
  const ShadingDevicesRequest requests[] = {
      Request(1, {0, 45, 0.025f, 0.6f, 0.02f, 0}, faces, 200000, 30),
      Request(1, {0, 60, 0.025f, 0.6f, 0.02f, 0.002f}, faces, 200000, -40),
      Request(2, {70, 90, 0.025f, 0.6f, 0.05f, 0}, faces, 200000, 20),
      Request(3, {180, 90, 0.025f, 0.6f, 0.05f, 0}, faces, 200000, 50),
  };
  ScopedFixedClock clock(1'700'000'000);
  for (const ShadingDevicesRequest& request : requests) {
    ScratchDirectory scratch;
    auto resultWith = [&request](int threads) {
      ScopedShadingThreads fixed(threads);
      WriteShadingDevicesRequest(request);
      EXPECT_EQ(ShadingDevices(), 0);
      return FileText(kShadingDevicesOut);
    };
    const std::string oneThread = resultWith(1);
    for (const int threads : {2, 7}) EXPECT_EQ(resultWith(threads), oneThread) << request.deviceType << " " << threads;
  }
}

TEST(ShadingDevicesTest, CleanFilesLeavesNoExchangeFile) {
  ScratchDirectory scratch;
  WriteShadingDevicesRequest(Request(1, {0, 60, 0.025f, 0.6f, 0.02f, 0.002f}, FaceOpticsLine::Diffuse(0.5f)));
  ASSERT_EQ(ShadingDevices(), 0);
  EXPECT_TRUE(FileExists(kPersianaDat));
  EXPECT_EQ(CleanFiles(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));

  WriteShadingDevicesRequest(Request(2, {120, 90, 0.025f, 0.6f, 0.05f, 0}, FaceOpticsLine::Diffuse(0.5f)));
  ASSERT_EQ(ShadingDevices(), 0);
  EXPECT_EQ(CleanFiles(), -1);  // no persiana.dat after a pleated request
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));
}

// A named pipe, a device or a folder where the dispatcher or a model reads or writes an exchange
// file: the request fails at once, saying which file and what stands there, and CleanFiles leaves it.
TEST(ShadingDevicesTest, ARequestWhoseExchangeFileIsNoFileFailsAtOnce) {
  const struct {
    const char* name;
    int type;
  } files[] = {{kShadingDevicesDat, 1}, {kLamaPlanaDat, 1}, {kPersianaRevisDat, 1}, {kPersianaDat, 1},
               {kEstorPlegadoDat, 2},   {kRayoDat, 1},      {kOptlPrptOut, 2},      {kShadingDevicesOut, 1}};
  for (const testing::NonFile what : {testing::NonFile::NamedPipe, testing::NonFile::ZeroDevice, testing::NonFile::Folder}) {
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(file.name) + " is " + testing::KindOf(what));
      ScratchDirectory scratch;
      if (file.name != std::string(kShadingDevicesDat))
        WriteShadingDevicesRequest(Request(file.type, {120, 45, 0.025f, 0.6f, 0.02f, 0.002f}, FaceOpticsLine::Diffuse(0.5f)));
      ASSERT_TRUE(testing::Place(what, file.name));
      int status = 0;
      std::string reason;
      EXPECT_TRUE(testing::ReturnsAtOnce(
          [&] {
            status = ShadingDevices();
            reason = TakeShadingFailure();
          },
          file.name));
      EXPECT_NE(status, 0);
      EXPECT_NE(reason.find(std::string(file.name) + ": it is " + testing::KindOf(what)), std::string::npos) << reason;
      CleanFiles();
      EXPECT_TRUE(testing::StillThere(what, file.name));
    }
  }
}

TEST(ShadingDevicesTest, DegenerateRequestsFailAndWriteNoResult) {
  const FaceOpticsLine grey = FaceOpticsLine::Diffuse(0.5f);
  const struct {
    const char* what;
    ShadingDevicesRequest request;
    ShadingStatus status;
  } cases[] = {
      {"zero pitch", Request(1, {0, 45, 0.025f, 0.6f, 0, 0}, grey), ShadingStatus::BadGeometry},
      {"zero slat length", Request(1, {0, 45, 0, 0.6f, 0.02f, 0}, grey), ShadingStatus::BadGeometry},
      {"negative curvature", Request(1, {0, 45, 0.025f, 0.6f, 0.02f, -0.002f}, grey), ShadingStatus::BadGeometry},
      {"pleat angle 0", Request(2, {0, 90, 0.025f, 0.6f, 0.05f, 0}, grey), ShadingStatus::BadGeometry},
      {"pleat angle above 180", Request(2, {190, 90, 0.025f, 0.6f, 0.05f, 0}, grey), ShadingStatus::BadGeometry},
      {"zero pleat length", Request(3, {180, 90, 0, 0.6f, 0.05f, 0}, grey), ShadingStatus::BadGeometry},
      {"no launch point", Request(1, {0, 45, 0.025f, 0.6f, 0.02f, 0}, grey, 50), ShadingStatus::NoLaunchPoints},
      {"no rays", Request(2, {90, 90, 0.025f, 0.6f, 0.05f, 0}, grey, 0), ShadingStatus::BadRayRequest},
  };
  for (const auto& c : cases) {
    ScratchDirectory scratch;
    WriteShadingDevicesRequest(c.request);
    WriteText(kShadingDevicesOut, "stale\n");
    EXPECT_EQ(ShadingDevices(), static_cast<int>(c.status)) << c.what;
    EXPECT_FALSE(FileExists(kShadingDevicesOut)) << c.what;
  }
}

}  // namespace
}  // namespace qor::shading
