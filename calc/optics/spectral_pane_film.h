#pragma once
// Pane kind 5: a spectral multi-layer pane measured with and without its film. It has no optical
// model: its property set holds one column without spectral rows and every flag clear, so that its
// outputs, its write-back and the layers that read it find no data, and its outputs say so.

#include "optics/spectral_pane_single.h"

namespace qor::calc {

class SpectralPaneFilm : public SpectralPaneSingle {
public:
  SpectralPaneFilm() : SpectralPaneSingle(PaneKind::SpectralFilm) {}

  void Calculate(int, int) override { CalcSol(1, 1); }
  void CalcSol(int, int) override {}
  // No graph and no table: a box says why, and no file is written.
  void CreateGraph(int, int) override { ShowNoOutput("graph"); }
  void CreateTable(int, int) override { ShowNoOutput("table"); }
  void Prepare() override;
  // Only tells what the spectra would not allow.
  void FitSpectra(int column, int tolerance) override;

private:
  void ShowNoOutput(const char* output) const;
};

}  // namespace qor::calc
