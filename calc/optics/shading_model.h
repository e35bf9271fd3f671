#pragma once
// The model shadings: kind 1 computes its bands from the band values of its slat material, kind 2
// wavelength by wavelength from the fitted spectra of its slat material. Both write their computed
// bands back into their angle rows after every calculation.

#include "optics/shading.h"

namespace qor::calc {

class Shading_I : public Shading {
public:
  Shading_I() : Shading(ShadingKind::Model) {}

  // Writes the computed bands into the angle rows; nothing after a failed calculation.
  void Returnn() override { WriteAngleRecords(); }
  // The three bands from the band values, the box of those without data, then the write-back.
  void Calculate(int angular, int spectral) override;
  void CalcSol(int angular, int /*spectral*/) override { SlatModelBand(angular, 0, 1); }
  void CalcUv(int angular, int /*spectral*/) override { SlatModelBand(angular, 0, 3); }
  void CalcVis(int angular, int /*spectral*/) override { SlatModelBand(angular, 0, 2); }
  void Prepare() override;
  void ModelReport(std::ostream& out) override;

protected:
  explicit Shading_I(ShadingKind kind) : Shading(kind) {}
  // Heading, geometry and IR values of the slats.
  void SlatGeometryReport(std::ostream& out) const;
};

inline constexpr const char* kSpectralModelWithoutData = "Spectral Shading without spectral data ";

class SpectralModelShading : public Shading_I {
public:
  SpectralModelShading() : Shading_I(ShadingKind::SpectralModel) {}

  void Calculate(int angular, int spectral) override;
  void CalcSol(int angular, int /*spectral*/) override { SlatModelBand(angular, 1, 1); }
  void CalcUv(int angular, int /*spectral*/) override { SlatModelBand(angular, 1, 3); }
  void CalcVis(int angular, int /*spectral*/) override { SlatModelBand(angular, 1, 2); }
  void Prepare() override;
  // Its slat optics are spectra: the geometry and IR paragraph only.
  void ModelReport(std::ostream& out) override { SlatGeometryReport(out); }
};

}  // namespace qor::calc
