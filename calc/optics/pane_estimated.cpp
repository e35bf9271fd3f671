/*
 * Fills the angle columns of a pane from its band values at normal incidence. Prepare has to run
 * first: it sets the band flags and stores the measured values in column 1. EstimateBand skips a
 * band without its flag; for the others EstimateColumns fits slab constants to column 1, once per
 * face, and writes the later columns from them.
 */
#include "pane_estimated.h"

#include "data/library_state.h"

namespace qor::calc {

void PaneEstimated::Prepare() {
  SolNormal = UvNormal = VisNormal = SolAngular = UvAngular = VisAngular = 0;
  SolAngularSpectral = UvAngularSpectral = VisAngularSpectral = 0;
  if (!AngleRecords() || AngleRecords()->empty()) {
    Init(1, 0, 0, 0);
    return;
  }
  const Data_record_int& first = *AngleRecords()->front();
  const auto measured = BandValuesOf(first);
  // A band is flagged only if the first record is at 0 degrees and its outdoor reflectance or
  // transmittance exceeds 1e-6; an indoor reflectance alone does not count.
  if (first.Angle() < 1e-6)
    for (const MeasuredBand& v : measured)
      if (v.rOut > 1e-6 || v.t > 1e-6) AngularFlag(v.band) = NormalFlag(v.band) = 1;
  Init(calcContext.Count() + 1, 0, 0, 0);
  for (const MeasuredBand& v : measured) StoreSides(v.band, 1, kBandRow, v.rOut, v.rIn, v.t);
}

void PaneEstimated::EstimateBand(Band band, int angular) {
  if (angular != 1 || AngularFlag(band) != 1 || !HasGridColumns()) return;
  EstimateColumns(band, kBandRow, band == Band::Sol, true);
}

void PaneEstimated::EstimateColumns(Band band, int k, bool averageTransmittance, bool grazing) {
  const double t1 = Get(PropertyMatrix::Tout, band, 1, k);
  const SlabConstant outdoor = SlabConstants(t1, Get(PropertyMatrix::Rout, band, 1, k), thickness);
  const SlabConstant indoor = SlabConstants(t1, Get(PropertyMatrix::Rin, band, 1, k), thickness);
  SetCell(PropertyMatrix::Tin, band, 1, k, t1);
  auto store = [&](int column, RT o, RT i) {
    StoreSides(band, column, k, o.R, i.R, averageTransmittance ? (o.T + i.T) / 2 : i.T);
  };
  const int n = calcContext.Count();
  for (int column = 2; column <= n; ++column) {
    // With 10 grid angles and grazing set, columns 2 to 9 follow the slab model, column 10
    // reflects everything and column 11 is hemispherical.
    if (grazing && column == n) {
      StoreSides(band, column, k, 1, 1, 0);
      continue;
    }
    const int angle = calcContext.Angle(column);
    store(column, SlabAtAngle(angle, outdoor.n, outdoor.alpha), SlabAtAngle(angle, indoor.n, indoor.alpha));
  }
  store(n + 1, SlabHemispherical(outdoor.n, outdoor.alpha), SlabHemispherical(indoor.n, indoor.alpha));
}

}  // namespace qor::calc
