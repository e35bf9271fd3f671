#pragma once
// General colour rendering index Ra of daylight transmitted by a glazing (CIE 13.3 as EN 410 applies it):
// the test source is D65 filtered by the glazing's transmittance, the reference is D65 itself, compared
// over the eight CIE test colours. The spectra come from the twelve standard spectra files.

#include <array>
#include <string>
#include <vector>

namespace qor::calc {

class ColourRendering {
public:
  static constexpr int kWavelengths = 41;  // 380 to 780 nm in 10 nm steps
  static constexpr int kTestColours = 8;
  using Spectrum = std::vector<double>;    // 41 values (index k - 1 for wavelength k) or none

  // No arrays.
  void Init();
  // Reads "s_d65.dat", the three colour matching functions and "beta_1.dat" .. "beta_8.dat" from the
  // current directory, stopping at the first failure. Returns 1 when all twelve were read, else 0.
  int Load();
  // Reads 41 pairs "wavelength value"; pair i must lie at 370 + 10 i nm. On failure shows
  // "Cannot open file <name>", leaves the array as it was and returns 0.
  int ReadSpectrumFile(Spectrum& array, const std::string& fileName);
  // Transmittance at visual wavelength k (1 to 41); any other k is ignored.
  void SetSample(int k, double value);
  // Computes DeltaE, SpecialRa and RaGeneral from the sample; returns RaGeneral rounded to a whole
  // number, or 0 (results unchanged) when the filtered source has no luminance.
  double ComputeRa();
  void Free();

  // value + 0.5 cut toward zero: 79.5 gives 80, 79.49 gives 79, -3.7 gives -3.
  static double RoundRa(double value);

  static double U1960(double x, double y, double z) { return 4 * x / (x + 15 * y + 3 * z); }
  static double V1960(double x, double y, double z) { return 6 * y / (x + 15 * y + 3 * z); }
  static double AdaptC(double u, double v) { return (4 - u - 10 * v) / v; }
  static double AdaptD(double u, double v) { return (1.708 * v + 0.404 - 1.481 * u) / v; }

  const Spectrum& D65() const { return d65_; }
  const Spectrum& XBar() const { return xBar_; }
  const Spectrum& YBar() const { return yBar_; }
  const Spectrum& ZBar() const { return zBar_; }
  const Spectrum& TestColour(int j) const { return testColour_[static_cast<std::size_t>(j - 1)]; }
  double DeltaE(int j) const { return deltaE_[static_cast<std::size_t>(j - 1)]; }
  double SpecialRa(int j) const { return specialRa_[static_cast<std::size_t>(j - 1)]; }
  double RaGeneral() const { return raGeneral_; }

private:
  Spectrum d65_, xBar_, yBar_, zBar_;
  std::array<Spectrum, kTestColours> testColour_;
  Spectrum sample_;
  Spectrum source_;
  std::array<double, kTestColours> deltaE_{};
  std::array<double, kTestColours> specialRa_{};
  double raGeneral_ = 0;
};

}  // namespace qor::calc
