/*
 * Turns a glazing record into the text of a pane file and puts that text on disk. Writing applies
 * the record's rules first, then builds the whole text in memory, and only then touches the
 * folder, so a value that cannot be written raises while the old file still stands. Codes become
 * words through small switch functions that raise for a code outside their list. The finished text
 * goes to a scratch file that is renamed over the target.
 */
#include "pane_file_writer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "automation/automation_error.h"
#include "emittance_source.h"
#include "error_text.h"
#include "file_system.h"
#include "glazing_codes.h"
#include "layer_structure_text.h"
#include "number_text.h"
#include "program_names.h"
#include "text_utility.h"
#include "utility_error_code.h"
#include "value_check.h"

namespace qor::dbm {
namespace {

constexpr char kLineEnd[] = "\r\n";

// The default branch also catches units that exist as codes but have no word in the file, such as
// wavenumber.
const char* WavelengthUnitWord(std::int32_t unit) {
  switch (unit) {
    case GlazingWavelengthUnit::Micrometres: return "Microns";
    case GlazingWavelengthUnit::Nanometres: return "Nanometers";
    default: RaiseInvalidValue("Unknown wavelength unit");
  }
}

const char* GlazingTypeWord(std::int32_t type) {
  switch (type) {
    case GlazingTypeCode::Monolithic: return "Monolithic";
    case GlazingTypeCode::Film: return "Film";
    case GlazingTypeCode::Coated: return "Coated";
    case GlazingTypeCode::AppliedFilm: return "Applied Film";
    case GlazingTypeCode::Laminate: return "Laminate";
    case GlazingTypeCode::Interlayer: return "Interlayer";
    case GlazingTypeCode::Unknown: return "Unknown";
    default: RaiseInvalidValue("Unknown glazing type");
  }
}

// NotSet has an empty word, so its line is still written, as "{ Coated Side:  }"; a code outside
// the list, such as 6, raises.
const char* CoatedSideWord(std::int32_t side) {
  switch (side) {
    case CoatedSideCode::Front: return "Front";
    case CoatedSideCode::Back: return "Back";
    case CoatedSideCode::Both: return "Both";
    case CoatedSideCode::Neither: return "Neither";
    case CoatedSideCode::Unknown: return "Unknown";
    case CoatedSideCode::NotSet: return "";
    default: RaiseInvalidValue("Unknown coated_side type");
  }
}

// "{ key: value }"; a value with a brace would end or nest the comment, so it cannot be written.
std::string CommentLine(const char* key, const std::string& value) {
  if (value.find_first_of("{}") != std::string::npos) {
    RaiseInvalidValue(std::string("The ") + key + " '" + value + "' holds a brace, which a pane file cannot hold");
  }
  return std::string("{ ") + key + ": " + value + " }" + kLineEnd;
}

// The values stand by position after "Emis=", so a back value alone would look like a front one
// and is refused. With neither set the result is empty and the file has no emissivity line at all.
std::string EmissivityLine(const GlazingData& record) {
  const bool front = record.ef() != kUnknownEmissivity;
  const bool back = record.eb() != kUnknownEmissivity;
  Utility::AssertCode(front || !back, UtilityErrorCode::kEmissivitiesNotSet);
  if (front && back) {
    return "{ Emissivity, front back } Emis= " + SingleText(record.ef()) + " " + SingleText(record.eb()) + kLineEnd;
  }
  if (front) return "{ Emissivity, front } Emis= " + SingleText(record.ef()) + kLineEnd;
  return "";
}

// One transmittance is written per row, Tf; a Tb that differs from it is not carried by the file.
std::string Rows(const GlazingData& record) {
  const auto& spectrum = record.SpectralData();
  if (!spectrum) throw automation::PlatformError(automation::kObjectNotSet, kProjectSource);
  std::string rows;
  for (std::size_t i = 0; i < spectrum->count(); ++i) {
    const auto index = static_cast<std::ptrdiff_t>(i);
    rows += FixedText(spectrum->wl(index), 3) + "    " + FixedText(spectrum->Tf(index), 4) + "    " +
            FixedText(spectrum->Rf(index), 4) + "    " + FixedText(spectrum->Rb(index), 4) + kLineEnd;
  }
  return rows;
}

// Creates a new file beside the target, writes the text into it and puts it in the target's place.
void ReplaceFile(const std::string& path, const std::string& text) {
  const std::size_t slash = path.find_last_of('/');
  // The scratch file lies in the target's folder because rename cannot cross file systems. For
  // "panes/a.txt" the pattern is "panes/.qor-write-XXXXXX"; without a slash the folder part is
  // empty. mkstemp puts the real name into the string, which rename and unlink use later.
  std::string scratch = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + ".qor-write-XXXXXX";
  const int fd = ::mkstemp(scratch.data());
  if (fd < 0) throw FileSystem::FileError(errno, path);
  int failure = 0;
  struct stat existing {};
  // mkstemp makes a file that only its owner can open, so the mode is set by hand: that of the
  // existing target, or for a new file 0666 less the process mask, where a mask of 022 gives 0644.
  mode_t mode = 0;
  if (::stat(path.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) failure = errno;
  // write may take just part of the text, so the loop goes on from the bytes accepted. An
  // interrupted call leaves failure at 0 and is tried again.
  for (std::size_t written = 0; failure == 0 && written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno != EINTR) failure = errno;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so that the target's name does not come to stand for content that
  // is not yet on disk.
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  // The file is closed after a failure too, but the first error is the one reported.
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(scratch.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(scratch.c_str());
    throw FileSystem::FileError(failure, path);
  }
}

}  // namespace

std::string SpectralFileText(const GlazingData& record) {
  std::string text = std::string("{ Units, Wavelength Units } ") + (record.unit() == UnitSystem::IP ? "IP " : "SI ") +
                     WavelengthUnitWord(record.WavelengthUnit()) + kLineEnd;
  text += "{ Thickness } " + SingleText(record.Thickness()) + kLineEnd;
  text += "{ Conductivity } " + SingleText(record.Conductivity()) + kLineEnd;
  text += "{ IR Transmittance } TIR=" + SingleText(record.TfIR()) + kLineEnd;
  text += EmissivityLine(record);
  text += std::string("{ }") + kLineEnd;
  text += CommentLine("Ef_Source", Utility::EmittanceSourceName(record.ef_source()));
  text += CommentLine("Eb_Source", Utility::EmittanceSourceName(record.eb_source()));
  text += CommentLine("IGDB_Checksum", std::to_string(record.IGDBChecksum()));
  text += CommentLine("Product Name", record.productname());
  text += CommentLine("Manufacturer", record.supplier());
  text += CommentLine("NFRC ID", record.NFRC_id() == kUnknownId ? "" : std::to_string(record.NFRC_id()));
  text += CommentLine("Type", GlazingTypeWord(record.GlazingType()));
  text += CommentLine("Material", record.material());
  text += CommentLine("Coating Name", record.CoatingName());
  text += CommentLine("Coated Side", CoatedSideWord(record.CoatedSide()));
  text += CommentLine("Substrate Filename", record.SubstrateFilename());
  text += CommentLine("Appearance", record.Appearance());
  text += CommentLine("Acceptance", record.Acceptance());
  text += CommentLine("Structure", StructureText(record));
  text += Rows(record);
  return text;
}

// The path is built first, so a name refused there leaves the record unchanged. The rules must run
// before the text is built, or their fills would not reach the file.
void WriteSpectralFile(std::string_view folder, std::string_view filename, GlazingData& record) {
  const std::string path = FileSystem::PathInFolder(folder, filename);
  record.EnforceSemantics();
  ReplaceFile(path, SpectralFileText(record));
}

}  // namespace qor::dbm
