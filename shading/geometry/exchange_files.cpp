/*
 * Converts the exchange structures to text and back, with the text kept on disk or in a map in
 * memory. A read passes from the folder's Read through ReadFields into a FieldReader, which hands
 * out fields in order, so a reader's calls must follow its format table and close with End, unless
 * a flag or marker stops it early. A write formats the whole text first and gives it to the folder
 * in one call. The table, reader and writer of a format describe one sequence of fields and have
 * to change together.
 */
#include "geometry/exchange_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "files/regular_file.h"
#include "format/number_format.h"
#include "geometry/exchange_fields.h"
#include "geometry/shading_failure.h"

namespace qor::shading {
namespace {

// Lets a name absent from memory fail with the status and wording of a failed open on disk.
[[noreturn]] void FailToOpen(const std::string& path, int error) {
  throw ShadingFailure(ShadingStatus::CannotRead, "cannot open " + path + ": " + std::strerror(error));
}

// Why the file at path could not be opened: what stands there instead, or the system's reason.
std::string WhyNot(const char* noFile, int error) {
  return noFile != nullptr ? std::string("it is ") + noFile + ", not a file" : std::strerror(error);
}

class CurrentDirectoryFolder final : public ExchangeFolder {
public:
  std::string Read(const std::string& path) const override {
    // The largest size_t as the limit means that no length of file is refused here.
    qor::files::FileRead read = qor::files::ReadRegularFile(path.c_str(), std::numeric_limits<std::size_t>::max());
    if (read.outcome == qor::files::FileRead::Outcome::NotOpened)
      throw ShadingFailure(ShadingStatus::CannotRead, "cannot open " + path + ": " + WhyNot(read.noFile, read.error));
    if (read.outcome == qor::files::FileRead::Outcome::NotRead)
      throw ShadingFailure(ShadingStatus::CannotRead, "cannot read " + path);
    return std::move(read.text);
  }

  // Writes the whole text or, failing that, removes what was written.
  void Write(const std::string& path, const std::string& text) override {
    const char* noFile = nullptr;
    // O_TRUNC drops the old content as soon as the open succeeds, so a later failure cannot bring
    // it back; the name is then removed instead.
    const int file = qor::files::OpenRegularFile(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, noFile);
    if (file < 0)
      throw ShadingFailure(ShadingStatus::CannotWrite, "cannot create " + path + ": " + WhyNot(noFile, errno));
    std::size_t written = 0;
    // A short write advances written and the next pass sends the rest; one interrupted by a signal
    // is repeated. Another error leaves the loop with written below the size, which is how the
    // test after the close recognises it. An empty text skips the loop and leaves an empty file.
    while (written < text.size()) {
      const ssize_t put = write(file, text.data() + written, text.size() - written);
      if (put > 0)
        written += static_cast<std::size_t>(put);
      else if (put < 0 && errno != EINTR)
        break;
    }
    // Closed before the outcome is judged, so the descriptor is released on both paths. The result
    // counts because some file systems report a failed write only at the close.
    const bool closed = close(file) == 0;
    if (written < text.size() || !closed) {
      unlink(path.c_str());
      throw ShadingFailure(ShadingStatus::CannotWrite, "cannot write " + path);
    }
  }

  bool Remove(const std::string& path) override { return qor::files::RemoveRegularFile(path.c_str()); }
};

// The fields of the file at path in the folder, in the lines of its format.
FieldReader ReadFields(const std::string& path, const ExchangeFolder& folder, std::span<const FormatLine> format) {
  // FieldReader cannot be copied, since its tokens are views into its own text; returning the
  // temporary directly builds it in the caller. It refers to the format without copying it, so the
  // table passed must outlive the reader, as the constants below do.
  return FieldReader(path, folder.Read(path), format);
}

// The lines of each file's format.
constexpr FormatLine kFirstFaceLine{6, "first face optics", true}, kSecondFaceLine{6, "second face optics", true};
// The counts must add up to the fields that the reader asks for: here 1 + 6 + 6 + 6 + 3 = 22, as
// ReadShadingDevicesRequest takes one device type, six geometry values, two optics lines of six,
// and three last values.
constexpr FormatLine kShadingDevicesLines[] = {{1, "device type"},
                                               {6, "geometry p1 to p6"},
                                               kFirstFaceLine,
                                               kSecondFaceLine,
                                               {3, "ray density, incidence angle and azimuth"}};
// Not marked as fractions: ReadResultLine reads these with Single, which asks for no range from 0
// to 1.
constexpr FormatLine kResultLines[] = {{6, "front result"}, {6, "back result"}};
constexpr FormatLine kFlatSlatLines[] = {
    {5, "flat flag, slat angle, slat width, depth and slat distance"}, kFirstFaceLine, kSecondFaceLine};
constexpr FormatLine kCurvedSlatLines[] = {
    {6, "marker, rise, slat angle, chord, depth and slat distance"}, kFirstFaceLine, kSecondFaceLine};
constexpr FormatLine kSlatArcLines[] = {{2, "depth and slat distance"},
                                        {3, "arc radius, start angle and end angle"},
                                        {6, "convex face optics", true},
                                        {6, "concave face optics", true}};
constexpr FormatLine kPleatLines[] = {{3, "opening angle, facet length and depth"}, kFirstFaceLine, kSecondFaceLine};
constexpr FormatLine kRayLines[] = {
    {2, "ray mode and ray density"}, {3, "direction dx, dy and dz"}, {1, "last field (always 0)"}};

// The end is a parameter for persiana.dat, whose last line stops without a line feed. Six decimals
// are kept, so 0.1234567 is written as 0.123457.
std::string OpticsText(const FaceOpticsLine& line, const char* end = "\n") {
  return fmt::Format("%f %f %f %f %f %f%s", line.tauDirect, line.tauDirectToDiffuse, line.rhoDirect,
                     line.rhoDirectToDiffuse, line.tauDiffuse, line.rhoDiffuse, end);
}

// ReadResultLine passes the values to FromValues by position, so a change of order here needs the
// same change there.
std::string ResultText(const ResultLine& line) {
  return fmt::Format("%f %f %f %f %f %f\n", line.tauDirect, line.tauDirectToDiffuse, line.rhoDirect,
                     line.rhoDirectToDiffuse, line.tauDiffuse, line.rhoDiffuse);
}

// Each value passes through single precision before it is stored as a double, so 0.1 comes back as
// about 0.1000000015. All six share one name, so a message tells the front line from the back, not
// which value of it.
ResultLine ReadResultLine(FieldReader& reader, const char* what) {
  std::array<double, 6> values{};
  for (double& value : values) value = reader.Single(what);
  return ResultLine::FromValues(values);
}

// A real written with "%d": it must be a whole number of 32-bit range.
int WholeNumber(double value, const std::string& path, const char* field) {
  // The range is tested first and in negated form, so NaN is refused too and the cast below stays
  // defined. For example, 3.0 gives 3, while 2.5 fails the trunc test and 3e9 lies above
  // 2147483647.
  if (!(value >= INT_MIN && value <= INT_MAX) || value != std::trunc(value))
    throw ShadingFailure(ShadingStatus::BadContent,
                         path + ": " + field + " " + fmt::Format("%g", value) + " is not a 32-bit whole number");
  return static_cast<int>(value);
}

}  // namespace

ExchangeFolder& CurrentDirectory() {
  // Built on the first call and shared by every later one; the class has no fields, so callers
  // share nothing but the directory itself.
  static CurrentDirectoryFolder folder;
  return folder;
}

std::string MemoryFolder::Read(const std::string& name) const {
  // Looked up with find, because operator[] would add an empty file for an unknown name and cannot
  // be used in a const method.
  const auto file = files_.find(name);
  if (file == files_.end()) FailToOpen(name, ENOENT);
  return file->second;
}

// Creates the entry or replaces its whole text, as the truncating open does on disk.
void MemoryFolder::Write(const std::string& name, const std::string& text) { files_[name] = text; }

bool MemoryFolder::Remove(const std::string& name) { return files_.erase(name) != 0; }

ShadingDevicesRequest ReadShadingDevicesRequest(const std::string& path, const ExchangeFolder& folder) {
  FieldReader reader = ReadFields(path, folder, kShadingDevicesLines);
  ShadingDevicesRequest request;
  // Any 32-bit whole number passes here, including one that DeviceType does not name.
  request.deviceType = reader.Integer("device type");
  // Names stand at the index of their value, so a bad third number is reported as geometry p3.
  // They cover both blinds, since the meaning of p3 depends on the device type.
  static constexpr const char* kGeometryFields[] = {
      "geometry p1 (pleat opening angle)", "geometry p2 (90 minus the slat angle)",
      "geometry p3 (slat width or facet length)", "geometry p4 (depth of the cell)",
      "geometry p5 (slat distance)", "geometry p6 (rise of a curved slat)"};
  for (std::size_t i = 0; i < request.geometry.size(); ++i) request.geometry[i] = reader.Single(kGeometryFields[i]);
  request.firstFace = reader.Optics("first face optics");
  request.secondFace = reader.Optics("second face optics");
  request.rayDensity = reader.Integer("ray density");
  request.theta = reader.Single("incidence angle");
  request.phi = reader.Single("azimuth");
  // Refuses anything left after the azimuth; without this call the reader would not ask whether
  // the file goes on.
  reader.End();
  return request;
}

void WriteShadingDevicesRequest(const ShadingDevicesRequest& request, const std::string& path,
                                ExchangeFolder& folder) {
  const auto& g = request.geometry;
  folder.Write(path, fmt::Format("%d\n", request.deviceType) +
                         fmt::Format("%f %f %f %f %f %f\n", g[0], g[1], g[2], g[3], g[4], g[5]) +
                         OpticsText(request.firstFace) + OpticsText(request.secondFace) +
                         fmt::Format("%d %f %f\n", request.rayDensity, request.theta, request.phi));
}

OpticalResult ReadResultFile(const std::string& path, const ExchangeFolder& folder) {
  FieldReader reader = ReadFields(path, folder, kResultLines);
  OpticalResult result;
  result.front = ReadResultLine(reader, "front result");
  result.back = ReadResultLine(reader, "back result");
  reader.End();
  return result;
}

void WriteResultFile(const OpticalResult& result, const std::string& path, ExchangeFolder& folder) {
  folder.Write(path, ResultText(result.front) + ResultText(result.back));
}

FlatSlatFile ReadFlatSlatFile(const std::string& path, const ExchangeFolder& folder) {
  FieldReader reader = ReadFields(path, folder, kFlatSlatLines);
  FlatSlatFile file;
  file.flatFlag = reader.Integer("flat flag");
  // With another flag the remaining members keep their defaults, and End is not called either.
  if (file.flatFlag != 1) return file;
  file.slatAngle = reader.Real("slat angle");
  file.width = reader.Real("slat width");
  file.depth = reader.Real("depth");
  file.distance = reader.Real("slat distance");
  file.firstFace = reader.Optics("first face optics");
  file.secondFace = reader.Optics("second face optics");
  reader.End();
  return file;
}

// Writes every field whatever the flag, so a file read with flag 0 is written back with a geometry
// of zeros.
void WriteFlatSlatFile(const FlatSlatFile& file, const std::string& path, ExchangeFolder& folder) {
  folder.Write(path, fmt::Format("%d %f %f %f %f\n", file.flatFlag, file.slatAngle, file.width, file.depth,
                                 file.distance) +
                         OpticsText(file.firstFace) + OpticsText(file.secondFace));
}

CurvedSlatFile ReadCurvedSlatFile(const std::string& path, const ExchangeFolder& folder) {
  FieldReader reader = ReadFields(path, folder, kCurvedSlatLines);
  CurvedSlatFile file;
  file.marker = reader.Real("marker");
  // The marker is read as a real, so 1.0 goes on, while 1.5 returns here with the other members at
  // their defaults; WriteCurvedSlatFile would then refuse that 1.5.
  if (file.marker != 1.0) return file;
  file.rise = reader.Real("rise");
  file.slatAngle = reader.Real("slat angle");
  file.chord = reader.Real("chord");
  file.depth = reader.Real("depth");
  file.distance = reader.Real("slat distance");
  file.firstFace = reader.Optics("first face optics");
  file.secondFace = reader.Optics("second face optics");
  reader.End();
  return file;
}

void WriteCurvedSlatFile(const CurvedSlatFile& file, const std::string& path, ExchangeFolder& folder) {
  // The marker is held as a double but written with "%d". Checking it before the folder is touched
  // leaves an existing file as it was when the marker is refused.
  const int marker = WholeNumber(file.marker, path, "marker");
  folder.Write(path, fmt::Format("%d %f %f %f %f %f\n", marker, file.rise, file.slatAngle, file.chord, file.depth,
                                 file.distance) +
                         OpticsText(file.firstFace) + OpticsText(file.secondFace));
}

SlatArcFile ReadSlatArcFile(const std::string& path, const ExchangeFolder& folder) {
  FieldReader reader = ReadFields(path, folder, kSlatArcLines);
  SlatArcFile file;
  file.depth = reader.Real("depth");
  file.distance = reader.Real("slat distance");
  file.radius = reader.Real("arc radius");
  file.startAngle = reader.Real("start angle");
  file.endAngle = reader.Real("end angle");
  file.convexFace = reader.Optics("convex face optics");
  file.concaveFace = reader.Optics("concave face optics");
  reader.End();
  return file;
}

void WriteSlatArcFile(const SlatArcFile& file, const std::string& path, ExchangeFolder& folder) {
  // The last line has no line feed.
  folder.Write(path, fmt::Format("%lf %lf\n", file.depth, file.distance) +
                         fmt::Format("%lf %lf %lf\n", file.radius, file.startAngle, file.endAngle) +
                         OpticsText(file.convexFace) + OpticsText(file.concaveFace, ""));
}

PleatFile ReadPleatFile(const std::string& path, const ExchangeFolder& folder) {
  FieldReader reader = ReadFields(path, folder, kPleatLines);
  PleatFile file;
  file.openingAngle = reader.Real("opening angle");
  file.facetLength = reader.Real("facet length");
  file.depth = reader.Real("depth");
  file.firstFace = reader.Optics("first face optics");
  file.secondFace = reader.Optics("second face optics");
  reader.End();
  return file;
}

// An opening angle of 180 is written as 180.000000 and reads back exactly, which matters because
// that value selects the flat sheet. Rounding to six decimals also turns 179.9999999 into 180.
void WritePleatFile(const PleatFile& file, const std::string& path, ExchangeFolder& folder) {
  folder.Write(path, fmt::Format("%f %f %f\n", file.openingAngle, file.facetLength, file.depth) +
                         OpticsText(file.firstFace) + OpticsText(file.secondFace));
}

RayFile ReadRayFile(const std::string& path, const ExchangeFolder& folder) {
  FieldReader reader = ReadFields(path, folder, kRayLines);
  RayFile file;
  file.mode = reader.Integer("ray mode");
  // Kept as a double in RayFile, but a fraction such as 2.5 is refused here.
  file.density = reader.Integer("ray density");
  static constexpr const char* kComponents[] = {"direction dx", "direction dy", "direction dz"};
  for (std::size_t i = 0; i < file.direction.size(); ++i) file.direction[i] = reader.Real(kComponents[i]);
  // Read only to step past it, so that End finds nothing left; the value is dropped, and a number
  // other than 0 is accepted.
  reader.Real("last field (always 0)");
  reader.End();
  return file;
}

Vec3 RayFile::Incidence() const {
  if (mode == static_cast<int>(RayMode::Direct)) {
    // For example, (2, 0, 0) becomes (1, 0, 0). (0, 0, 0) keeps its length of 0, misses 1 by more
    // than 0.001 and is refused below; the negated comparison refuses a NaN length as well.
    const Vec3 towardsSource = Vec3::FromDoubles(direction[0], direction[1], direction[2]).Normalised();
    // Messages quote the components as the file gave them, not the normalised ones.
    const std::string given = fmt::Format("(%g, %g, %g)", direction[0], direction[1], direction[2]);
    // Normalised leaves a vector too short to divide by as it is.
    if (!(std::fabs(towardsSource.Length() - 1) < 1e-3))
      throw ShadingFailure(ShadingStatus::BadRayRequest, "the incidence direction " + given +
                                                             " has no length that can be normalised: it launches no ray");
    // Light along the plane of the blind (x 0, at 90 degrees) is the grazing limit, which enters nowhere.
    if (direction[0] < 0)
      throw ShadingFailure(ShadingStatus::BadRayRequest,
                           "the incidence direction " + given +
                               " points away from the blind (its x component is negative): it launches no ray");
    return towardsSource;
  }
  // The direction read from the file is ignored here. A direct result has a length within 0.001 of
  // 1, so the zero vector cannot be mistaken for one.
  if (mode == static_cast<int>(RayMode::Diffuse)) return {};
  throw ShadingFailure(ShadingStatus::BadRayRequest, fmt::Format("unknown ray mode %d", mode));
}

void WriteRayFile(const RayFile& file, const std::string& path, ExchangeFolder& folder) {
  const auto& d = file.direction;
  // The density is checked while the text is being built, before Write is called, so a refused one
  // leaves the old file alone. The closing 0.0 fills the last field, which ReadRayFile expects and
  // discards.
  folder.Write(path, fmt::Format("%d %d\n", file.mode, WholeNumber(file.density, path, "ray density")) +
                         fmt::Format("%f %f %f\n", d[0], d[1], d[2]) + fmt::Format("%f\n", 0.0));
}

}  // namespace qor::shading
