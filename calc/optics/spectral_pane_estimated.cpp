/*
 * Fits the normal-incidence spectra, integrates them to band values at 0 degrees and, unless
 * angular is 0, estimates the other angles from these.
 */
#include "spectral_pane_estimated.h"

#include "data/library_state.h"

namespace qor::calc {

void SpectralPaneEstimated::Prepare() {
  PrepareForNormalFit(*this, *this, kAngleTolerance);
  FitColumn(*this, *this, calcContext.Find(0), kAngleTolerance, true,
            "Spectral data Spectral Pane not sufficient for fitting");
}

void SpectralPaneEstimated::SpectralEstimate(Band band, int angular, int spectral) {
  const int count = SpectralCount(band);
  if (count > 0) IntegrateBand(band, 1);
  if (angular == 0) return;
  EstimateBand(band, 1);
  // With a single spectral row or none, the band estimate above stands as the result.
  if (spectral != 1 || count <= 1 || !HasGridColumns()) return;
  for (int k = 1; k <= count; ++k) EstimateColumns(band, k, false, false);
  IntegrateBandAll(band);
}

}  // namespace qor::calc
