#include "data/standard_spectra.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <system_error>

#include "format/number_format.h"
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
    return 0;
  }
  std::size_t file = 0;
  for (Spectrum* array : curves)
    if (!ReadSpectrumFile(*array, kFileNames[file++])) return 0;
  for (Spectrum& colour : testColour_) {
    try {
      colour.assign(kWavelengths, 0.0);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    if (!ReadSpectrumFile(colour, kFileNames[file++])) return 0;
  }
  return 1;
}

namespace {

// The whole file, or none when it cannot be read (missing, a folder, a read error).
std::optional<std::string> FileText(const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return std::nullopt;
  try {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

}  // namespace

int StandardSpectra::ReadSpectrumFile(Spectrum& array, const std::string& fileName) {
  Spectrum values;
  if (const std::optional<std::string> text = FileText(fileName)) {
    qor::fmt::NumberScanner scanner(*text);
    for (int i = 1; i <= kWavelengths; ++i) {
      const auto wavelength = scanner.NextDouble();
      const auto value = scanner.NextDouble();
      // A file on another wavelength grid would be read shifted: refuse it like a short file. Every
      // standard curve is finite and not negative.
      if (!wavelength || !value || std::fabs(*wavelength - (370.0 + 10.0 * i)) > kWavelengthTolerance ||
          !std::isfinite(*value) || *value < 0)
        break;
      values.push_back(*value);
    }
  }
  if (values.size() != static_cast<std::size_t>(kWavelengths)) {
    ShowMessage("Cannot open file " + fileName, "Error", MB_OK);
    return 0;
  }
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
