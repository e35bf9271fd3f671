/*
 * Holds the points in an optional vector, so a spectrum that was never allocated can be told from
 * an allocated one, which has at least one point. Element reads go through At and writes through
 * Store; both pass the index to Checked, which relies on count to raise 9 while there is no
 * vector. Wavelengths are stored in the spectrum's own unit and converted only on the way out, by
 * Converted, which ConvertedWl, the array copies and HasIRData share.
 */
#include "spectral_data.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "automation/automation_error.h"
#include "glazing_codes.h"
#include "value_check.h"
#include "wavelength_units.h"

namespace qor::dbm {

std::shared_ptr<SpectralData> SpectralData::ShallowClone() const {
  auto clone = std::make_shared<SpectralData>();
  clone->wavelengthUnit_ = wavelengthUnit_;
  count();  // raises 9 when never allocated
  clone->points_ = points_;
  return clone;
}

void SpectralData::Allocate(std::ptrdiff_t upperBound) {
  if (upperBound < 0) Raise(automation::kSubscriptOutOfRange);
  try {
    // The cast comes before the addition, so even the largest upper bound does not overflow; an
    // upper bound of 4 gives 5 points.
    points_.emplace(static_cast<std::size_t>(upperBound) + 1);
  } catch (const std::bad_alloc&) {
    Raise(automation::kOutOfMemory);
  } catch (const std::length_error&) {
    // A count beyond the vector's max_size arrives as length_error instead of bad_alloc; callers
    // see 7 either way.
    Raise(automation::kOutOfMemory);
  }
}

std::size_t SpectralData::count() const {
  if (!points_) Raise(automation::kSubscriptOutOfRange);
  return points_->size();
}

std::size_t SpectralData::Checked(std::ptrdiff_t index) const {
  // With five points 0 to 4 pass, while -1 and 5 raise 9.
  if (index < 0 || static_cast<std::size_t>(index) >= count()) Raise(automation::kSubscriptOutOfRange);
  return static_cast<std::size_t>(index);
}

const SpectralData::Point& SpectralData::At(std::ptrdiff_t index) const { return (*points_)[Checked(index)]; }

void SpectralData::Store(float Point::*member, std::ptrdiff_t index, float value) {
  // The value is tested before the index, so a negative value at a bad index raises 5, not 9.
  RequireNotNegative(value);
  (*points_)[Checked(index)].*member = value;
}

double SpectralData::Converted(float wavelength, std::int32_t unit) const {
  if (wavelengthUnit_ == GlazingWavelengthUnit::Nanometres && unit == GlazingWavelengthUnit::Micrometres) {
    return static_cast<double>(wavelength) * 0.001;
  }
  if (wavelengthUnit_ == GlazingWavelengthUnit::Micrometres && unit == GlazingWavelengthUnit::Nanometres) {
    return MicrometresToNanometres(wavelength);
  }
  return wavelength;
}

float SpectralData::ConvertedWl(std::ptrdiff_t index, std::int32_t unit) const {
  return static_cast<float>(Converted(At(index).wl, unit));
}

template <class Value>
void SpectralData::CopyInto(std::int32_t unit, std::span<Value> wl, std::span<Value> Tf, std::span<Value> Tb,
                            std::span<Value> Rf, std::span<Value> Rb) const {
  const std::size_t n = count();
  // All five sizes are tested before the first write, so no array is left half filled. Elements
  // past n in a longer array keep their values.
  for (std::size_t size : {wl.size(), Tf.size(), Tb.size(), Rf.size(), Rb.size()}) {
    if (size < n) Raise(automation::kSubscriptOutOfRange);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Point& point = (*points_)[i];
    // Narrowing to float first gives the double arrays the same wavelengths as ConvertedWl
    // returns.
    wl[i] = static_cast<Value>(static_cast<float>(Converted(point.wl, unit)));
    Tf[i] = point.Tf;
    Tb[i] = point.Tb;
    Rf[i] = point.Rf;
    Rb[i] = point.Rb;
  }
}

void SpectralData::GetDataArrays(std::int32_t unit, std::span<float> wl, std::span<float> Tf,
                                 std::span<float> Tb, std::span<float> Rf, std::span<float> Rb) const {
  CopyInto(unit, wl, Tf, Tb, Rf, Rb);
}

void SpectralData::GetDataArraysAsDoubles(std::int32_t unit, std::span<double> wl, std::span<double> Tf,
                                          std::span<double> Tb, std::span<double> Rf,
                                          std::span<double> Rb) const {
  CopyInto(unit, wl, Tf, Tb, Rf, Rb);
}

bool SpectralData::HasIRData() const {
  count();  // raises 9 when never allocated
  const auto longest = std::max_element(points_->begin(), points_->end(),
                                        [](const Point& a, const Point& b) { return a.wl < b.wl; });
  // The comparison is made in float, after the same narrowing as in ConvertedWl. The limit is
  // exclusive: 5000 nm gives 5 and false, 5000.1 nm gives true.
  return static_cast<float>(Converted(longest->wl, GlazingWavelengthUnit::Micrometres)) > 5.0f;
}

}  // namespace qor::dbm
