#pragma once
// The measured shadings: kind 3 takes its angular band values from its angle rows; kind 4 computes
// its bands from the fitted spectra of its material through the slat model. Neither writes angle rows.

#include "optics/shading.h"

namespace qor::calc {

class MeasuredShading : public Shading {
public:
  MeasuredShading() : Shading(ShadingKind::Measured) {}

  void CalcSol(int, int) override {}
  void CalcUv(int, int) override {}
  void CalcVis(int, int) override {}
  void Prepare() override;

  // The angle rows into both sets: every grid angle its own column, a row off the grid the diffuse
  // column. A band is available at normal incidence when the row at 0 degrees holds its values, and
  // per angle when every grid angle and the diffuse row hold them; a note names missing angles.
  void FillFromMeasured();

protected:
  explicit MeasuredShading(ShadingKind kind) : Shading(kind) {}
};

inline constexpr const char* kSpectralMeasuredWithoutData = "Spectral Shading without spectral data";

class SpectralMeasuredShading : public MeasuredShading {
public:
  SpectralMeasuredShading() : MeasuredShading(ShadingKind::SpectralMeasured) {}

  void CalcSol(int angular, int /*spectral*/) override { SlatModelBand(angular, 1, 1); }
  void CalcUv(int angular, int /*spectral*/) override { SlatModelBand(angular, 1, 3); }
  void CalcVis(int angular, int /*spectral*/) override { SlatModelBand(angular, 1, 2); }
  void Prepare() override { PrepareSpectral(kSpectralMeasuredWithoutData); }
  // The three bands, then one box naming those that the spectral rows do not cover.
  void Calculate(int angular, int spectral) override {
    Shading::Calculate(angular, spectral);
    NameBandsNotCovered();
  }
};

}  // namespace qor::calc
