/*
 * Checks that a shading does not give out more energy than it receives. Both checks allow the same
 * rounding above 1 and build a message that spells out the terms and their sum. They differ in how
 * they report: the spectrum check raises at the first bad wavelength, while the face check returns
 * its message so that the caller can tie it to a place in the file.
 */
#include "shading_energy_balance.h"

#include <array>
#include <cstdint>
#include <utility>

#include "measured_wavelengths.h"
#include "number_text.h"
#include "value_check.h"

namespace qor::dbm {
namespace {

using UmbrasetClass::ShadingUnit;
using UmbrasetClass::SpectrumColumn;

// Narrowed to float so that messages show decimals as a reader would write them: 0.7 + 0.6 in
// double falls just short of 1.3, but is shown as 1.3.
std::string Shown(double value) { return SingleText(static_cast<float>(value)); }

struct Side {
  const char* name;
  std::array<std::pair<const char*, SpectrumColumn>, 4> columns;
};

// The columns stand in the order in which their terms appear in the message.
constexpr std::array<Side, 2> kSides = {{
    {"outdoor", {{{"Tf_BB", SpectrumColumn::Tf_BB}, {"Tf_BD", SpectrumColumn::Tf_BD},
                  {"Rf_BB", SpectrumColumn::Rf_BB}, {"Rf_BD", SpectrumColumn::Rf_BD}}}},
    {"indoor", {{{"Tb_BB", SpectrumColumn::Tb_BB}, {"Tb_BD", SpectrumColumn::Tb_BD},
                 {"Rb_BB", SpectrumColumn::Rb_BB}, {"Rb_BD", SpectrumColumn::Rb_BD}}}},
}};

}  // namespace

// Goes by wavelength first and then by side, so of several faults the one at the lowest index is
// named, outdoor before indoor.
void RequireBalancedSides(const UmbrasetClass::SpectralData& spectrum, std::string_view filename) {
  const bool microns = spectrum.WavelengthUnit() == ShadingUnit::microns;
  for (std::int32_t i = 0; i < spectrum.count(); ++i) {
    for (const Side& side : kSides) {
      double sum = 0;
      std::string terms;
      for (const auto& [name, column] : side.columns) {
        const double value = spectrum.Value(column, i);
        sum += value;
        terms += (terms.empty() ? "" : " + ") + std::string(name) + " " + Shown(value);
      }
      // A sum of 1.0000005 still passes; 1.3 does not.
      if (sum > 1 + kBalanceRounding) {
        RaiseInvalidValue("The spectral data of " + std::string(filename) + " is invalid: " + terms + " = " +
                          Shown(sum) + " at " + WavelengthText(static_cast<float>(spectrum.wl(i)), microns) +
                          " is more than 1: its " + side.name +
                          " side would transmit and reflect more than it receives.");
      }
    }
  }
}

std::optional<std::string> InfraredExcess(std::string_view face, std::string_view emissivityKey, double emissivity,
                                          std::string_view transmittanceKey, double transmittance) {
  const double sum = emissivity + transmittance;
  if (sum <= 1 + kBalanceRounding) return std::nullopt;
  return std::string(emissivityKey) + " " + Shown(emissivity) + " + " + std::string(transmittanceKey) + " " +
         Shown(transmittance) + " = " + Shown(sum) + " is more than 1: the " + std::string(face) +
         " face would absorb and transmit more than it receives.";
}

}  // namespace qor::dbm
