#include "umbrex/shading_dispatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/exchange_files.h"
#include "geometry/incidence_direction.h"
#include "geometry/shading_failure.h"
#include "geometry/testing/scratch_directory.h"

namespace qor::shading {
namespace {

using testing::FileExists;
using testing::ScratchDirectory;
using testing::WriteText;

// The two faces differ, so a mix-up of first and second shows in the files read back.
const FaceOpticsLine kFirst{0.1f, 0.2f, 0.3f, 0.25f, 0.3f, 0.55f};
const FaceOpticsLine kSecond = FaceOpticsLine::Diffuse(0.75f, 0.05f);

// What the stand-in models saw, call by call.
struct ModelCall {
  char model;  // 'v' venetian, 'p' pleated
  RayFile ray;
};
std::vector<ModelCall> calls;
int failWith = 0;

// A stand-in model: records the ray request and writes results that tell which run they came
// from: front column k = 0.1 * mode + 0.01 * k, back the same plus 0.5.
int StandIn(char model) {
  // The ray file is read during the call, because the next run overwrites it. Recording comes
  // before the failure check, so a failing call is counted as well.
  calls.push_back({model, ReadRayFile()});
  // Returns before any result file is written, which the failure test relies on later.
  if (failWith != 0) return failWith;
  const double mode = calls.back().ray.mode;
  std::array<double, 6> front{}, back{};
  for (int k = 0; k < 6; ++k) {
    // For mode 2 and k = 4 this gives 0.2 + 0.05 = 0.25, a value that mode 1 gives in no front
    // column.
    front[k] = 0.1 * mode + 0.01 * (k + 1);
    back[k] = front[k] + 0.5;
  }
  WriteResultFile({ResultLine::FromValues(front), ResultLine::FromValues(back)}, kOptlPrptOut);
  return 0;
}
int StandInVenetian() { return StandIn('v'); }
int StandInPleated() { return StandIn('p'); }
int SilentModel() { return 0; }  // claims success but writes nothing

const ShadingModels kStandIns{StandInVenetian, StandInPleated};

// A request that passes the density and angle checks, so that a test varies only the device type
// and the geometry.
ShadingDevicesRequest Request(int type, std::array<float, 6> geometry) {
  ShadingDevicesRequest request;
  request.deviceType = type;
  request.geometry = geometry;
  request.firstFace = kFirst;
  request.secondFace = kSecond;
  request.rayDensity = 100000;
  request.theta = 30;
  request.phi = 90;
  return request;
}

class ShadingDispatcherTest : public ::testing::Test {
protected:
  void SetUp() override {
    calls.clear();
    failWith = 0;
  }
  // Turns the thrown failure into its status, so that tests can compare outcomes; an exception of
  // another type still fails the test.
  ShadingStatus Dispatch(const ShadingModels& models = kStandIns) {
    try {
      DispatchShadingRequest(models);
    } catch (const ShadingFailure& failure) {
      return failure.Status();
    }
    return ShadingStatus::Ok;
  }
  // GoogleTest builds a new fixture for each test, so each one gets its own scratch directory.
  ScratchDirectory scratch_;
};

TEST_F(ShadingDispatcherTest, DirectColumnsComeFromModeOneAndDiffuseColumnsFromModeTwo) {
  WriteShadingDevicesRequest(Request(1, {0, 45, 0.025f, 0.6f, 0.02f, 0}));
  ASSERT_EQ(Dispatch(), ShadingStatus::Ok);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].ray.mode, 1);
  EXPECT_EQ(calls[1].ray.mode, 2);
  EXPECT_EQ(calls[0].ray.density, 100000);
  // Both runs derive the direction from the same theta and phi, so the match can be exact.
  EXPECT_EQ(calls[0].ray.direction, calls[1].ray.direction);
  const Vec3 d = IncidenceDirection(30, 90);
  EXPECT_NEAR(calls[0].ray.direction[0], d.x, 1e-6);
  EXPECT_NEAR(calls[0].ray.direction[1], d.y, 1e-6);
  const OpticalResult result = ReadResultFile(kShadingDevicesOut);
  // The first four columns are from mode 1 (0.1 + 0.01 to 0.1 + 0.04), the last two from mode 2
  // (0.2 + 0.05 and 0.2 + 0.06).
  const std::array<double, 6> front{0.11, 0.12, 0.13, 0.14, 0.25, 0.26};
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(result.front.Values()[k], front[k], 1e-6) << k;
    EXPECT_NEAR(result.back.Values()[k], front[k] + 0.5, 1e-6) << k;
  }
}

TEST_F(ShadingDispatcherTest, FlatSlatsForCurvatureZeroCurvedOtherwise) {
  WriteShadingDevicesRequest(Request(1, {0, 60, 0.025f, 0.6f, 0.02f, 0}));
  ASSERT_EQ(Dispatch(), ShadingStatus::Ok);
  const FlatSlatFile flat = ReadFlatSlatFile();
  EXPECT_EQ(flat.flatFlag, 1);
  EXPECT_EQ(flat.slatAngle, 30);  // 90 - p2
  // Widened to double, 0.025f is about 0.0250000004, which this comparison would reject; the width
  // has to come back from the file as the decimal 0.025.
  EXPECT_DOUBLE_EQ(flat.width, 0.025);
  EXPECT_DOUBLE_EQ(flat.distance, 0.02);
  EXPECT_EQ(flat.firstFace, kFirst);
  EXPECT_EQ(flat.secondFace, kSecond);
  // Has to be checked before the second request, which writes this file.
  EXPECT_FALSE(FileExists(kPersianaRevisDat));

  // The smallest step away from zero used here: it must still select the curved slats.
  WriteShadingDevicesRequest(Request(1, {0, 60, 0.025f, 0.6f, 0.02f, 0.000001f}));
  ASSERT_EQ(Dispatch(), ShadingStatus::Ok);
  EXPECT_EQ(ReadFlatSlatFile().flatFlag, 0);
  const CurvedSlatFile curved = ReadCurvedSlatFile();
  EXPECT_EQ(curved.marker, 1);
  EXPECT_DOUBLE_EQ(curved.rise, 0.000001);
  EXPECT_EQ(curved.slatAngle, 30);
  EXPECT_DOUBLE_EQ(curved.chord, 0.025);
  // Covers four calls, two for each request, since the record is not cleared in between.
  for (const ModelCall& call : calls) EXPECT_EQ(call.model, 'v');
}

TEST_F(ShadingDispatcherTest, PleatedBlindAndFlatSheetGoToThePleatedModel) {
  for (const int type : {2, 3}) {
    // SetUp runs once per test, not once per round, so the calls of the first type are dropped
    // here.
    calls.clear();
    const float angle = type == 2 ? 120.0f : 180.0f;
    WriteShadingDevicesRequest(Request(type, {angle, 90, 0.025f, 0.6f, 0.05f, 0}));
    ASSERT_EQ(Dispatch(), ShadingStatus::Ok);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].model, 'p');
    const PleatFile pleat = ReadPleatFile();
    // The opening angle is the first geometry value, passed on unchanged, unlike the slat angle.
    EXPECT_EQ(pleat.openingAngle, angle);
    EXPECT_DOUBLE_EQ(pleat.facetLength, 0.025);
    EXPECT_DOUBLE_EQ(pleat.depth, 0.6);
    EXPECT_EQ(pleat.firstFace, kFirst);
  }
}

TEST_F(ShadingDispatcherTest, AFailingModelRunEndsTheRequestWithItsResult) {
  WriteShadingDevicesRequest(Request(1, {0, 45, 0.025f, 0.6f, 0.02f, 0}));
  WriteText(kShadingDevicesOut, "stale\n");
  failWith = 42;
  EXPECT_EQ(static_cast<int>(Dispatch()), 42);
  // One call only: the failed direct run keeps the diffuse run from starting.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(FileExists(kShadingDevicesOut));
  failWith = 0;
  EXPECT_EQ(Dispatch({SilentModel, SilentModel}), ShadingStatus::CannotRead);
  EXPECT_FALSE(FileExists(kShadingDevicesOut));
}

TEST_F(ShadingDispatcherTest, BadRequestsRunNoModel) {
  const struct {
    const char* what;
    // Request lines in order: device type, geometry, first face, second face, then ray density and
    // the two angles. A null text means that no request file exists.
    const char* text;
    ShadingStatus status;
  } cases[] = {
      {"no request", nullptr, ShadingStatus::CannotRead},
      {"short request", "1\n0 45 0.025 0.6 0.02 0\n0 0 0 0 0 0\n", ShadingStatus::BadContent},
      {"unknown device", "4\n0 45 0.025 0.6 0.02 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n1000 0 90\n",
       ShadingStatus::UnknownDevice},
      {"no rays", "1\n0 45 0.025 0.6 0.02 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 90\n", ShadingStatus::BadRayRequest},
      {"negative rays", "2\n90 90 0.025 0.6 0.05 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n-5 0 90\n",
       ShadingStatus::BadRayRequest},
  };
  for (const auto& c : cases) {
    // Clears the request of the previous round, so that a case without text really finds none.
    std::remove(kShadingDevicesDat);
    if (c.text != nullptr) WriteText(kShadingDevicesDat, c.text);
    // Written anew in each round, because the dispatcher removes it even when the request turns
    // out to be bad.
    WriteText(kShadingDevicesOut, "stale\n");
    EXPECT_EQ(Dispatch(), c.status) << c.what;
    // The record is not cleared between cases, so it must stay empty through all of them.
    EXPECT_TRUE(calls.empty()) << c.what;
    EXPECT_FALSE(FileExists(kShadingDevicesOut)) << c.what;
  }
}

TEST_F(ShadingDispatcherTest, DeletingTheExchangeFilesReportsTheLastOne) {
  for (const char* name : {kOptlPrptOut, kRayoDat, kShadingDevicesDat, kShadingDevicesOut, kPersianaRevisDat,
                           kLamaPlanaDat, kEstorPlegadoDat, kPersianaDat})
    WriteText(name, "x\n");
  EXPECT_EQ(DeleteExchangeFiles(), 0);
  for (const char* name : {kOptlPrptOut, kRayoDat, kShadingDevicesDat, kShadingDevicesOut, kPersianaRevisDat,
                           kLamaPlanaDat, kEstorPlegadoDat, kPersianaDat})
    EXPECT_FALSE(FileExists(name)) << name;
  // With only this file present, the missing last file gives -1, yet this one must still be
  // deleted.
  WriteText(kRayoDat, "x\n");
  EXPECT_EQ(DeleteExchangeFiles(), -1);
  EXPECT_FALSE(FileExists(kRayoDat));
}

}  // namespace
}  // namespace qor::shading
