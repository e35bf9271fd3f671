#pragma once
// Pane kind 4: a multi-layer pane measured spectrally at 0, 30 and 60 degrees (or at 0 degrees only).
// The spectra are fitted at the measured angles; the other angles come from the cubic of the measured
// multi-layer pane, applied to the band values or wavelength by wavelength.

#include "optics/pane_multi.h"
#include "optics/spectral_measurements.h"

namespace qor::calc {

class SpectralPaneMulti : public PaneMulti, public SpectralMeasurements {
public:
  SpectralPaneMulti() : PaneMulti(PaneKind::SpectralMulti) {}

  void Returnn() override { ReturnNormalIncidence(*this, *this, kAngleTolerance); }
  std::vector<std::string> PartlyCoveredBands() const override {
    return PartlyCoveredBandNotes(*this, *this, kAngleTolerance);
  }
  // The three bands, then Ra at 0 degrees.
  void Calculate(int angular, int spectral) override {
    OpticalElement::Calculate(angular, spectral);
    CalcRa(angular, spectral);
  }
  void CalcSol(int angular, int spectral) override { SpectralCubicBand(Band::Sol, angular, spectral); }
  void CalcUv(int angular, int spectral) override { SpectralCubicBand(Band::UV, angular, spectral); }
  void CalcVis(int angular, int spectral) override { SpectralCubicBand(Band::Vis, angular, spectral); }
  void Prepare() override;

  // The angle window of the coverage test and of the fit.
  static constexpr int kAngleTolerance = 2;

private:
  void SpectralCubicBand(Band band, int angular, int spectral);
};

}  // namespace qor::calc
