/*
 * Exercises VenetianBlinds through the files it exchanges: a test enters a scratch directory,
 * writes a request, calls the model and reads the result file back. The ray file and the flat slat
 * file form the basic request; curved slats add a file of their own, and their arc passes through
 * persiana.dat, which a marker file can keep from being derived again. The scratch directory must
 * come before the first write, because the model works in the current directory. Success returns
 * 0, a failure the number of its ShadingStatus.
 */
#include "slatrix/venetian_blinds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/exchange_files.h"
#include "geometry/shading_clock.h"
#include "geometry/shading_failure.h"
#include "geometry/testing/scratch_directory.h"

namespace qor::shading {
namespace {

using testing::FileExists;
using testing::FileText;
using testing::ScratchDirectory;
using testing::WriteText;

const FaceOpticsLine kWhite = FaceOpticsLine::Diffuse(0.8f);

// The slats are 0.025 m wide and 0.6 m long at a pitch of 0.02 m, so the aperture is 0.012 m2 and
// a density of 100000 asks for about 1200 launch points.
void WriteFlatRequest(int mode, double density, double angle, const FaceOpticsLine& faces) {
  WriteRayFile({mode, density, {1, 0, 0}});
  WriteFlatSlatFile({1, angle, 0.025, 0.6, 0.02, faces, faces});
}

// The leading 0 of the flat slat file and 1 of the curved one select the curved slats. The light
// comes in 30 degrees off the x axis (cosine 0.866025, sine 0.5).
void WriteCurvedRequest(double rise, double angle) {
  WriteRayFile({1, 200000, {0.866025, 0.5, 0}});
  WriteFlatSlatFile({0, angle, 0.025, 0.6, 0.02, kWhite, kWhite});
  WriteCurvedSlatFile({1, rise, angle, 0.025, 0.6, 0.02, kWhite, kWhite});
}

TEST(VenetianBlindsTest, WritesBothResultLines) {
  ScratchDirectory scratch;
  WriteFlatRequest(1, 200000, 0, FaceOpticsLine::Black());
  ASSERT_EQ(VenetianBlinds(), 0);
  const OpticalResult result = ReadResultFile(kOptlPrptOut);
  // Exact equality holds because no straight ray may be lost, not even at the edges of the
  // aperture.
  EXPECT_EQ(result.front.tauDirect, 1);  // black slats edge-on to the light
  EXPECT_EQ(result.back.tauDirect, 1);
  // Crossed strings; 2400 diffuse rays (density 2e5 over 0.02 m x 0.6 m) give sigma 0.0097: 4 sigma.
  EXPECT_NEAR(result.front.tauDiffuse, (2 * std::hypot(25.0, 20.0) - 50) / 40, 0.04);
}

TEST(VenetianBlindsTest, DiffuseModeLeavesTheDirectColumnsEmpty) {
  ScratchDirectory scratch;
  WriteFlatRequest(2, 200000, 45, kWhite);
  ASSERT_EQ(VenetianBlinds(), 0);
  const OpticalResult result = ReadResultFile(kOptlPrptOut);
  for (const ResultLine& line : {result.front, result.back}) {
    // One sum covers all four direct columns, which mode 2 must leave at zero for both faces.
    EXPECT_EQ(line.tauDirect + line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 0);
    EXPECT_GT(line.tauDiffuse, 0);
    EXPECT_GT(line.rhoDiffuse, 0);
  }
}

TEST(VenetianBlindsTest, SameClockSecondPairGivesTheSameResults) {
  ScratchDirectory scratch;
  WriteFlatRequest(1, 100000, 45, kWhite);
  auto runAt = [](std::int64_t seconds) {
    ScopedFixedClock clock(seconds);
    // EXPECT rather than ASSERT, since a fatal assertion returns void and this lambda returns a
    // string.
    EXPECT_EQ(VenetianBlinds(), 0);
    return FileText(kOptlPrptOut);
  };
  // Clock seconds count in pairs that start at an even one: ...000 and ...001 halve to the same
  // whole number, ...002 to the next.
  EXPECT_EQ(runAt(1'700'000'000), runAt(1'700'000'001));
  EXPECT_NE(runAt(1'700'000'000), runAt(1'700'000'002));
}

TEST(VenetianBlindsTest, CurvedSlatsDeriveTheirArcOrReadTheOneOnDisk) {
  ScratchDirectory scratch;
  WriteCurvedRequest(0.003, 20);
  ASSERT_EQ(VenetianBlinds(), 0);
  const SlatArcFile arc = ReadSlatArcFile();
  // Radius of an arc from its chord c and rise h, c^2 / (8 h) + h / 2: 0.000625 / 0.024 + 0.0015 =
  // 0.02754 m.
  EXPECT_NEAR(arc.radius, 0.025 * 0.025 / (8 * 0.003) + 0.0015, 1e-6);
  EXPECT_NE(FileText(kPersianaDat).back(), '\n');
  const std::string derived = FileText(kOptlPrptOut);

  // Any other marker keeps persiana.dat as it is.
  WriteSlatArcFile({0.6, 0.02, arc.radius, arc.startAngle, arc.endAngle, FaceOpticsLine::Black(),
                    FaceOpticsLine::Black()});
  WriteText(kPersianaRevisDat, "0.000000\n");
  ASSERT_EQ(VenetianBlinds(), 0);
  // The request still asks for white faces, so black ones here show that the arc file was neither
  // derived again nor overwritten.
  EXPECT_EQ(ReadSlatArcFile().convexFace, FaceOpticsLine::Black());
  EXPECT_EQ(ReadResultFile(kOptlPrptOut).front.rhoDirectToDiffuse, 0);
  EXPECT_NE(derived, FileText(kOptlPrptOut));
}

// Each case spoils one thing in an otherwise usable request, so that the status can be pinned to
// it. With 50 rays per m2, for example, the aperture of 0.012 m2 gets 0.6 of a launch point, which
// rounds down to none, whereas a density of 0 is already refused as a ray request.
TEST(VenetianBlindsTest, BadInputReturnsNonZeroAndLeavesNoResult) {
  const struct {
    const char* what;
    void (*prepare)();
    ShadingStatus status;
  } cases[] = {
      {"no Rayo.dat", [] { WriteFlatSlatFile({1, 45, 0.025, 0.6, 0.02, kWhite, kWhite}); }, ShadingStatus::CannotRead},
      {"no LamaPlana.dat", [] { WriteRayFile({1, 1000, {1, 0, 0}}); }, ShadingStatus::CannotRead},
      {"short LamaPlana.dat",
       [] {
         WriteRayFile({1, 1000, {1, 0, 0}});
         // Four values only: the line stops before the pitch, and the face lines are absent.
         WriteText(kLamaPlanaDat, "1 45 0.025 0.6\n");
       },
       ShadingStatus::BadContent},
      {"zero pitch",
       [] {
         WriteRayFile({1, 100000, {1, 0, 0}});
         WriteFlatSlatFile({1, 45, 0.025, 0.6, 0, kWhite, kWhite});
       },
       ShadingStatus::BadGeometry},
      {"zero width",
       [] {
         WriteRayFile({1, 100000, {1, 0, 0}});
         WriteFlatSlatFile({1, 45, 0, 0.6, 0.02, kWhite, kWhite});
       },
       ShadingStatus::BadGeometry},
      {"no rays", [] { WriteFlatRequest(1, 0, 45, kWhite); }, ShadingStatus::BadRayRequest},
      {"too few rays for one launch point", [] { WriteFlatRequest(1, 50, 45, kWhite); }, ShadingStatus::NoLaunchPoints},
      {"unknown ray mode", [] { WriteFlatRequest(3, 100000, 45, kWhite); }, ShadingStatus::BadRayRequest},
      {"negative rise", [] { WriteCurvedRequest(-0.003, 20); }, ShadingStatus::BadGeometry},
      {"launch count beyond the bound", [] { WriteFlatRequest(1, 2147483647, 45, kWhite); },
       ShadingStatus::BadRayRequest},
      // persiana.dat reused as it is (marker 2), its end angle far beyond a turn or beyond single precision.
      {"arc angle 1e10",
       [] {
         WriteCurvedRequest(0.003, 20);
         WriteText(kPersianaRevisDat, "2\n");
         // 1e10 still fits a float, so this case needs a limit on the angle itself; the 1e39 of
         // the later cases exceeds the largest float, about 3.4e38.
         WriteText(kPersianaDat, "0.6 0.02 0.0275 43 1e10\n0 0 0 0.8 0 0.8\n0 0 0 0.8 0 0.8");
       },
       ShadingStatus::BadGeometry},
      {"arc angle beyond single precision",
       [] {
         WriteCurvedRequest(0.003, 20);
         WriteText(kPersianaRevisDat, "2\n");
         WriteText(kPersianaDat, "0.6 0.02 0.0275 -1e39 97\n0 0 0 0.8 0 0.8\n0 0 0 0.8 0 0.8");
       },
       ShadingStatus::BadGeometry},
      {"slat width beyond single precision",
       [] {
         WriteRayFile({1, 100000, {1, 0, 0}});
         WriteFlatSlatFile({1, 45, 1e300, 0.6, 0.02, kWhite, kWhite});
       },
       ShadingStatus::BadGeometry},
      {"arc radius beyond single precision",
       [] {
         WriteCurvedRequest(0.003, 20);
         WriteText(kPersianaRevisDat, "2\n");
         WriteText(kPersianaDat, "0.6 0.02 1e39 43 97\n0 0 0 0.8 0 0.8\n0 0 0 0.8 0 0.8");
       },
       ShadingStatus::BadGeometry},
      {"no persiana.dat to reuse",
       [] {
         WriteCurvedRequest(0.003, 20);
         WriteText(kPersianaRevisDat, "2\n");
       },
       ShadingStatus::CannotRead},
  };
  for (const auto& c : cases) {
    // A fresh directory per case keeps the files of one from completing the request of the next,
    // which matters where a missing file is the fault.
    ScratchDirectory scratch;
    c.prepare();
    // A result left by an earlier run must be gone after a failure, or a caller could take it for
    // the answer to this request.
    WriteText(kOptlPrptOut, "stale\n");
    EXPECT_EQ(VenetianBlinds(), static_cast<int>(c.status)) << c.what;
    EXPECT_FALSE(FileExists(kOptlPrptOut)) << c.what;
  }
}

}  // namespace
}  // namespace qor::shading
