#include "colour_rendering.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <new>

#include "format/number_format.h"
#include "records/show_message.h"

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
constexpr double kRefC1481 = 3.2266547;
constexpr double kRefC0404 = 0.8801948;
constexpr double kRefD4 = 8.2544;
constexpr double kRefD = 2.0636;

constexpr double kWavelengthTolerance = 0.01;  // nm

struct Tristimulus {
  double x = 0, y = 0, z = 0;
};

}  // namespace

void ColourRendering::Init() { Free(); }

void ColourRendering::Free() {
  for (Spectrum* array : {&d65_, &xBar_, &yBar_, &zBar_, &sample_, &source_}) Spectrum().swap(*array);
  for (Spectrum& colour : testColour_) Spectrum().swap(colour);
}

int ColourRendering::Load() {
  try {
    for (Spectrum* array : {&d65_, &xBar_, &yBar_, &zBar_, &source_, &sample_}) array->assign(kWavelengths, 0.0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const struct {
    Spectrum* array;
    const char* file;
  } curves[] = {{&d65_, "s_d65.dat"}, {&xBar_, "x_lambda.dat"}, {&yBar_, "y_lambda.dat"}, {&zBar_, "z_lambda.dat"}};
  for (const auto& curve : curves)
    if (!ReadSpectrumFile(*curve.array, curve.file)) return 0;
  for (int j = 1; j <= kTestColours; ++j) {
    Spectrum& colour = testColour_[static_cast<std::size_t>(j - 1)];
    try {
      colour.assign(kWavelengths, 0.0);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    if (!ReadSpectrumFile(colour, qor::fmt::Format("beta_%d.dat", j))) return 0;
  }
  return 1;
}

int ColourRendering::ReadSpectrumFile(Spectrum& array, const std::string& fileName) {
  Spectrum values;
  std::ifstream file(fileName, std::ios::binary);
  if (file) {
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    qor::fmt::NumberScanner scanner(text);
    for (int i = 1; i <= kWavelengths; ++i) {
      const auto wavelength = scanner.NextDouble();
      const auto value = scanner.NextDouble();
      // A file on another wavelength grid would be read shifted: refuse it like a short file.
      if (!wavelength || !value || std::fabs(*wavelength - (370.0 + 10.0 * i)) > kWavelengthTolerance) break;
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

void ColourRendering::SetSample(int k, double value) {
  if (k < 1 || k > kWavelengths || sample_.size() != static_cast<std::size_t>(kWavelengths)) return;
  sample_[static_cast<std::size_t>(k - 1)] = value;
}

double ColourRendering::RoundRa(double value) { return std::trunc(value + 0.5); }

double ColourRendering::ComputeRa() {
  const std::size_t n = kWavelengths;
  if (sample_.size() != n || d65_.size() != n || xBar_.size() != n || yBar_.size() != n || zBar_.size() != n)
    return 0;
  for (const Spectrum& colour : testColour_)
    if (colour.size() != n) return 0;

  source_.assign(n, 0.0);
  Tristimulus light;
  for (std::size_t i = 0; i < n; ++i) {
    source_[i] = sample_[i] * d65_[i];
    light.x += source_[i] * xBar_[i];
    light.y += source_[i] * yBar_[i];
    light.z += source_[i] * zBar_[i];
  }
  if (light.y == 0) return 0;
  const double k = 100.0 / light.y;
  const double uk = U1960(light.x, light.y, light.z);
  const double vk = V1960(light.x, light.y, light.z);
  const double ck = AdaptC(uk, vk);
  const double dk = AdaptD(uk, vk);

  double sum = 0;
  for (int j = 0; j < kTestColours; ++j) {
    Tristimulus colour;
    for (std::size_t i = 0; i < n; ++i) {
      const double reflected = source_[i] * testColour_[static_cast<std::size_t>(j)][i];
      colour.x += reflected * xBar_[i];
      colour.y += reflected * yBar_[i];
      colour.z += reflected * zBar_[i];
    }
    const double uj = U1960(colour.x, colour.y, colour.z);
    const double vj = V1960(colour.x, colour.y, colour.z);
    const double cj = AdaptC(uj, vj);
    const double dj = AdaptD(uj, vj);
    // Von Kries adaptation of the colour to the reference source.
    const double denominator = 16.518 + (kRefC1481 / ck) * cj - (kRefD / dk) * dj;
    const double uAdapted = (10.872 + (kRefC0404 / ck) * cj - (kRefD4 / dk) * dj) / denominator;
    const double vAdapted = 5.52 / denominator;
    const double w = 25.0 * std::cbrt(k * colour.y) - 17.0;
    const double u = 13.0 * w * (uAdapted - kRefU);
    const double v = 13.0 * w * (vAdapted - kRefV);
    const Reference& ref = kReference[j];
    const double deltaE = std::sqrt((ref.w - w) * (ref.w - w) + (ref.v - v) * (ref.v - v) + (ref.u - u) * (ref.u - u));
    deltaE_[static_cast<std::size_t>(j)] = deltaE;
    specialRa_[static_cast<std::size_t>(j)] = 100.0 - 4.6 * deltaE;
    sum += specialRa_[static_cast<std::size_t>(j)];
  }
  raGeneral_ = sum * 0.125;
  return RoundRa(raGeneral_);
}

}  // namespace qor::calc
