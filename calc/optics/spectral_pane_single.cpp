/*
 * Fits the spectra at normal incidence and derives the other angles from slab constants, once for
 * the band and once per wavelength.
 */
#include "spectral_pane_single.h"

#include "data/library_state.h"

namespace qor::calc {

void SpectralPaneSingle::Prepare() {
  PrepareForNormalFit(*this, *this, kAngleTolerance);
  FitSpectra(calcContext.Find(0), kAngleTolerance);
}

void SpectralPaneSingle::FitSpectra(int column, int tolerance) {
  FitColumn(*this, *this, column, tolerance, false, kSpectraNotSufficient);
}

void SpectralPaneSingle::SpectralSlabBand(Band band, int angular, int spectral) {
  const int count = SpectralCount(band);
  if (count > 0) IntegrateBand(band, 1);
  if (angular == 0) return;
  // Oblique band values come from this step; the spectral rows filled below are not integrated
  // back into them.
  SlabBand(band, 1);
  if (spectral != 1 || count <= 1 || !HasGridColumns()) return;
  const int n = calcContext.Count();
  for (int k = 1; k <= count; ++k) {
    const SlabConstant c =
        SlabConstants(Get(PropertyMatrix::Tout, band, 1, k), Get(PropertyMatrix::Rout, band, 1, k), thickness);
    StoreSlabConstants(band, k, c);
    // Column 1 keeps the fitted values, so the angles start at 2.
    for (int i = 2; i <= n; ++i) StoreSymmetric(band, i, k, SlabAtAngle(calcContext.Angle(i), c.n, c.alpha));
    StoreSymmetric(band, n + 1, k, SlabHemispherical(c.n, c.alpha));
  }
}

}  // namespace qor::calc
