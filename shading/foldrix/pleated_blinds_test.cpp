/*
 * Drives the exported function through its files: each run starts in a new scratch directory,
 * writes the two inputs, calls PleatedBlinds and checks the status and OptlPrpt.out. The directory
 * has to exist before the first write, because the files go to the current directory.
 */
#include "foldrix/pleated_blinds.h"

#include <gtest/gtest.h>

#include "geometry/exchange_files.h"
#include "geometry/shading_failure.h"
#include "geometry/testing/scratch_directory.h"

namespace qor::shading {
namespace {

using testing::FileExists;
using testing::ScratchDirectory;
using testing::WriteText;

// Both faces are opaque and reflect diffusely only; their shares differ so that swapped sides
// would show.
const FaceOpticsLine kOutdoorFace{0, 0, 0, 0.6f, 0, 0.6f};
const FaceOpticsLine kIndoorFace{0, 0, 0, 0.2f, 0, 0.2f};

void WriteRequest(int mode, double density, double angle) {
  WriteRayFile({mode, density, {1, 0, 0}});
  WritePleatFile({angle, 0.025, 0.6, kOutdoorFace, kIndoorFace});
}

TEST(PleatedBlindsTest, FlatSheetRequestReflectsEachFace) {
  ScratchDirectory scratch;
  // The flat sheet's aperture is 0.05 by 0.6, so this density gives about 6000 launch points. Four
  // standard deviations of a share of 0.6 are then about 0.025, inside the tolerance of 0.03.
  WriteRequest(1, 200000, 180);
  ASSERT_EQ(PleatedBlinds(), 0);
  const OpticalResult result = ReadResultFile(kOptlPrptOut);
  EXPECT_NEAR(result.front.rhoDirectToDiffuse, 0.6, 0.03);
  EXPECT_NEAR(result.back.rhoDirectToDiffuse, 0.2, 0.03);
}

TEST(PleatedBlindsTest, DiffuseModeLeavesTheDirectColumnsEmpty) {
  ScratchDirectory scratch;
  WriteRequest(2, 200000, 90);
  ASSERT_EQ(PleatedBlinds(), 0);
  const OpticalResult result = ReadResultFile(kOptlPrptOut);
  for (const ResultLine& line : {result.front, result.back}) {
    // The columns are shares of light and not negative, so a sum of 0 means that each one is 0.
    EXPECT_EQ(line.tauDirect + line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 0);
    EXPECT_GT(line.rhoDiffuse, 0);
  }
}

TEST(PleatedBlindsTest, BadInputReturnsNonZeroAndLeavesNoResult) {
  // In the last case the aperture is about 0.035 by 0.6, or 0.021 in area, and a density of 20
  // gives 0.42 of a launch point.
  const struct {
    const char* what;
    void (*prepare)();
    ShadingStatus status;
  } cases[] = {
      {"no EstorPlegado.dat", [] { WriteRayFile({1, 1000, {1, 0, 0}}); }, ShadingStatus::CannotRead},
      {"no Rayo.dat", [] { WritePleatFile({90, 0.025, 0.6, kOutdoorFace, kIndoorFace}); }, ShadingStatus::CannotRead},
      {"short EstorPlegado.dat",
       [] {
         WriteRayFile({1, 1000, {1, 0, 0}});
         // The file can be opened but stops after three numbers of a face, hence BadContent and
         // not CannotRead.
         WriteText(kEstorPlegadoDat, "90 0.025 0.6\n0 0 0\n");
       },
       ShadingStatus::BadContent},
      {"opening angle 0", [] { WriteRequest(1, 100000, 0); }, ShadingStatus::BadGeometry},
      {"opening angle above 180", [] { WriteRequest(1, 100000, 190); }, ShadingStatus::BadGeometry},
      {"no rays", [] { WriteRequest(1, 0, 90); }, ShadingStatus::BadRayRequest},
      {"too few rays for one launch point", [] { WriteRequest(1, 20, 90); }, ShadingStatus::NoLaunchPoints},
  };
  for (const auto& c : cases) {
    ScratchDirectory scratch;
    c.prepare();
    // The old result is planted last, so the check below passes only if the failing call removes
    // it.
    WriteText(kOptlPrptOut, "stale\n");
    EXPECT_EQ(PleatedBlinds(), static_cast<int>(c.status)) << c.what;
    EXPECT_FALSE(FileExists(kOptlPrptOut)) << c.what;
  }
}

}  // namespace
}  // namespace qor::shading
