/*
 * Checks the exchange files of the shading models from both ends: exact text from the writers,
 * values back from the readers, and the failures that bad content or bad file names must cause.
 * The file tests set up a ScratchDirectory before they touch a name, because the exchange names
 * are fixed and a leftover file would change the outcome. Failures arrive as a ShadingFailure,
 * whose status and message are compared; the folder lock instead returns its reason as text. The
 * last test needs no files and checks the direction computed from the two incidence angles.
 */
#include "geometry/exchange_files.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "format/number_format.h"
#include "geometry/incidence_direction.h"
#include "geometry/exchange_lock.h"
#include "geometry/shading_failure.h"
#include "geometry/testing/non_files.h"
#include "geometry/testing/scratch_directory.h"

namespace qor::shading {
namespace {

using testing::FileText;
using testing::ScratchDirectory;
using testing::WriteText;

// Nearly all six values differ, so two fractions swapped by a writer or reader show up in a
// comparison; only the third and fifth are both 0.3.
const FaceOpticsLine kFirst{0.1f, 0.2f, 0.3f, 0.25f, 0.3f, 0.55f};
// Equals FaceOpticsLine::Diffuse(0.75f, 0.05f), and differs from kFirst in every place, so
// exchanged faces are noticed too.
const FaceOpticsLine kSecond{0, 0.05f, 0, 0.75f, 0.05f, 0.75f};

// Turns the outcome of a read into a status that can be compared. Ok means that nothing was
// thrown; an exception of another type passes through and fails the test. The plain function
// pointer accepts only lambdas without captures.
ShadingStatus StatusOf(void (*read)()) {
  try {
    read();
  } catch (const ShadingFailure& failure) {
    return failure.Status();
  }
  return ShadingStatus::Ok;
}

TEST(ExchangeFilesTest, WritersUseTheFixedLayouts) {
  ScratchDirectory scratch;
  // The negative zero must keep its sign in the text, as "-0.000000". The three components share
  // one line, and a further line with a zero follows them.
  WriteRayFile({1, 1000, {0.707107, 0.707107, -0.0}});
  EXPECT_EQ(FileText(kRayoDat), "1 1000\n0.707107 0.707107 -0.000000\n0.000000\n");

  WriteFlatSlatFile({1, 45, 0.025, 0.6, 0.02, kFirst, kSecond});
  EXPECT_EQ(FileText(kLamaPlanaDat),
            "1 45.000000 0.025000 0.600000 0.020000\n"
            "0.100000 0.200000 0.300000 0.250000 0.300000 0.550000\n"
            "0.000000 0.050000 0.000000 0.750000 0.050000 0.750000\n");

  WriteCurvedSlatFile({1, 0.002, 30, 0.025, 0.6, 0.02, kFirst, kSecond});
  // The first 48 characters are exactly the first line with its line feed, so the optics lines are
  // not compared here.
  EXPECT_EQ(FileText(kPersianaRevisDat).substr(0, 48), "1 0.002000 30.000000 0.025000 0.600000 0.020000\n");

  WriteSlatArcFile({0.6, 0.02, 0.04, 48.2, 119.3, kFirst, kSecond});
  EXPECT_EQ(FileText(kPersianaDat),
            "0.600000 0.020000\n0.040000 48.200000 119.300000\n"
            "0.100000 0.200000 0.300000 0.250000 0.300000 0.550000\n"
            "0.000000 0.050000 0.000000 0.750000 0.050000 0.750000");

  WritePleatFile({120, 0.025, 0.6, kFirst, kSecond});
  // 29 characters make up the first line with its line feed; the 30th, the "0" of 0.100000, shows
  // that the optics follow directly, without a blank line.
  EXPECT_EQ(FileText(kEstorPlegadoDat).substr(0, 30), "120.000000 0.025000 0.600000\n0");

  WriteResultFile({{0.5, 0.1, 0, 0.2, 0.4, 0.3}, {0.25, 0, 0, 0, 0.125, 1}}, kOptlPrptOut);
  EXPECT_EQ(FileText(kOptlPrptOut),
            "0.500000 0.100000 0.000000 0.200000 0.400000 0.300000\n"
            "0.250000 0.000000 0.000000 0.000000 0.125000 1.000000\n");

  ShadingDevicesRequest request;
  request.deviceType = 1;
  // These are floats, so 0.025f is really about 0.0250000004; six decimals hide the difference and
  // the text reads 0.025000.
  request.geometry = {0, 45, 0.025f, 0.6f, 0.02f, 0};
  request.firstFace = kFirst;
  request.secondFace = kSecond;
  request.rayDensity = 100000;
  request.theta = 30;
  request.phi = 90;
  WriteShadingDevicesRequest(request);
  EXPECT_EQ(FileText(kShadingDevicesDat),
            "1\n0.000000 45.000000 0.025000 0.600000 0.020000 0.000000\n"
            "0.100000 0.200000 0.300000 0.250000 0.300000 0.550000\n"
            "0.000000 0.050000 0.000000 0.750000 0.050000 0.750000\n"
            "100000 30.000000 90.000000\n");
}

TEST(ExchangeFilesTest, EveryFileReadsBackWhatWasWritten) {
  ScratchDirectory scratch;
  // Six decimals are enough for the numbers in this test: 119.3 is written as 119.300000, which
  // parses to the same double, and the optics return to the same floats. Values with more decimals
  // would not survive the round trip.
  WriteSlatArcFile({0.6, 0.02, 0.04, 48.2, 119.3, kFirst, kSecond});
  const SlatArcFile arc = ReadSlatArcFile();  // the last line has no line feed
  EXPECT_DOUBLE_EQ(arc.endAngle, 119.3);
  EXPECT_EQ(arc.convexFace, kFirst);
  EXPECT_EQ(arc.concaveFace, kSecond);

  WritePleatFile({180, 0.025, 0.6, kFirst, kSecond});
  const PleatFile pleat = ReadPleatFile();
  EXPECT_EQ(pleat.openingAngle, 180.0);
  EXPECT_EQ(pleat.secondFace, kSecond);

  WriteFlatSlatFile({1, -30, 0.025, 0.6, 0.02, kFirst, kSecond});
  const FlatSlatFile flat = ReadFlatSlatFile();
  EXPECT_EQ(flat.slatAngle, -30.0);
  EXPECT_DOUBLE_EQ(flat.distance, 0.02);
  EXPECT_EQ(flat.firstFace, kFirst);

  WriteCurvedSlatFile({1, 0.002, 30, 0.025, 0.6, 0.02, kFirst, kSecond});
  const CurvedSlatFile curved = ReadCurvedSlatFile();
  EXPECT_DOUBLE_EQ(curved.rise, 0.002);
  EXPECT_EQ(curved.secondFace, kSecond);

  // The second face keeps its default zeros and is not compared after the read.
  ShadingDevicesRequest request;
  request.deviceType = 2;
  request.geometry = {120, 90, 0.025f, 0.6f, 0.05f, 0};
  request.firstFace = kFirst;
  request.rayDensity = 5;
  request.theta = -40;
  request.phi = 90;
  WriteShadingDevicesRequest(request);
  const ShadingDevicesRequest read = ReadShadingDevicesRequest();
  EXPECT_EQ(read.deviceType, 2);
  EXPECT_EQ(read.geometry, request.geometry);
  EXPECT_EQ(read.firstFace, kFirst);
  EXPECT_EQ(read.rayDensity, 5);
  EXPECT_EQ(read.theta, -40.0f);
}

TEST(ExchangeFilesTest, ReadersAcceptNegativeZeroAndAnyLineBreaks) {
  ScratchDirectory scratch;
  // The direction is split after its first component, where the writer would keep it on one line,
  // so the reader has to go by the order of the values and not by lines.
  WriteText(kRayoDat, "2 1000\n0.000000\n1.000000 -0.000000\n0.000000\n");
  const RayFile ray = ReadRayFile();
  EXPECT_EQ(ray.mode, 2);
  EXPECT_EQ(ray.density, 1000.0);
  EXPECT_EQ(ray.direction[1], 1.0);
  // An equality check could not tell the two zeros apart, since -0.0 == 0.0; only the sign bit
  // can.
  EXPECT_TRUE(std::signbit(ray.direction[2]));
}

TEST(ExchangeFilesTest, FlagsAndMarkersOtherThanOneEndTheRead) {
  ScratchDirectory scratch;
  // The file ends after its first value, so the read succeeds only if nothing more is demanded
  // once the flag is not 1.
  WriteText(kLamaPlanaDat, "0\n");
  EXPECT_EQ(ReadFlatSlatFile().flatFlag, 0);
  WriteText(kPersianaRevisDat, "2.000000\n");
  EXPECT_EQ(ReadCurvedSlatFile().marker, 2.0);
}

TEST(ExchangeFilesTest, MissingShortOrInvalidFilesFail) {
  ScratchDirectory scratch;
  // Has to come before the first WriteText of this name, as it expects the file to be absent.
  EXPECT_EQ(StatusOf([] { ReadRayFile(); }), ShadingStatus::CannotRead);
  WriteText(kRayoDat, "1 1000\n0.5 0.5\n");
  EXPECT_EQ(StatusOf([] { ReadRayFile(); }), ShadingStatus::BadContent);
  WriteText(kRayoDat, "1 1000\n0.5 nan 0\n");
  EXPECT_EQ(StatusOf([] { ReadRayFile(); }), ShadingStatus::BadContent);
  // The first line is complete and the second has three of its six values, so a good front result
  // does not excuse a short back one.
  WriteText(kOptlPrptOut, "0.1 0.2 0.3 0.4 0.5 0.6\n0.1 0.2 0.3\n");
  EXPECT_EQ(StatusOf([] { ReadResultFile(kOptlPrptOut); }), ShadingStatus::BadContent);
  WriteText(kShadingDevicesDat, "one\n");
  EXPECT_EQ(StatusOf([] { ReadShadingDevicesRequest(); }), ShadingStatus::BadContent);
  // Everything is valid up to the ray density, which is far above the largest int, 2147483647.
  WriteText(kShadingDevicesDat, "1\n0 45 0.025 0.6 0.02 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n99999999999 0 90\n");
  EXPECT_EQ(StatusOf([] { ReadShadingDevicesRequest(); }), ShadingStatus::BadContent);
}

// A geometry value of ShadingDevices.dat that is missing or not a finite number is named by its
// place and meaning.
TEST(ExchangeFilesTest, AMissingOrInvalidGeometryValueIsNamed) {
  ScratchDirectory scratch;
  const std::string optics = "0 0 0 0 0 0\n0 0 0 0 0 0\n";
  // Each text stops at its bad value or soon after it, and the values before it are valid, so the
  // reader must get exactly that far: "0 45 -inf" passes p1 and p2 and fails at p3.
  const struct {
    std::string geometry;
    const char* field;
  } cases[] = {
      {"nan", "p1 (pleat opening angle)"},
      {"0 inf", "p2 (90 minus the slat angle)"},
      {"0 45 -inf", "p3 (slat width or facet length)"},
      {"0 45 0.025 x", "p4 (depth of the cell)"},
      {"0 45 0.025 0.6 nan 0", "p5 (slat distance)"},
      {"0 45 0.025 0.6 0.02 inf", "p6 (rise of a curved slat)"},
  };
  for (const auto& c : cases) {
    WriteText(kShadingDevicesDat, "1\n" + c.geometry + "\n" + optics + "1000 0 90\n");
    try {
      ReadShadingDevicesRequest();
      // Without this line a value that is wrongly accepted would let the case pass unnoticed.
      ADD_FAILURE() << c.geometry << ": accepted";
    } catch (const ShadingFailure& failure) {
      EXPECT_EQ(failure.Status(), ShadingStatus::BadContent) << c.geometry;
      EXPECT_EQ(std::string(failure.what()), std::string("ShadingDevices.dat: missing or invalid geometry ") + c.field);
    }
  }
}

// A value that the reader or writer would narrow beyond its type's range: refused by the first
// reader or writer that meets it, naming its file and field, so that no later file carries "inf".
TEST(ExchangeFilesTest, ValuesBeyondTheRangeTheyAreNarrowedToAreRefusedWithFileAndField) {
  ScratchDirectory scratch;
  const std::string optics = "0 0 0 0 0 0\n0 0 0 0 0 0\n";
  // The numbers fit a double but not the narrower type: 1e39 and 3.5e38 exceed the largest float,
  // about 3.4028e38, and 2147483648 is one more than the largest int. The density 0.5 is within
  // range, but an int could not hold it without loss.
  const struct {
    const char* what;
    void (*act)();
    std::string text;  // written to the file first, when not empty
    const char* file;
    const char* field;
  } cases[] = {
      {"geometry above the float range", [] { ReadShadingDevicesRequest(); },
       "1\n0 45 0.025 1e39 0.02 0\n" + optics + "1000 0 90\n", kShadingDevicesDat, "geometry p4 (depth of the cell)"},
      {"incidence angle above the float range", [] { ReadShadingDevicesRequest(); },
       "1\n0 45 0.025 0.6 0.02 0\n" + optics + "1000 -4e38 90\n", kShadingDevicesDat, "incidence angle"},
      {"ray density above int", [] { ReadShadingDevicesRequest(); },
       "1\n0 45 0.025 0.6 0.02 0\n" + optics + "2147483648 0 90\n", kShadingDevicesDat, "ray density"},
      {"optics above the float range", [] { ReadFlatSlatFile(); }, "1 45 0.025 0.6 0.02\n0 0 1e300 0 0 0\n",
       kLamaPlanaDat, "first face optics"},
      {"result above the float range", [] { ReadResultFile(kOptlPrptOut); },
       "0 0 0 0 0 0\n0 0 0 0 0 3.5e38\n", kOptlPrptOut, "back result"},
      {"ray density written as an int", [] { WriteRayFile({1, 1e10, {1, 0, 0}}); }, "", kRayoDat, "ray density"},
      {"fractional ray density", [] { WriteRayFile({1, 0.5, {1, 0, 0}}); }, "", kRayoDat, "ray density"},
      {"marker written as an int", [] { WriteCurvedSlatFile({1e300, 0.002, 30, 0.025, 0.6, 0.02, kFirst, kSecond}); },
       "", kPersianaRevisDat, "marker"},
  };
  for (const auto& c : cases) {
    // Several cases share a file name, so the file of the case before is cleared away; removing a
    // name that is not there is no error.
    std::filesystem::remove(c.file);
    if (!c.text.empty()) WriteText(c.file, c.text);
    try {
      c.act();
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ShadingFailure& failure) {
      EXPECT_EQ(failure.Status(), ShadingStatus::BadContent) << c.what;
      const std::string message = failure.what();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and the message may go on after the field.
      EXPECT_EQ(message.rfind(std::string(c.file) + ": " + c.field, 0), 0u) << c.what << ": " << message;
    }
    // An empty text marks a case that writes: the refusal must come before the file is created, so
    // nothing may be left at the name.
    if (c.text.empty()) {
      EXPECT_FALSE(testing::FileExists(c.file)) << c.what;
    }
  }
  // The largest single-precision value itself passes and reads back unchanged.
  WriteText(kOptlPrptOut, fmt::Format("0 0 0 0 0 0\n0 0 0 0 0 %.9g\n", FLT_MAX));
  // Nine significant digits identify any float. Here they give 3.40282347e+38, which as a double
  // lies slightly above FLT_MAX, so the equality holds only because the value is rounded to a
  // float before it is stored.
  EXPECT_EQ(ReadResultFile(kOptlPrptOut).back.rhoDiffuse, FLT_MAX);
}

// A named pipe, a device (linked at the name), a folder or a socket at the name of an exchange file
// is refused at once, naming what it is, whether the file is to be written or read, and is left as
// it is; so is the lock of the folder.
TEST(ExchangeFilesTest, WhatIsNoFileAtAnExchangeNameIsRefusedAtOnce) {
  const std::string names[] = {kShadingDevicesDat, kShadingDevicesOut, kLamaPlanaDat, kPersianaRevisDat,
                               kPersianaDat,       kEstorPlegadoDat,   kRayoDat,      kOptlPrptOut};
  for (const testing::NonFile what : testing::kNonFiles) {
    ScratchDirectory scratch;
    for (const std::string& name : names) {
      SCOPED_TRACE(name + " is " + testing::KindOf(what));
      ASSERT_TRUE(testing::Place(what, name));
      const std::string refusal = name + ": it is " + testing::KindOf(what) + ", not a file";
      // Runs one use of the name and checks its failure. The refusal is searched for anywhere in
      // the message, because other text may surround it.
      const auto refused = [&](ShadingStatus status, const std::function<void()>& use) {
        try {
          use();
          ADD_FAILURE() << "not refused";
        } catch (const ShadingFailure& failure) {
          EXPECT_EQ(failure.Status(), status);
          EXPECT_NE(std::string(failure.what()).find(refusal), std::string::npos) << failure.what();
        }
      };
      // Opening a named pipe normally waits for its other end, so a plain call could hang the
      // whole test.
      EXPECT_TRUE(testing::ReturnsAtOnce(
          [&] { refused(ShadingStatus::CannotWrite, [&] { CurrentDirectory().Write(name, "1\n"); }); }, name));
      EXPECT_TRUE(testing::ReturnsAtOnce(
          [&] { refused(ShadingStatus::CannotRead, [&] { CurrentDirectory().Read(name); }); }, name));
      // Remove reports false and must leave the object in place.
      EXPECT_FALSE(CurrentDirectory().Remove(name));
      EXPECT_TRUE(testing::StillThere(what, name));
    }
    ASSERT_TRUE(testing::Place(what, kExchangeLockFile));
    std::string reason;
    EXPECT_TRUE(testing::ReturnsAtOnce([&] { reason = LockExchangeFolder(); }, kExchangeLockFile));
    // The reason first says what failed and in which folder, so the kind of object is looked for
    // inside the text.
    EXPECT_NE(reason.find(std::string(": it is ") + testing::KindOf(what) + ", not a file"), std::string::npos)
        << testing::KindOf(what) << ": " << reason;
    if (reason.empty()) UnlockExchangeFolder();
    EXPECT_TRUE(testing::StillThere(what, kExchangeLockFile));
  }
}

// A symbolic link to nothing at an exchange name is no way to write a file elsewhere; one to a
// file is written and read through, and removed as the file's name.
TEST(ExchangeFilesTest, LinksAreFollowedOnlyToFiles) {
  ScratchDirectory scratch;
  // Opening such a link with plain creation flags would create elsewhere.txt, which is why its
  // absence is checked after the refusal.
  ASSERT_EQ(symlink("elsewhere.txt", kRayoDat), 0);
  EXPECT_THROW(CurrentDirectory().Write(kRayoDat, "1 1000\n"), ShadingFailure);
  EXPECT_FALSE(testing::FileExists("elsewhere.txt"));
  // The target has to exist first, or this link would be refused like the one above.
  WriteText("target.txt", "");
  ASSERT_EQ(symlink("target.txt", kLamaPlanaDat), 0);
  CurrentDirectory().Write(kLamaPlanaDat, "text");
  EXPECT_EQ(CurrentDirectory().Read(kLamaPlanaDat), "text");
  EXPECT_TRUE(CurrentDirectory().Remove(kLamaPlanaDat));
  EXPECT_FALSE(std::filesystem::is_symlink(kLamaPlanaDat));
  // Removing the name took away only the link; the target still has the text written through it.
  EXPECT_EQ(FileText("target.txt"), "text");
}

TEST(ExchangeFilesTest, IncidenceDirectionPointsTowardsTheSource) {
  // With theta 0 the direction is the +x axis, the front side of the shading.
  const Vec3 normal = IncidenceDirection(0, 90);
  EXPECT_FLOAT_EQ(normal.x, 1);
  EXPECT_FLOAT_EQ(normal.y, 0);
  // Theta tilts the direction by 30 degrees, and phi 90 puts the tilt towards +y: x is cos 30,
  // about 0.866, and y is sin 30, 0.5.
  const Vec3 above = IncidenceDirection(30, 90);
  EXPECT_NEAR(above.x, std::sqrt(3.0) / 2, 1e-6);
  EXPECT_NEAR(above.y, 0.5, 1e-6);
  EXPECT_LT(std::fabs(above.z), 5e-7);  // a residue of cos 90 that prints as zero
  // The absolute value is taken because a tiny negative residue would print as "-0.000000";
  // anything below 5e-7 rounds to zero at six decimals.
  EXPECT_EQ(fmt::Format("%f", std::fabs(above.z)), "0.000000");
  // With phi 0 the same tilt goes towards -z instead, hence -0.5.
  const Vec3 sideways = IncidenceDirection(30, 0);
  EXPECT_NEAR(sideways.z, -0.5, 1e-6);
}

}  // namespace
}  // namespace qor::shading
