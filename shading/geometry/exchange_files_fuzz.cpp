// Fuzz target of the exchange-file codec. The first byte of an input picks the file (0 to 6 from
// '0'), the rest is its text. Every reader reads it or refuses it with a ShadingFailure; what it
// reads, its writer writes (or refuses with a ShadingFailure), and reading that back gives the same
// fields: within the six decimals of "%f" the first time, exactly once they have passed through it.

#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/exchange_files.h"
#include "geometry/shading_failure.h"

namespace qor::shading {
namespace {

using Fields = std::vector<double>;

void Append(Fields& fields, const FaceOpticsLine& line) {
  for (const float value : line.Values()) fields.push_back(value);
}

void Append(Fields& fields, const ResultLine& line) {
  for (const double value : line.Values()) fields.push_back(value);
}

// One file: its name, and reading it as fields or writing them back after a read.
struct Codec {
  const char* name;
  Fields (*readFields)(const std::string& path);  // reads the file, then writes what it read back to it
};

template <typename File, File (*Read)(const std::string&, const ExchangeFolder&),
          void (*Write)(const File&, const std::string&, ExchangeFolder&), Fields (*FieldsOf)(const File&)>
Fields ReadAndRewrite(const std::string& path) {
  const File file = Read(path, CurrentDirectory());
  Write(file, path, CurrentDirectory());
  return FieldsOf(file);
}

Fields RequestFields(const ShadingDevicesRequest& r) {
  Fields f{static_cast<double>(r.deviceType)};
  for (const float g : r.geometry) f.push_back(g);
  Append(f, r.firstFace);
  Append(f, r.secondFace);
  f.insert(f.end(), {static_cast<double>(r.rayDensity), r.theta, r.phi});
  return f;
}
Fields ResultFields(const OpticalResult& r) {
  Fields f;
  Append(f, r.front);
  Append(f, r.back);
  return f;
}
Fields FlatFields(const FlatSlatFile& s) {
  Fields f{static_cast<double>(s.flatFlag), s.slatAngle, s.width, s.depth, s.distance};
  Append(f, s.firstFace);
  Append(f, s.secondFace);
  return f;
}
Fields CurvedFields(const CurvedSlatFile& s) {
  Fields f{s.marker, s.rise, s.slatAngle, s.chord, s.depth, s.distance};
  Append(f, s.firstFace);
  Append(f, s.secondFace);
  return f;
}
Fields ArcFields(const SlatArcFile& a) {
  Fields f{a.depth, a.distance, a.radius, a.startAngle, a.endAngle};
  Append(f, a.convexFace);
  Append(f, a.concaveFace);
  return f;
}
Fields PleatFields(const PleatFile& p) {
  Fields f{p.openingAngle, p.facetLength, p.depth};
  Append(f, p.firstFace);
  Append(f, p.secondFace);
  return f;
}
Fields RayFields(const RayFile& r) {
  return {static_cast<double>(r.mode), r.density, r.direction[0], r.direction[1], r.direction[2]};
}

const Codec kCodecs[] = {
    {kShadingDevicesDat,
     ReadAndRewrite<ShadingDevicesRequest, ReadShadingDevicesRequest, WriteShadingDevicesRequest, RequestFields>},
    {kOptlPrptOut, ReadAndRewrite<OpticalResult, ReadResultFile, WriteResultFile, ResultFields>},
    {kLamaPlanaDat, ReadAndRewrite<FlatSlatFile, ReadFlatSlatFile, WriteFlatSlatFile, FlatFields>},
    {kPersianaRevisDat, ReadAndRewrite<CurvedSlatFile, ReadCurvedSlatFile, WriteCurvedSlatFile, CurvedFields>},
    {kPersianaDat, ReadAndRewrite<SlatArcFile, ReadSlatArcFile, WriteSlatArcFile, ArcFields>},
    {kEstorPlegadoDat, ReadAndRewrite<PleatFile, ReadPleatFile, WritePleatFile, PleatFields>},
    {kRayoDat, ReadAndRewrite<RayFile, ReadRayFile, WriteRayFile, RayFields>},
};

// "%f" keeps six decimals; a single-precision field is rounded again when it is read.
bool Close(double first, double again) {
  return std::fabs(first - again) <= 5.0000001e-7 + 1.2e-7 * std::fabs(first);
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "exchange_files_fuzz: %s\n", what);
  std::abort();
}

// The files are written in a folder of this process's own, removed at its end (the name is kept
// past the destruction of static objects for that).
const std::string& Folder() {
  static const std::string* const folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-exchange-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return new std::string(pattern);
  }();
  return *folder;
}

}  // namespace
}  // namespace qor::shading

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qor::shading;
  if (size == 0) return 0;
  const Codec& codec = kCodecs[static_cast<unsigned char>(data[0] - '0') % std::size(kCodecs)];
  const std::string path = Folder() + "/" + codec.name;
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
  }
  Fields first, again, third;
  try {
    first = codec.readFields(path);
  } catch (const ShadingFailure&) {
    return 0;  // refused as it stands
  }
  try {
    again = codec.readFields(path);
  } catch (const ShadingFailure&) {
    Check(false, "a file its own writer wrote is refused by its reader");
  }
  Check(first.size() == again.size(), "the rewritten file reads back with other fields");
  for (std::size_t i = 0; i < first.size(); ++i)
    Check(Close(first[i], again[i]), "a field changed beyond the rounding of %f");
  third = codec.readFields(path);
  Check(again == third, "a field changed on a second rewrite");
  return 0;
}
