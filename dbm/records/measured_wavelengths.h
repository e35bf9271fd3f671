#pragma once
// The wavelengths at which the manager keeps the spectra of panes and shadings: above 50 nm and below
// 100 micrometres (the limits themselves refused), each wavelength once.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qor::dbm {

inline constexpr float kShortestWavelengthNm = 50.0f;
inline constexpr float kLongestWavelengthUm = 100.0f;

// Two wavelengths in nanometres, each converted from its own unit as a single: the same point when
// they differ by at most 1e-3 nm or, at long wavelengths where a single holds fewer decimals, by no
// more than the rounding of the two conversions.
bool SameWavelength(double a, double b);

// The indexes of two points at the same wavelength, the first such pair in ascending wavelength; none
// when each wavelength is held once. The points may come in any order.
std::optional<std::pair<std::size_t, std::size_t>> RepeatedWavelength(const std::vector<double>& nanometres);

// "0.5 micrometres", "500 nm": a wavelength as a message names it, in the unit of its source.
std::string WavelengthText(float value, bool micrometres);

}  // namespace qor::dbm
