#include "umbrex/shading_devices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/exchange_files.h"
#include "geometry/failure_note.h"
#include "geometry/shading_clock.h"
#include "geometry/shading_failure.h"
#include "geometry/testing/non_files.h"
#include "geometry/testing/scratch_directory.h"
#include "geometry/worker_pool.h"
#include "foldrix/pleated_blinds.h"
#include "slatrix/venetian_blinds.h"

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

// Lines of the exchange files that are not what their format holds, each in a request that is sound
// but for it, through the exports that read the file: each field is read whole as the kind it is,
// a line holds exactly its fields, a direction must launch rays, a face optics value lies within 0 to
// 1, and a refusal names the file, the line and the field, in numbers a field can hold; the stale
// result is removed. A file that holds exactly its fields is read whatever its line breaks.
TEST(ShadingDevicesTest, ExchangeFileLinesOutsideTheirFormatAreRefusedByFileLineAndField) {
  const FaceOpticsLine faces = FaceOpticsLine::Diffuse(0.5f, 0.2f);
  const auto request = [&faces] {
    WriteShadingDevicesRequest(Request(1, {0, 45, 0.025f, 0.6f, 0.02f, 0}, faces, 100000, 30));
  };
  const auto venetian = [&faces] {
    WriteRayFile({1, 100000, {0.866025, 0.5, 0}});
    WriteFlatSlatFile({1, 45, 0.025, 0.6, 0.02, faces, faces});
  };
  const auto pleated = [&faces] {
    WriteRayFile({1, 100000, {0.866025, 0.5, 0}});
    WritePleatFile({60, 0.02, 0.6, faces, faces});
  };
  const auto ok = ShadingStatus::Ok, content = ShadingStatus::BadContent, rays = ShadingStatus::BadRayRequest;
  const struct {
    const char* file;
    int line;          // replaced by text; 0: the whole file is
    const char* text;  // nullptr: the line is removed
    int (*entry)();
    ShadingStatus status;
    std::string reason;  // the refusal's, letter for letter
  } cases[] = {
      // Fractions where whole numbers stand.
      {kShadingDevicesDat, 5, "62584.5 30 90", ShadingDevices, content,
       "ShadingDevices.dat: ray density 62584.5 is not a whole number (line 5)"},
      {kShadingDevicesDat, 1, "1.5", ShadingDevices, content,
       "ShadingDevices.dat: device type 1.5 is not a whole number (line 1)"},
      {kRayoDat, 1, "1 62584.5", VenetianBlinds, content, "Rayo.dat: ray density 62584.5 is not a whole number (line 1)"},
      {kRayoDat, 1, "1.5 100000", PleatedBlinds, content, "Rayo.dat: ray mode 1.5 is not a whole number (line 1)"},
      {kLamaPlanaDat, 1, "0.5 45 0.025 0.6 0.02", VenetianBlinds, content,
       "LamaPlana.dat: flat flag 0.5 is not a whole number (line 1)"},
      {kRayoDat, 1, "1 1e300", VenetianBlinds, content,
       "Rayo.dat: ray density 1e+300 is beyond the range of a 32-bit integer (line 1)"},
      // Extra fields.
      {kShadingDevicesDat, 5, "100000 30 90 7", ShadingDevices, content,
       "ShadingDevices.dat: line 5 holds an extra field \"7\" after its 3 (ray density, incidence angle and azimuth)"},
      {kShadingDevicesDat, 2, "0 45 0.025 0.6 0.02 0 0", ShadingDevices, content,
       "ShadingDevices.dat: line 2 holds an extra field \"0\" after its 6 (geometry p1 to p6)"},
      {kEstorPlegadoDat, 1, "60 0.02 0.6 0.02", PleatedBlinds, content,
       "EstorPlegado.dat: line 1 holds an extra field \"0.02\" after its 3 (opening angle, facet length and depth)"},
      {kShadingDevicesDat, 6, "5", ShadingDevices, content,
       "ShadingDevices.dat: the file holds an extra field \"5\" on line 6, after its last line of fields (line 5)"},
      // Missing fields: in the middle of a line, at its end, a whole line.
      {kShadingDevicesDat, 2, "0 45 0.6 0.02 0", ShadingDevices, content,
       "ShadingDevices.dat: line 2 holds 5 of its 6 fields (geometry p1 to p6): 1 is missing"},
      {kShadingDevicesDat, 5, "100000 30", ShadingDevices, content,
       "ShadingDevices.dat: line 5 holds 2 of its 3 fields (ray density, incidence angle and azimuth): 1 is missing"},
      {kRayoDat, 2, "0.866025 0.5", VenetianBlinds, content,
       "Rayo.dat: line 2 holds 2 of its 3 fields (direction dx, dy and dz): 1 is missing"},
      {kRayoDat, 0, "1 100000\n0.866025 0.5 0\n", PleatedBlinds, content,
       "Rayo.dat: last field (always 0) is missing: the file ends after line 2"},
      {kLamaPlanaDat, 3, "", VenetianBlinds, content,
       "LamaPlana.dat: second face optics are missing: the file ends after line 2"},
      // A whole line before the last: named with the lines it could be, as many fields of the same
      // kind (the geometry of this request holds numbers beyond 0 to 1, which no optics line does).
      {kShadingDevicesDat, 3, nullptr, ShadingDevices, content,
       "ShadingDevices.dat: line 3 or 4 (first face optics or second face optics) is missing: the file holds 4 "
       "lines of fields, its format 5"},
      {kShadingDevicesDat, 1, nullptr, ShadingDevices, content,
       "ShadingDevices.dat: line 1 (device type) is missing: the file holds 4 lines of fields, its format 5"},
      {kRayoDat, 2, nullptr, VenetianBlinds, content,
       "Rayo.dat: line 2 (direction dx, dy and dz) is missing: the file holds 2 lines of fields, its format 3"},
      // Directions that launch no ray; light grazing the blind's plane is their limit and is traced.
      {kShadingDevicesDat, 5, "100000 95 90", ShadingDevices, rays,
       "the incidence angle must lie within -90 and 90 degrees (theta is 95)"},
      {kShadingDevicesDat, 5, "100000 -180 90", ShadingDevices, rays,
       "the incidence angle must lie within -90 and 90 degrees (theta is -180)"},
      {kShadingDevicesDat, 5, "100000 1e30 90", ShadingDevices, rays,
       "the incidence angle must lie within -90 and 90 degrees (theta is 1e+30)"},
      {kShadingDevicesDat, 5, "100000 90 90", ShadingDevices, ok, ""},
      {kRayoDat, 2, "0 0 0", VenetianBlinds, rays,
       "the incidence direction (0, 0, 0) has no length that can be normalised: it launches no ray"},
      {kRayoDat, 2, "-0.5 0.866025 0", PleatedBlinds, rays,
       "the incidence direction (-0.5, 0.866025, 0) points away from the blind (its x component is negative): it "
       "launches no ray"},
      {kRayoDat, 2, "-0.000000 1.000000 -0.000000", VenetianBlinds, ok, ""},
      // Face optics beyond 0 to 1.
      {kShadingDevicesDat, 3, "0 0.2 2.0 0.5 0.2 0.5", ShadingDevices, content,
       "ShadingDevices.dat: first face optics rho_dd 2 lies outside 0 to 1 (line 3)"},
      {kLamaPlanaDat, 3, "-0.7 0.2 0 0.5 0.2 0.5", VenetianBlinds, content,
       "LamaPlana.dat: second face optics tau_dd -0.7 lies outside 0 to 1 (line 3)"},
      {kEstorPlegadoDat, 2, "0 0.2 0 0.5 0.2 1.000001", PleatedBlinds, content,
       "EstorPlegado.dat: first face optics rho_dif 1.000001 lies outside 0 to 1 (line 2)"},
      // A request too fine for any density a request can carry.
      {kLamaPlanaDat, 1, "1 45 0.025 0.6 0.0001", VenetianBlinds, ShadingStatus::BadGeometry,
       "the ray density 100000 gives 1 launch line across the 0.0001 period of the cell, fewer than the 5 that "
       "resolve it, as does even the largest density a request can carry (2147483647): the geometry cannot be "
       "traced"},
      // Exactly its fields, on other lines.
      {kShadingDevicesDat, 0,
       "1 0 45 0.025 0.6 0.02 0\n0 0.2 0 0.5 0.2 0.5 0 0.2 0 0.5 0.2 0.5 100000\n30\n90", ShadingDevices, ok, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line) + ": " + (c.text ? c.text : "removed"));
    ScratchDirectory scratch;
    const bool dispatched = c.entry == ShadingDevices;
    if (dispatched)
      request();
    else if (c.entry == VenetianBlinds)
      venetian();
    else
      pleated();
    if (c.line == 0) {
      WriteText(c.file, c.text);
    } else {
      std::vector<std::string> lines;
      std::istringstream in(FileText(c.file));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      lines.resize(std::max(lines.size(), static_cast<std::size_t>(c.line)));
      if (c.text == nullptr)
        lines.erase(lines.begin() + (c.line - 1));
      else
        lines[static_cast<std::size_t>(c.line - 1)] = c.text;
      std::string text;
      for (const std::string& line : lines) text += line + "\n";
      WriteText(c.file, text);
    }
    const char* result = dispatched ? kShadingDevicesOut : kOptlPrptOut;
    WriteText(result, "stale\n");
    EXPECT_EQ(c.entry(), static_cast<int>(c.status));
    EXPECT_EQ(TakeShadingFailure(), c.reason);
    EXPECT_EQ(FileExists(result), c.status == ok);
  }
}

}  // namespace
}  // namespace qor::shading
