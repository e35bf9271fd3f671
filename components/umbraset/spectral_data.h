#pragma once
// UmbrasetClass.SpectralData: the measured spectrum of one shading device. For each wavelength the
// front (outdoor) and back (indoor) transmittance and reflectance, each split into a beam-beam and a
// beam-diffuse part. Every value written passes a range test first.

#include <cstdint>
#include <span>

#include "automation/object.h"
#include "umbraset/umbraset_types.h"

namespace qor::UmbrasetClass {

// The nine parallel arrays of a spectrum.
enum class SpectrumColumn { wl, Tf_BB, Tb_BB, Rf_BB, Rb_BB, Tf_BD, Tb_BD, Rf_BD, Rb_BD };

class SpectralData : public automation::Object {
public:
  // Makes all nine arrays anew with the indexes 0 to size, all 0; the unit stays. A negative size
  // raises 9, a size whose count does not fit a Long raises 6, one that cannot be held raises 7 (any
  // count above ten million, checked before anything is allocated); the old arrays stay then.
  virtual void Allocate(std::int32_t size) = 0;
  // Number of elements; error 9 before the first Allocate.
  virtual std::int32_t count() const = 0;

  // Unit of the stored wavelengths, 0 (none) in a new spectrum; any value is stored.
  virtual ShadingUnit WavelengthUnit() const = 0;
  virtual void SetWavelengthUnit(ShadingUnit value) = 0;

  // The wavelength at index in the unit asked for: nanometres to microns times 0.001, microns to
  // nanometres divided by 0.001, anything else unchanged.
  virtual double ConvertedWl(std::int32_t index, ShadingUnit unit) const = 0;

  // The element of a column. An index outside 0 to count - 1 (or any index before Allocate) raises 9.
  virtual double Value(SpectrumColumn column, std::int32_t index) const = 0;
  // Stores the element after its check: a wavelength must be larger than 0 and the other values lie in
  // 0 to 1, else error 5 (NaN fails both); then the index is checked (9). A refused write stores nothing.
  virtual void SetValue(SpectrumColumn column, std::int32_t index, double value) = 0;

  // Copies elements 0 to count - 1 into the caller's arrays, the wavelengths converted as ConvertedWl
  // does; the arrays' other elements stay. An array shorter than count raises 9 and nothing is copied.
  virtual void GetDataArrays(ShadingUnit unit, std::span<double> wl, std::span<double> Tf_BB,
                             std::span<double> Tb_BB, std::span<double> Rf_BB, std::span<double> Rb_BB,
                             std::span<double> Tf_BD, std::span<double> Tb_BD, std::span<double> Rf_BD,
                             std::span<double> Rb_BD) const = 0;

  double wl(std::int32_t index) const { return Value(SpectrumColumn::wl, index); }
  double Tf_BB(std::int32_t index) const { return Value(SpectrumColumn::Tf_BB, index); }
  double Tb_BB(std::int32_t index) const { return Value(SpectrumColumn::Tb_BB, index); }
  double Rf_BB(std::int32_t index) const { return Value(SpectrumColumn::Rf_BB, index); }
  double Rb_BB(std::int32_t index) const { return Value(SpectrumColumn::Rb_BB, index); }
  double Tf_BD(std::int32_t index) const { return Value(SpectrumColumn::Tf_BD, index); }
  double Tb_BD(std::int32_t index) const { return Value(SpectrumColumn::Tb_BD, index); }
  double Rf_BD(std::int32_t index) const { return Value(SpectrumColumn::Rf_BD, index); }
  double Rb_BD(std::int32_t index) const { return Value(SpectrumColumn::Rb_BD, index); }

  void Setwl(std::int32_t index, double value) { SetValue(SpectrumColumn::wl, index, value); }
  void SetTf_BB(std::int32_t index, double value) { SetValue(SpectrumColumn::Tf_BB, index, value); }
  void SetTb_BB(std::int32_t index, double value) { SetValue(SpectrumColumn::Tb_BB, index, value); }
  void SetRf_BB(std::int32_t index, double value) { SetValue(SpectrumColumn::Rf_BB, index, value); }
  void SetRb_BB(std::int32_t index, double value) { SetValue(SpectrumColumn::Rb_BB, index, value); }
  void SetTf_BD(std::int32_t index, double value) { SetValue(SpectrumColumn::Tf_BD, index, value); }
  void SetTb_BD(std::int32_t index, double value) { SetValue(SpectrumColumn::Tb_BD, index, value); }
  void SetRf_BD(std::int32_t index, double value) { SetValue(SpectrumColumn::Rf_BD, index, value); }
  void SetRb_BD(std::int32_t index, double value) { SetValue(SpectrumColumn::Rb_BD, index, value); }
};

}  // namespace qor::UmbrasetClass
