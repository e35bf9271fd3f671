/*
 * Runs both slat-model shadings: Prepare selects the full angle set and computes the IR values;
 * Calculate then works through solar, visual and UV, names the bands left out and ends with the
 * write-back in Returnn.
 */
#include "shading_model.h"

namespace qor::calc {

void Shading_I::Prepare() {
  SelectFullAngleSet();
  ComputeIrProperties();
  SetModelFlags();
  InitSets(0, 0, 0);
}

void Shading_I::Calculate(int angular, int /*spectral*/) {
  SlatModelBand(angular, 0, 1);
  SlatModelBand(angular, 0, 2);
  SlatModelBand(angular, 0, 3);
  NameBandsWithoutData();
  Returnn();
}

void SpectralModelShading::Prepare() {
  SelectFullAngleSet();
  ComputeIrProperties();
  PrepareSpectral(kSpectralModelWithoutData);
}

void SpectralModelShading::Calculate(int angular, int spectral) {
  CalcSol(angular, spectral);
  CalcUv(angular, spectral);
  CalcVis(angular, spectral);
  NameBandsNotCovered();
  Returnn();
}

}  // namespace qor::calc
