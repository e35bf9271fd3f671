/*
 * Computes Ra by passing D65 through the sample, reflecting the result off each test colour and
 * measuring how far that colour lands from its fixed reference. ComputeRa first fills source_ and
 * its tristimulus sums, whose luminance and chromaticity then scale and adapt every colour.
 * Samples must be set beforehand, since a wavelength never set counts as zero transmittance.
 * Results stay in the object until a later computation gets past the early returns.
 */
#include "colour_rendering.h"

#include <cmath>

namespace qor::calc {

namespace {

// CIE 1964 U*, V*, W* of the eight test colours under D65.
struct Reference {
  double u, v, w;
};
constexpr Reference kReference[ColourRendering::kTestColours] = {
    {31.92, 8.41, 60.48},   {15.22, 23.76, 59.73}, {-8.34, 36.29, 61.08}, {-33.29, 18.64, 60.25},
    {-26.82, -6.55, 61.41}, {-18.80, -28.80, 60.52}, {9.77, -26.50, 60.14}, {28.78, -16.24, 61.83},
};
// D65 in CIE 1960 coordinates, and its adaptation products 1.481 c_r, 0.404 c_r, 4 d_r and d_r.
constexpr double kRefU = 0.1978;
constexpr double kRefV = 0.3122;
// These four must change together with kRefU and kRefV, from which they derive: for example 4
// times 2.0636 is 8.2544.
constexpr double kRefC1481 = 3.2266547;
constexpr double kRefC0404 = 0.8801948;
constexpr double kRefD4 = 8.2544;
constexpr double kRefD = 2.0636;

struct Tristimulus {
  double x = 0, y = 0, z = 0;
};

}  // namespace

ColourRendering::ColourRendering(const StandardSpectra& spectra)
    : spectra_(spectra), sample_(kWavelengths, 0.0), source_(kWavelengths, 0.0) {}

void ColourRendering::SetSample(int k, double value) {
  if (k < 1 || k > kWavelengths) return;
  sample_[static_cast<std::size_t>(k - 1)] = value;
}

double ColourRendering::RoundRa(double value) { return std::trunc(value + 0.5); }

double ColourRendering::ComputeRa() {
  const std::size_t n = kWavelengths;
  if (!spectra_.Complete()) return 0;
  const Spectrum& d65 = spectra_.D65();
  const Spectrum& xBar = spectra_.XBar();
  const Spectrum& yBar = spectra_.YBar();
  const Spectrum& zBar = spectra_.ZBar();

  Tristimulus light;
  for (std::size_t i = 0; i < n; ++i) {
    source_[i] = sample_[i] * d65[i];
    light.x += source_[i] * xBar[i];
    light.y += source_[i] * yBar[i];
    light.z += source_[i] * zBar[i];
  }
  // Zero luminance would make k infinite and vk zero, and AdaptC and AdaptD divide by vk. No
  // result has been written yet, only source_.
  if (light.y == 0) return 0;
  // Scales the filtered source to Y = 100, so a dark glazing is not penalised for its darkness. A
  // perfect reflector then gets w = 25 * cbrt(100) - 17, about 99.04.
  const double k = 100.0 / light.y;
  const double uk = U1960(light.x, light.y, light.z);
  const double vk = V1960(light.x, light.y, light.z);
  const double ck = AdaptC(uk, vk);
  const double dk = AdaptD(uk, vk);

  double sum = 0;
  for (int j = 0; j < kTestColours; ++j) {
    Tristimulus colour;
    for (std::size_t i = 0; i < n; ++i) {
      // source_ already contains the sample, so it is not multiplied in again. Test colours count
      // from 1 here but from 0 in kReference.
      const double reflected = source_[i] * spectra_.TestColour(j + 1)[i];
      colour.x += reflected * xBar[i];
      colour.y += reflected * yBar[i];
      colour.z += reflected * zBar[i];
    }
    const double uj = U1960(colour.x, colour.y, colour.z);
    const double vj = V1960(colour.x, colour.y, colour.z);
    const double cj = AdaptC(uj, vj);
    const double dj = AdaptD(uj, vj);
    // Von Kries adaptation of the colour to the reference source.
    const double denominator = 16.518 + (kRefC1481 / ck) * cj - (kRefD / dk) * dj;
    // When ck and dk equal the reference coefficients, the fractions reduce to 0.404 cj and 4 dj
    // and the colour keeps its own chromaticity.
    const double uAdapted = (10.872 + (kRefC0404 / ck) * cj - (kRefD4 / dk) * dj) / denominator;
    const double vAdapted = 5.52 / denominator;
    const double w = 25.0 * std::cbrt(k * colour.y) - 17.0;
    const double u = 13.0 * w * (uAdapted - kRefU);
    const double v = 13.0 * w * (vAdapted - kRefV);
    const Reference& ref = kReference[j];
    const double deltaE = std::sqrt((ref.w - w) * (ref.w - w) + (ref.v - v) * (ref.v - v) + (ref.u - u) * (ref.u - u));
    deltaE_[static_cast<std::size_t>(j)] = deltaE;
    // A difference of 5 gives 77; beyond about 21.7 the index turns negative, and it is not
    // clamped.
    specialRa_[static_cast<std::size_t>(j)] = 100.0 - 4.6 * deltaE;
    sum += specialRa_[static_cast<std::size_t>(j)];
  }
  // The factor is one eighth, the mean over the eight test colours, and must follow kTestColours.
  raGeneral_ = sum * 0.125;
  return RoundRa(raGeneral_);
}

}  // namespace qor::calc
