/*
 * Decides per band whether the measurements allow an angular calculation, then fits the measured
 * angles and fills the rest by the cubic. Prepare must run first, because it sets the flags and
 * sizes the columns that SpectralCubicBand relies on. A band without angular data still gets its
 * value at normal incidence.
 */
#include "spectral_pane_multi.h"

#include "data/library_state.h"

namespace qor::calc {

void SpectralPaneMulti::Prepare() {
  int counts[3] = {};
  for (Band band : kBands) {
    const int count = AvailableCount(band, 0, kAngleTolerance);
    const int angular = count > 0 && AvailableCount(band, 30, kAngleTolerance) > 0 &&
                        AvailableCount(band, 60, kAngleTolerance) > 0;
    NormalFlag(band) = count > 0;
    AngularFlag(band) = AngularSpectralFlag(band) = angular;
    counts[static_cast<int>(band) - 1] = count;
  }
  const bool angular = SolAngular || UvAngular || VisAngular;
  const int n = calcContext.Count();
  // One angular band is enough to size the set for all three: 10 grid angles give 11 columns, the
  // extra one for the hemispherical value.
  Init(angular ? n + 1 : 1, counts[0], counts[1], counts[2]);
  if (!angular) {
    FitColumn(*this, *this, 1, kAngleTolerance, true, kSpectraNotSufficient);
    return;
  }
  for (int i = 1; i < n; ++i)
    if (IsMeasuredAngle(calcContext.Angle(i))) FitColumn(*this, *this, i, kAngleTolerance, true, kSpectraNotSufficient);
}

void SpectralPaneMulti::SpectralCubicBand(Band band, int angular, int spectral) {
  if (angular == 1 && spectral == 1 && AngularSpectralFlag(band) == 1 && HasGridColumns()) {
    for (int k = 1; k <= SpectralCount(band); ++k) CubicColumns(band, k);
    IntegrateBandAll(band);
  } else if (angular == 1 && AngularFlag(band) == 1 && HasGridColumns()) {
    // The cubic starts from these three band values, so they are integrated first.
    for (int degrees : {0, 30, 60}) IntegrateBand(band, calcContext.Find(degrees));
    CubicBand(band, 1);
  } else {
    IntegrateBand(band, 1);
  }
}

}  // namespace qor::calc
