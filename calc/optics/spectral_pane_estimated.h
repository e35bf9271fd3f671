#pragma once
// Pane kind 7: an estimated multi-layer pane measured spectrally at normal incidence. The spectra are
// fitted at 0 degrees; the estimate of the two face models then runs on the band values and, with
// spectral 1, wavelength by wavelength, whose integrals replace the band values of every column.

#include "optics/pane_estimated.h"
#include "optics/spectral_measurements.h"

namespace qor::calc {

class SpectralPaneEstimated : public PaneEstimated, public SpectralMeasurements {
public:
  SpectralPaneEstimated() : PaneEstimated(PaneKind::SpectralEstimated) {}

  void Returnn() override { ReturnNormalIncidence(*this, *this, kAngleTolerance); }
  std::vector<std::string> PartlyCoveredBands() const override {
    return PartlyCoveredBandNotes(*this, *this, kAngleTolerance);
  }
  // The three bands, then Ra at 0 degrees.
  void Calculate(int angular, int spectral) override {
    OpticalElement::Calculate(angular, spectral);
    CalcRa(angular, spectral);
  }
  void CalcSol(int angular, int spectral) override { SpectralEstimate(Band::Sol, angular, spectral); }
  void CalcUv(int angular, int spectral) override { SpectralEstimate(Band::UV, angular, spectral); }
  void CalcVis(int angular, int spectral) override { SpectralEstimate(Band::Vis, angular, spectral); }
  void Prepare() override;

  // The angle window of the coverage test and of the fit.
  static constexpr int kAngleTolerance = 5;

private:
  void SpectralEstimate(Band band, int angular, int spectral);
};

}  // namespace qor::calc
