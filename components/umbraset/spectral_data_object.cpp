/*
 * Implements the spectrum as nine equally long vectors, one per SpectrumColumn, hidden behind a
 * factory that hands it out as a plain automation object. Allocate has to succeed before any
 * element can be reached; until then count and the index check raise 9. Reads and writes of single
 * elements go through the same column and index checks, writes after a range test of the value.
 * The wavelength unit is only a label: setting it leaves the stored numbers as they are, and
 * conversion happens on the way out.
 */
#include <array>
#include <limits>
#include <new>
#include <vector>

#include "automation/automation_error.h"
#include "umbraset/spectral_data.h"
#include "umbraset_factories.h"

namespace qor::UmbrasetClass {
namespace {

using automation::AutomationError;
using automation::PlatformError;

// Must equal the number of SpectrumColumn enumerators, since an enumerator's value is used
// directly as the position in columns_.
constexpr std::size_t kColumns = 9;

// The most elements a spectrum may hold: ten million wavelengths, far beyond any measurement (the
// solar range at a step of 0.25 pm), take 720 MB in the nine arrays. A larger size would zero-fill
// gigabytes and may be killed by the system before any allocation fails, so it is refused at once.
constexpr std::int64_t kMaxElements = 10'000'000;

AutomationError RangeError(const char* description) {
  return AutomationError(automation::kInvalidProcedureCall, description, kProjectSource);
}

// Value of a wavelength stored in `stored` units, expressed in `wanted` units.
double Converted(double wavelength, ShadingUnit stored, ShadingUnit wanted) {
  // Only these two pairs convert: 500 nm becomes 0.5 microns here, and 500 microns become 500000
  // nm below. Equal or unknown units fall through unchanged.
  if (stored == ShadingUnit::nanometers && wanted == ShadingUnit::microns) return wavelength * 0.001;
  if (stored == ShadingUnit::microns && wanted == ShadingUnit::nanometers) return wavelength / 0.001;
  return wavelength;
}

class SpectralDataObject final : public SpectralData {
public:
  void Allocate(std::int32_t size) override {
    if (size < 0) throw PlatformError(automation::kSubscriptOutOfRange, kProjectSource);
    // The count, size + 1, must itself be a Long.
    if (size == std::numeric_limits<std::int32_t>::max()) {
      throw PlatformError(automation::kOverflow, kProjectSource);
    }
    // Widened to 64 bits before adding 1. The largest accepted size is 9,999,999, which gives
    // exactly ten million elements.
    if (std::int64_t{size} + 1 > kMaxElements) throw PlatformError(automation::kOutOfMemory, kProjectSource);
    // The new arrays are built aside and swapped in only when all nine exist, so running out of
    // memory halfway leaves the old spectrum intact.
    std::array<std::vector<double>, kColumns> fresh;
    try {
      for (std::vector<double>& column : fresh) column.assign(static_cast<std::size_t>(size) + 1, 0.0);
    } catch (const std::bad_alloc&) {
      throw PlatformError(automation::kOutOfMemory, kProjectSource);
    }
    columns_.swap(fresh);
    allocated_ = true;
  }

  std::int32_t count() const override {
    if (!allocated_) throw PlatformError(automation::kSubscriptOutOfRange, kProjectSource);
    return static_cast<std::int32_t>(columns_[0].size());
  }

  ShadingUnit WavelengthUnit() const override { return unit_; }
  void SetWavelengthUnit(ShadingUnit value) override { unit_ = value; }

  double ConvertedWl(std::int32_t index, ShadingUnit unit) const override {
    return Converted(Value(SpectrumColumn::wl, index), unit_, unit);
  }

  double Value(SpectrumColumn column, std::int32_t index) const override {
    return Column(column)[Checked(index)];
  }

  void SetValue(SpectrumColumn column, std::int32_t index, double value) override {
    if (column == SpectrumColumn::wl) {
      // Written as a negated comparison because every comparison with NaN is false; value <= 0
      // would let NaN through.
      if (!(value > 0)) throw RangeError("Wavelength should be larger than zero.");
    } else if (!(value >= 0 && value <= 1)) {
      throw RangeError("Transmission and Reflection values should be between zero and 1.");
    }
    // The value has already passed its test, so a bad value at a bad index raises 5, not 9.
    // Checked throws before the assignment, leaving the element unchanged.
    Column(column)[Checked(index)] = value;
  }

  void GetDataArrays(ShadingUnit unit, std::span<double> wl, std::span<double> Tf_BB, std::span<double> Tb_BB,
                     std::span<double> Rf_BB, std::span<double> Rb_BB, std::span<double> Tf_BD,
                     std::span<double> Tb_BD, std::span<double> Rf_BD,
                     std::span<double> Rb_BD) const override {
    const std::array<std::span<double>, kColumns> targets{wl,    Tf_BB, Tb_BB, Rf_BB, Rb_BB,
                                                          Tf_BD, Tb_BD, Rf_BD, Rb_BD};
    const std::size_t n = static_cast<std::size_t>(count());
    // All nine lengths are tested before the first copy, so a short last array cannot leave the
    // earlier ones half filled.
    for (const std::span<double>& target : targets) {
      if (target.size() < n) throw PlatformError(automation::kSubscriptOutOfRange, kProjectSource);
    }
    for (std::size_t c = 0; c < kColumns; ++c) {
      for (std::size_t i = 0; i < n; ++i) targets[c][i] = columns_[c][i];
    }
    // Overwrites the raw wavelengths just copied, converting from the stored column.
    for (std::size_t i = 0; i < n; ++i) targets[0][i] = Converted(columns_[0][i], unit_, unit);
  }

private:
  std::vector<double>& Column(SpectrumColumn column) { return columns_[ColumnPosition(column)]; }
  const std::vector<double>& Column(SpectrumColumn column) const { return columns_[ColumnPosition(column)]; }
  static std::size_t ColumnPosition(SpectrumColumn column) {
    const auto position = static_cast<std::size_t>(column);
    // A negative enumerator cast to size_t becomes huge, so this one comparison refuses both ends.
    if (position >= kColumns) throw PlatformError(automation::kSubscriptOutOfRange, kProjectSource);
    return position;
  }

  // The index as a position in the arrays; 9 when it lies outside them.
  std::size_t Checked(std::int32_t index) const {
    // The first column speaks for all nine, as Allocate gives them one length. Before Allocate it
    // is empty, so every index is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= columns_[0].size()) {
      throw PlatformError(automation::kSubscriptOutOfRange, kProjectSource);
    }
    return static_cast<std::size_t>(index);
  }

  ShadingUnit unit_{0};
  bool allocated_ = false;
  // Indexed in SpectrumColumn order, with the wavelengths at 0; GetDataArrays lists its targets in
  // that same order.
  std::array<std::vector<double>, kColumns> columns_;
};

}  // namespace

std::unique_ptr<automation::Object> NewSpectralData() { return std::make_unique<SpectralDataObject>(); }

}  // namespace qor::UmbrasetClass
