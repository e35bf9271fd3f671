#pragma once
// Pane kind 6: a multi-layer pane with band values at normal incidence only, whose angle dependence is
// estimated: each face is taken as the face of an uncoated slab, and the slab model runs once with
// the outdoor and once with the indoor reflectance, both with the measured transmittance.

#include "optics/pane_multi.h"

namespace qor::calc {

class PaneEstimated : public PaneMulti {
public:
  PaneEstimated() : PaneMulti(PaneKind::Estimated) {}

  void CalcSol(int angular, int /*spectral*/) override { EstimateBand(Band::Sol, angular); }
  void CalcUv(int angular, int /*spectral*/) override { EstimateBand(Band::UV, angular); }
  void CalcVis(int angular, int /*spectral*/) override { EstimateBand(Band::Vis, angular); }
  void Prepare() override;

protected:
  explicit PaneEstimated(PaneKind kind) : PaneMulti(kind) {}
  // Band values (angular 1 only) from column 1; the solar transmittance is the mean of the two face
  // models, the UV and visual ones that of the indoor face.
  void EstimateBand(Band band, int angular);
  // Columns 2 to N + 1 of the band value or wavelength k from column 1. With grazing set the last
  // grid column is R 1, T 0; else it is computed like the others.
  void EstimateColumns(Band band, int k, bool averageTransmittance, bool grazing);
};

}  // namespace qor::calc
