#include "data/standard_spectra.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <unordered_map>

#include "files/regular_file.h"
#include "format/number_format.h"
#include "data/file_snapshot.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

constexpr double kWavelengthTolerance = 0.01;  // nm

}  // namespace

void StandardSpectra::Free() {
  for (Spectrum* array : {&d65_, &xBar_, &yBar_, &zBar_}) Spectrum().swap(*array);
  for (Spectrum& colour : testColour_) Spectrum().swap(colour);
}

int StandardSpectra::Load() {
  Spectrum* const curves[] = {&d65_, &xBar_, &yBar_, &zBar_};
  try {
    for (Spectrum* array : curves) array->assign(kWavelengths, 0.0);
  } catch (const std::bad_alloc&) {
    ShowOutOfMemory();
    return 0;
  }
  std::size_t file = 0;
  for (Spectrum* array : curves)
    if (!ReadSpectrumFile(*array, kFileNames[file++])) return 0;
  for (Spectrum& colour : testColour_) {
    try {
      colour.assign(kWavelengths, 0.0);
    } catch (const std::bad_alloc&) {
      ShowOutOfMemory();
      return 0;
    }
    if (!ReadSpectrumFile(colour, kFileNames[file++])) return 0;
  }
  return 1;
}

namespace {

// The most of a spectra file that is read, in one read: its 41 pairs take some 1.5 KB, and what
// lies after them is not read.
constexpr std::size_t kMostRead = std::size_t{1} << 20;

// The file's text, up to kMostRead bytes of it, or none when it cannot be read (missing, no regular
// file, a read error). Whether the text is the whole file goes to whole.
std::optional<std::string> FileText(const std::string& fileName, bool& whole) {
  qor::files::FileRead read = qor::files::ReadRegularFile(fileName.c_str(), kMostRead, qor::files::BeyondLimit::FirstBytes);
  if (read.outcome != qor::files::FileRead::Outcome::Read) return std::nullopt;
  whole = read.whole;
  return std::move(read.text);
}

// The values of every file read whole, by the file's name, with the file as it was just before it
// was read: a file that is still the same file unchanged (the same device and inode, so also in the
// same folder) is not read again. One look at the file tells.
struct ReadFile {
  FileSnapshot file;
  StandardSpectra::Spectrum values;
};

std::unordered_map<std::string, ReadFile>& FilesRead() {
  static std::unordered_map<std::string, ReadFile> read;
  return read;
}

// Reads the 41 pairs of a file's text (whole: all of the file, else its first kMostRead bytes) into
// values. Returns what is wrong with the text, or nothing when its 41 pairs were read.
std::optional<std::string> ReadPairs(std::string_view text, bool whole, StandardSpectra::Spectrum& values) {
  constexpr int kPairs = StandardSpectra::kWavelengths;
  const std::string needed = " of the " + std::to_string(kPairs) + " pairs it needs";
  qor::fmt::NumberScanner scanner(text);
  const auto line = [&] {
    const std::string_view read = text.substr(0, text.size() - scanner.Rest().size());
    return std::to_string(std::count(read.begin(), read.end(), '\n') + 1);
  };
  for (int i = 1; i <= kPairs; ++i) {
    const auto wavelength = scanner.NextDouble();
    const auto value = wavelength ? scanner.NextDouble() : std::nullopt;
    // A text cut at kMostRead ends where reading stopped, perhaps within a number.
    if (!whole && scanner.Rest().empty())
      return "reading stopped at the end of its first MiB after " + std::to_string(i - 1) + needed;
    if (!value && scanner.AtEnd())
      return "it holds " + std::to_string(i - 1) + needed + " (380 to 780 nm in steps of 10 nm)";
    const std::string stopped = "reading stopped at line " + line() + ", where pair " + std::to_string(i);
    if (!value) return stopped + " is not two numbers";
    // A file on another wavelength grid would be read shifted. Every standard curve is finite and
    // not negative.
    const int expected = 370 + 10 * i;
    if (std::fabs(*wavelength - expected) > kWavelengthTolerance)
      return stopped + " is at " + qor::fmt::Format("%g", *wavelength) + " nm instead of " + std::to_string(expected) +
             " nm";
    if (!std::isfinite(*value)) return stopped + " has a value that is not a finite number";
    if (*value < 0) return stopped + " has a negative value";
    values.push_back(*value);
  }
  return std::nullopt;
}

}  // namespace

int StandardSpectra::ReadSpectrumFile(Spectrum& array, const std::string& fileName) {
  const std::optional<FileSnapshot> file = FileSnapshot::Of(fileName);
  const auto known = FilesRead().find(fileName);
  if (file && known != FilesRead().end() && known->second.file.StillMatches(*file)) {
    array = known->second.values;
    return 1;
  }
  bool whole = false;
  const std::optional<std::string> text = file ? FileText(fileName, whole) : std::nullopt;
  if (!text) {
    ShowMessage("Cannot open file " + fileName, "Error", MB_OK);
    return 0;
  }
  Spectrum values;
  if (const std::optional<std::string> fault = ReadPairs(*text, whole, values)) {
    ShowMessage("Cannot read the file " + fileName + ": " + *fault, "Error", MB_OK);
    return 0;
  }
  FilesRead().insert_or_assign(fileName, ReadFile{*file, values});
  array = std::move(values);
  return 1;
}

bool StandardSpectra::Complete() const {
  const auto whole = [](const Spectrum& spectrum) { return spectrum.size() == static_cast<std::size_t>(kWavelengths); };
  for (const Spectrum* curve : {&d65_, &xBar_, &yBar_, &zBar_})
    if (!whole(*curve)) return false;
  for (const Spectrum& colour : testColour_)
    if (!whole(colour)) return false;
  return true;
}

}  // namespace qor::calc
