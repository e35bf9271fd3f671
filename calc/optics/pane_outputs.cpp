// The pane's table and graph, and the output operations of the two pane families: single-layer panes
// look the same from both sides (one reflectance), multi-layer panes have an outdoor and an indoor one.

#include "optics/output_file.h"
#include "optics/pane_multi.h"
#include "optics/pane_single.h"

namespace qor::calc {

namespace {

constexpr int kSingleLayerCurves = 2, kMultiLayerCurves = 3;

}  // namespace

void Pane::WriteTable(int angular, int spectral, int curves) {
  if (angular == 1 && spectral == 1) {
    if (SolAngularSpectral) CalcSol(1, 1);
    if (UvAngularSpectral) CalcUv(1, 1);
    if (VisAngularSpectral) CalcVis(1, 1);
  } else if (angular == 1 && spectral == 0) {
    if (SolAngular) CalcSol(1, 0);
    if (UvAngular) CalcUv(1, 0);
    if (VisAngular) CalcVis(1, 0);
  }
  WriteOutput(kTableOutput, [&](std::ostream& out) {
    return OpticalProperties::CreateTable(angular, spectral, curves, out) == 1;
  });
}

void Pane::WriteGraph(int angular, int spectral, int curves) {
  if (angular == 1 && spectral == 1) {
    // The angular-spectral graph draws the solar band alone.
    if (SolAngularSpectral) CalcSol(1, 1);
  } else if (angular == 1 && spectral == 0) {
    if (SolAngular) CalcSol(1, 0);
    if (UvAngular) CalcUv(1, 0);
    if (VisAngular) CalcVis(1, 0);
  }
  OpticalProperties::CreateGraph(angular, spectral, curves);
}

void PaneSingle::CreateReport(int sections) { WriteReport(sections, kSingleLayerCurves); }
void PaneSingle::CreateTable(int angular, int spectral) { WriteTable(angular, spectral, kSingleLayerCurves); }
void PaneSingle::CreateGraph(int angular, int spectral) { WriteGraph(angular, spectral, kSingleLayerCurves); }

void PaneMulti::CreateReport(int sections) { WriteReport(sections, kMultiLayerCurves); }
void PaneMulti::CreateTable(int angular, int spectral) { WriteTable(angular, spectral, kMultiLayerCurves); }
void PaneMulti::CreateGraph(int angular, int spectral) { WriteGraph(angular, spectral, kMultiLayerCurves); }

}  // namespace qor::calc
