#pragma once
// Conservation of energy in a shading read from its text file: each side of the shading transmits and
// reflects, beam-beam and beam-diffuse together, at most what it receives at every wavelength, and
// each face of its material absorbs (its emissivity) and transmits at most what it receives in the
// infrared. Sums of values read as decimals may round above 1 by as much as kBalanceRounding, which
// the calculation library allows too.

#include <optional>
#include <string>
#include <string_view>

#include "umbraset/spectral_data.h"

namespace qor::dbm {

inline constexpr double kBalanceRounding = 1e-6;

// Refuses (5) a spectrum one side of which transmits and reflects more than 1 at a wavelength, named
// with the file, the wavelength in the unit of the spectrum, the four values and their sum:
//   The spectral data of roller.txt is invalid: Tf_BB 0.7 + Tf_BD 0 + Rf_BB 0.6 + Rf_BD 0 = 1.3 at
//   500 nm is more than 1: its outdoor side would transmit and reflect more than it receives.
void RequireBalancedSides(const UmbrasetClass::SpectralData& spectrum, std::string_view filename);

// What is wrong with a face whose emissivity and IR transmittance, each named by its key, sum above 1,
// or none for a face that balances:
//   Emissivity front 0.9 + IR transmittance 0.3 = 1.2 is more than 1: the front face would absorb and
//   transmit more than it receives.
std::optional<std::string> InfraredExcess(std::string_view face, std::string_view emissivityKey, double emissivity,
                                          std::string_view transmittanceKey, double transmittance);

}  // namespace qor::dbm
