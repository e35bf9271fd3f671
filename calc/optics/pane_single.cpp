/*
 * Extends band values measured at 0 degrees to the other angles with the slab model. Prepare must
 * run first: it takes the 0-degree record, sets the band flags and sizes the matrix. SlabBand then
 * reads column 1 and fills the rest, and returns early where a flag or the grid columns are
 * missing.
 */
#include "pane_single.h"

#include "data/library_state.h"

namespace qor::calc {

void PaneSingle::Prepare() {
  SolNormal = UvNormal = VisNormal = SolAngular = UvAngular = VisAngular = 0;
  SolAngularSpectral = UvAngularSpectral = VisAngularSpectral = 0;
  const Data_record_int* record = nullptr;
  if (AngleRecords() && !AngleRecords()->empty()) {
    // Just the first record is looked at, so a 0-degree record further back is not found.
    const Data_record_int* first = AngleRecords()->front();
    if (first->Angle() > -1e-6 && first->Angle() < 1e-6) record = first;
  }
  struct Measured {
    Band band;
    double r, t;
  };
  std::vector<Measured> measured;
  if (record) {
    measured = {{Band::Sol, record->ReflectionSolarOutdoor(), record->TransmissionSolarOutdoor()},
                {Band::UV, record->ReflectionUvOutdoor(), record->TransmissionUvOutdoor()},
                {Band::Vis, record->ReflectionVisualOutdoor(), record->TransmissionVisualOutdoor()}};
    for (const Measured& m : measured)
      if (m.r > 0 || m.t > 0) AngularFlag(m.band) = NormalFlag(m.band) = 1;
  }
  if (SolAngular || UvAngular || VisAngular) {
    Init(calcContext.Count() + 1, 0, 0, 0);
    const int c0 = calcContext.Find(0);
    for (const Measured& m : measured) StoreSymmetric(m.band, c0, kBandRow, {m.r, m.t});
  } else {
    Init(1, 0, 0, 0);
  }
}

void PaneSingle::SlabBand(Band band, int angular) {
  if (angular != 1 || AngularFlag(band) != 1 || !HasGridColumns()) return;
  const SlabConstant constants =
      SlabConstants(Get(PropertyMatrix::Tout, band, 1), Get(PropertyMatrix::Rout, band, 1), thickness);
  StoreSlabConstants(band, kBandRow, constants);
  const int n = calcContext.Count();
  // Column 1 keeps the measured values. Column n is grazing incidence, set to full reflection
  // without the model; n + 1 is hemispherical.
  for (int i = 2; i <= n; ++i)
    StoreSymmetric(band, i, kBandRow, i == n ? RT{1, 0} : SlabAtAngle(calcContext.Angle(i), constants.n, constants.alpha));
  StoreSymmetric(band, n + 1, kBandRow, SlabHemispherical(constants.n, constants.alpha));
}

}  // namespace qor::calc
