#pragma once
// General colour rendering index Ra of daylight transmitted by a glazing (CIE 13.3 as EN 410 applies it):
// the test source is D65 filtered by the glazing's transmittance, the reference is D65 itself, compared
// over the eight CIE test colours, all taken from the standard spectra files.

#include <array>

#include "data/standard_spectra.h"

namespace qor::calc {

class ColourRendering {
public:
  static constexpr int kWavelengths = StandardSpectra::kWavelengths;
  static constexpr int kTestColours = StandardSpectra::kTestColours;
  using Spectrum = StandardSpectra::Spectrum;

  // Computes from the spectra, which must outlive it; the sample starts at zero.
  explicit ColourRendering(const StandardSpectra& spectra);

  // Transmittance at visual wavelength k (1 to 41); any other k is ignored.
  void SetSample(int k, double value);
  // Computes DeltaE, SpecialRa and RaGeneral from the sample; returns RaGeneral rounded to a whole
  // number, or 0 (results unchanged) when the spectra are not all read or the filtered source has no
  // luminance.
  double ComputeRa();

  // value + 0.5 cut toward zero: 79.5 gives 80, 79.49 gives 79, -3.7 gives -3.
  static double RoundRa(double value);

  static double U1960(double x, double y, double z) { return 4 * x / (x + 15 * y + 3 * z); }
  static double V1960(double x, double y, double z) { return 6 * y / (x + 15 * y + 3 * z); }
  static double AdaptC(double u, double v) { return (4 - u - 10 * v) / v; }
  static double AdaptD(double u, double v) { return (1.708 * v + 0.404 - 1.481 * u) / v; }

  double DeltaE(int j) const { return deltaE_[static_cast<std::size_t>(j - 1)]; }
  double SpecialRa(int j) const { return specialRa_[static_cast<std::size_t>(j - 1)]; }
  double RaGeneral() const { return raGeneral_; }

private:
  const StandardSpectra& spectra_;
  Spectrum sample_;
  Spectrum source_;
  std::array<double, kTestColours> deltaE_{};
  std::array<double, kTestColours> specialRa_{};
  double raGeneral_ = 0;
};

}  // namespace qor::calc
