#pragma once
// Pane kind 1: an uncoated single pane with band values at normal incidence only. The angle dependence
// comes from the slab model: refractive index and absorption coefficient from the 0-degree values, then
// Fresnel's equations at every grid angle and their hemispherical average.

#include "optics/pane.h"

namespace qor::calc {

class PaneSingle : public Pane {
public:
  PaneSingle() : Pane(PaneKind::Single) {}

  void ShowAngular(int, int) override;
  void Calculate(int angular, int spectral) override { OpticalElement::Calculate(angular, spectral); }
  void CalcSol(int angular, int /*spectral*/) override { SlabBand(Band::Sol, angular); }
  void CalcUv(int angular, int /*spectral*/) override { SlabBand(Band::UV, angular); }
  void CalcVis(int angular, int /*spectral*/) override { SlabBand(Band::Vis, angular); }
  void CreateGraph(int angular, int spectral) override;
  void CreateReport(int sections) override;
  void CreateTable(int angular, int spectral) override;
  void Prepare() override;

protected:
  explicit PaneSingle(PaneKind kind) : Pane(kind) {}
  // Band values at every grid angle and hemispherical from the band value at 0 degrees (angular 1 only).
  void SlabBand(Band band, int angular);
};

}  // namespace qor::calc
