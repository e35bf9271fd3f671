#pragma once
// The spectrum of a pane: at each wavelength the front (outdoor) and back transmittance and
// reflectance, with the unit of the wavelengths (GlazingWavelengthUnit). Every stored value is 0 or
// more; there is no upper limit.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qor::dbm {

class SpectralData {
public:
  // A copy with the same unit and points.
  std::shared_ptr<SpectralData> ShallowClone() const;

  // Makes the points 0 to upperBound anew, all values 0; the unit stays. An upper bound below 0 raises
  // 9, one that cannot be held 7; the old points stay then.
  void Allocate(std::ptrdiff_t upperBound);
  // Number of points; 9 before the first Allocate.
  std::size_t count() const;

  std::int32_t WavelengthUnit() const { return wavelengthUnit_; }
  void SetWavelengthUnit(std::int32_t value) { wavelengthUnit_ = value; }

  // The wavelength at index in the unit asked for: nanometres to micrometres times 0.001, micrometres
  // to nanometres divided by 0.001 (in double precision), any other pair unchanged.
  float ConvertedWl(std::ptrdiff_t index, std::int32_t unit) const;

  // Elements; an index outside 0 to count - 1 raises 9. A write of a negative value (or NaN) raises 5
  // and stores nothing.
  float wl(std::ptrdiff_t index) const { return At(index).wl; }
  float Tf(std::ptrdiff_t index) const { return At(index).Tf; }
  float Tb(std::ptrdiff_t index) const { return At(index).Tb; }
  float Rf(std::ptrdiff_t index) const { return At(index).Rf; }
  float Rb(std::ptrdiff_t index) const { return At(index).Rb; }
  void Setwl(std::ptrdiff_t index, float value) { Store(&Point::wl, index, value); }
  void SetTf(std::ptrdiff_t index, float value) { Store(&Point::Tf, index, value); }
  void SetTb(std::ptrdiff_t index, float value) { Store(&Point::Tb, index, value); }
  void SetRf(std::ptrdiff_t index, float value) { Store(&Point::Rf, index, value); }
  void SetRb(std::ptrdiff_t index, float value) { Store(&Point::Rb, index, value); }

  // Copies the points into the caller's arrays, the wavelengths converted as ConvertedWl does; an
  // array shorter than count raises 9 and nothing is copied.
  void GetDataArrays(std::int32_t unit, std::span<float> wl, std::span<float> Tf, std::span<float> Tb,
                     std::span<float> Rf, std::span<float> Rb) const;
  void GetDataArraysAsDoubles(std::int32_t unit, std::span<double> wl, std::span<double> Tf,
                              std::span<double> Tb, std::span<double> Rf, std::span<double> Rb) const;

  // Whether the spectrum reaches beyond 5 micrometres: its largest wavelength, whatever the order of
  // the points.
  bool HasIRData() const;

private:
  struct Point {
    float wl = 0, Tf = 0, Tb = 0, Rf = 0, Rb = 0;
  };
  std::size_t Checked(std::ptrdiff_t index) const;  // raises 9 outside 0 to count - 1
  const Point& At(std::ptrdiff_t index) const;
  void Store(float Point::*member, std::ptrdiff_t index, float value);
  double Converted(float wavelength, std::int32_t unit) const;
  template <class Value>
  void CopyInto(std::int32_t unit, std::span<Value> wl, std::span<Value> Tf, std::span<Value> Tb,
                std::span<Value> Rf, std::span<Value> Rb) const;

  std::int32_t wavelengthUnit_ = 0;
  std::optional<std::vector<Point>> points_;  // none before the first Allocate
};

}  // namespace qor::dbm
