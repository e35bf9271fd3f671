#pragma once
// Interpolation of measured spectra at the standard wavelengths.

namespace qor::calc {

// Position (-1 to n - 1) of v among the n ascending wavelengths x, by bisection: a target up to 0.01 nm
// below a wavelength counts as at it, except at the last wavelength, which needs v at least 0.01 above.
int LocateWavelength(const double* x, int n, double v);

// Value at wavelength v from the n measured points (x, y), x ascending, by Neville's scheme over m (at
// most 19) neighbouring points centred on v, limited to 0..1; error gets the last correction. Outside the
// measured wavelengths the value of the nearest end is held (error 0). Returns false and writes nothing
// when there are fewer than m points: such a band is not fitted.
bool InterpolateNeville(const double* x, const double* y, int n, int m, double v, double& result, double& error);

}  // namespace qor::calc
