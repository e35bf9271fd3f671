#pragma once
// Pane kind 3: a single pane measured spectrally at normal incidence. The spectra are fitted to the
// standard wavelengths; band values follow by integration, and the angle dependence from the slab
// model, applied to the band values and wavelength by wavelength.

#include "optics/pane_single.h"
#include "optics/spectral_measurements.h"

namespace qor::calc {

class SpectralPaneSingle : public PaneSingle, public SpectralMeasurements {
public:
  SpectralPaneSingle() : PaneSingle(PaneKind::SpectralSingle) {}

  void Returnn() override { ReturnNormalIncidence(*this, *this, kAngleTolerance); }
  std::vector<std::string> PartlyCoveredBands() const override {
    return PartlyCoveredBandNotes(*this, *this, kAngleTolerance);
  }
  // The three bands, then Ra at 0 degrees.
  void Calculate(int angular, int spectral) override {
    OpticalElement::Calculate(angular, spectral);
    CalcRa(angular, spectral);
  }
  void CalcSol(int angular, int spectral) override { SpectralSlabBand(Band::Sol, angular, spectral); }
  void CalcUv(int angular, int spectral) override { SpectralSlabBand(Band::UV, angular, spectral); }
  void CalcVis(int angular, int spectral) override { SpectralSlabBand(Band::Vis, angular, spectral); }
  void Prepare() override;
  // Fills the spectral rows of the column from the measured points within +- tolerance degrees.
  virtual void FitSpectra(int column, int tolerance);

  // The angle window of the coverage test and of the fit.
  static constexpr int kAngleTolerance = 5;

protected:
  explicit SpectralPaneSingle(PaneKind kind) : PaneSingle(kind) {}

private:
  void SpectralSlabBand(Band band, int angular, int spectral);
};

}  // namespace qor::calc
