// The optics of the layer stack: per band the mode the data of all layers allow, the layers' own
// calculation, then the net-radiation solve of the stack per angle and wavelength, band integration and
// the colour rendering index. With a shading the scattered parts go to a second property set.

#include <optional>
#include <utility>

#include "optics/pane.h"
#include "optics/shading.h"
#include "data/library_state.h"
#include "data/show_message.h"
#include "system/heat_balance_results.h"
#include "system/layer.h"
#include "system/transparent_system.h"

namespace qor::calc {

namespace {

enum class Mode { None, SpectralNormal, Angular, AngularSpectral };

// Picks the richest mode the data allow. When angles and spectra are both asked for, angular band
// values are preferred to spectra at normal incidence: with marks.angular set and angularSpectral
// not, the mode is Angular even if count is above zero. A request for angles alone never falls
// back to spectra.
Mode BandMode(int angular, int spectral, const BandMarks& marks, int count) {
  if (angular && spectral) {
    if (marks.angularSpectral && count > 0) return Mode::AngularSpectral;
    if (marks.angular) return Mode::Angular;
    if (count > 0) return Mode::SpectralNormal;
    return Mode::None;
  }
  if (angular) return marks.angular ? Mode::Angular : Mode::None;
  if (spectral) return count > 0 ? Mode::SpectralNormal : Mode::None;
  return Mode::None;
}

// The element flags (angular, spectral) of a mode.
std::pair<int, int> ModeFlags(Mode mode) {
  switch (mode) {
    case Mode::SpectralNormal: return {0, 1};
    case Mode::Angular: return {1, 0};
    case Mode::AngularSpectral: return {1, 1};
    case Mode::None: break;
  }
  return {0, 0};
}

// The layer's four direct values at the column (and wavelength k; kBandRow: band value).
LayerValues LayerDirect(const Layer& layer, Band band, int column, int k) {
  LayerValues v;
  const bool spectral = k != OpticalPropertySet::kBandRow;
  switch (band) {
    case Band::Sol: spectral ? layer.GetSolSpectral(column, k, v) : layer.GetSol(column, v); break;
    case Band::Vis: spectral ? layer.GetVisSpectral(column, k, v) : layer.GetVis(column, v); break;
    case Band::UV: spectral ? layer.GetUvSpectral(column, k, v) : layer.GetUv(column, v); break;
  }
  return v;
}

// The layer's scattered parts at the column and its four values at diffuse incidence.
void LayerDiffuse(const Layer& layer, Band band, int column, int k, LayerValues& scattered, LayerValues& diffuse) {
  const bool spectral = k != OpticalPropertySet::kBandRow;
  switch (band) {
    case Band::Sol:
      spectral ? layer.GetSolSpectralDiffuse(column, k, scattered, diffuse) : layer.GetSolDiffuse(column, scattered, diffuse);
      break;
    case Band::Vis:
      spectral ? layer.GetVisSpectralDiffuse(column, k, scattered, diffuse) : layer.GetVisDiffuse(column, scattered, diffuse);
      break;
    case Band::UV:
      spectral ? layer.GetUvSpectralDiffuse(column, k, scattered, diffuse) : layer.GetUvDiffuse(column, scattered, diffuse);
      break;
  }
}

// A value of the stack beyond 0 or 1 by no more than rounding (a product that is -0, a sum a last
// digit above 1) is that limit, as the stored results are: tables and graphs show no "-0.000".
double WithinLimits(double value) {
  // Larger deviations pass unchanged, so a real error in the solution is not hidden as a limit
  // value.
  if (value <= 0 && value >= -kResultLastDigit) return 0.0;
  if (value > 1 && value <= 1 + kResultLastDigit) return 1.0;
  return value;
}

// Zero means that no spectra were asked for or that the band has none. CalcOptical sizes the
// property sets with this count and CombineBand loops over it, so both must get it from here.
int CountOf(Band band, int spectral, const BandMarks& marks) {
  if (!spectral || !marks.spectral) return 0;
  return BandSize(calcContext, band);
}

}  // namespace

// A pane linked before a shading switched the grid to 19 angles holds the columns of 10: it is
// prepared again for the grid the stack is combined on. Shadings are prepared after their switch.
void Transparent_system::SizeElementsForGrid() {
  for (Layer* layer : *layers)
    if (layer->Type() == "Pane" && layer->pane && !layer->pane->SizedFor(calcContext)) layer->pane->Prepare();
}

// Works in a fixed order: find out what data the layers have, size the results, let the layers
// calculate, then combine them per band. False means the stack has no complete optical result,
// though bands combined before a failure are already stored.
bool Transparent_system::CalcOptical(int angular, int spectral) {
  if (CheckLayers() != 0) return false;
  layerCount = static_cast<int>(layers->size());
  SizeElementsForGrid();

  BandMarks sol, vis, uv;
  QueryMarks(sol, vis, uv);
  // Shading data in a single band are enough to switch the scattered set on for all three bands,
  // and they force the angular calculation even if the caller did not ask for it.
  hasShading = (sol.shading || vis.shading || uv.shading) ? 1 : 0;
  angular = (angular != 0 || hasShading) ? 1 : 0;
  spectral = spectral != 0 ? 1 : 0;

  const int nSol = CountOf(Band::Sol, spectral, sol);
  const int nUv = CountOf(Band::UV, spectral, uv);
  const int nVis = CountOf(Band::Vis, spectral, vis);
  const bool anyAngular = sol.angular || uv.angular || vis.angular || sol.angularSpectral || uv.angularSpectral ||
                          vis.angularSpectral;
  // If no band has angular data, one column is enough even for an angular request.
  const int columns = (angular && anyAngular) ? calcContext.Count() + 1 : 1;

  optics.Init(columns, nSol, nUv, nVis);
  if (hasShading) opticsDiffuse.Init(columns, nSol, nUv, nVis);
  SetOpticsMarks(sol, vis, uv);

  // The absorption matrix follows the solar band alone, because only solar absorption heats the
  // layers. Its 2n+4 entries per row match the nodes of the heat network, 10 for three layers.
  const int rows = (angular && (sol.angular || sol.angularSpectral)) ? columns : 1;
  absMatrix.InitAbsMatrix(rows, 2 * layerCount + 4);

  // Each band gets its own mode, so a stack with solar spectra but only angular band values in the
  // visible is calculated differently in the two.
  const auto [solA, solS] = ModeFlags(BandMode(angular, spectral, sol, nSol));
  const auto [uvA, uvS] = ModeFlags(BandMode(angular, spectral, uv, nUv));
  const auto [visA, visS] = ModeFlags(BandMode(angular, spectral, vis, nVis));
  for (Layer* layer : *layers) {
    layer->CalcSol(solA, solS);
    layer->CalcUv(uvA, uvS);
    layer->CalcVis(visA, visS);
    // Colour rendering needs visible spectra, so the layers are asked for it only when there are
    // some, and always with the spectral flag set.
    if (nVis > 0) layer->CalcRa(visA, 1);
  }
  // A shading that could not be computed has said why; the system is not computed from its zeros.
  for (const Layer* layer : *layers)
    if (layer->Type() == "Shading" && layer->shading && layer->shading->CalculationFailed()) return false;

  for (const auto& [band, marks] : {std::pair{Band::Sol, sol}, std::pair{Band::Vis, vis}, std::pair{Band::UV, uv}}) {
    if (!CombineBand(band, marks, angular, spectral, columns)) {
      ShowMessage("Transparent System " + name + ": the radiation between the layers is singular in the " +
                      BandName(band) + " band, the system is not computed",
                  "QOR error message", MB_OK | MB_ICONWARNING);
      return false;
    }
  }
  CalcRa(angular);
  return true;
}

// Stops at the first column or wavelength that cannot be solved and returns false before any
// integration, so no band value is formed from partial spectra.
bool Transparent_system::CombineBand(Band band, const BandMarks& marks, int angular, int spectral, int columns) {
  const int count = CountOf(band, spectral, marks);
  const Mode mode = BandMode(angular, spectral, marks, count);
  auto integrate = [&](OpticalProperties& set) {
    // With spectra at normal incidence only column 1 is filled, so only that one is integrated;
    // with angular spectra all columns are.
    if (mode == Mode::SpectralNormal) {
      if (band == Band::Sol) set.IntegrateSol(1);
      else if (band == Band::Vis) set.IntegrateVis(1);
      else set.IntegrateUv(1);
    } else {
      if (band == Band::Sol) set.IntegrateSolAll();
      else if (band == Band::Vis) set.IntegrateVisAll();
      else set.IntegrateUvAll();
    }
  };
  const auto store = [&](int column, int k) {
    const std::optional<StackValues> values = Combine(band, column, k);
    if (values) StoreStackValues(band, column, k, *values);
    return values.has_value();
  };
  // None and Angular store band values directly and return from the switch. The two spectral modes
  // leave it by break, because their band values still have to be integrated.
  switch (mode) {
    case Mode::None:
      // A band without even a normal value is left out and still counts as success, so missing
      // data in one band do not stop the others.
      return !marks.normal || store(1, OpticalPropertySet::kBandRow);
    case Mode::Angular:
      for (int c = 1; c <= columns; ++c)
        if (!store(c, OpticalPropertySet::kBandRow)) return false;
      return true;
    case Mode::SpectralNormal:
      for (int k = 1; k <= count; ++k)
        if (!store(1, k)) return false;
      break;
    case Mode::AngularSpectral:
      for (int c = 1; c <= columns; ++c)
        for (int k = 1; k <= count; ++k)
          if (!store(c, k)) return false;
      break;
  }
  integrate(optics);
  if (hasShading) integrate(opticsDiffuse);
  return true;
}

void Transparent_system::StoreStackValues(Band band, int column, int k, const StackValues& v) {
  const int kind = band == Band::Sol ? 1 : band == Band::Vis ? 2 : 3;
  // Side 2 is outdoors and side 1 indoors, for reflectance and transmittance alike.
  optics.SetReflectance(kind, 2, column, k, WithinLimits(v.rOut));
  optics.SetReflectance(kind, 1, column, k, WithinLimits(v.rIn));
  optics.SetTransmittance(kind, 2, column, k, WithinLimits(v.tOut));
  optics.SetTransmittance(kind, 1, column, k, WithinLimits(v.tIn));
  // The diffuse set is sized only for stacks with a shading, so it must not be written otherwise.
  if (!hasShading) return;
  opticsDiffuse.SetReflectance(kind, 2, column, k, WithinLimits(v.rOutDiffuse));
  opticsDiffuse.SetReflectance(kind, 1, column, k, WithinLimits(v.rInDiffuse));
  opticsDiffuse.SetTransmittance(kind, 2, column, k, WithinLimits(v.tOutDiffuse));
  opticsDiffuse.SetTransmittance(kind, 1, column, k, WithinLimits(v.tInDiffuse));
}

// Solves the stack twice, with a unit source on the outdoor side and then on the indoor side, and
// reads reflectance on the side of the source and transmittance on the opposite one. For the solar
// band it also records the absorption of the outdoor case. An empty result means a singular
// system.
std::optional<StackValues> Transparent_system::Combine(Band band, int column, int k) {
  StackValues result;
  const int angle = calcContext.Angle(column);
  // At grazing incidence the stack is taken to reflect everything. The solver is not run, and
  // nothing is added to the absorption matrix for this column.
  if (angle == 90 || angle == -90) {
    result.rOut = result.rIn = 1.0;
    return result;
  }
  const int n = layerCount;
  stackSolver.Init(n);
  stackSolver.Enable(hasShading);
  for (int d = 1; d <= n; ++d) {
    Layer& layer = *(*layers)[static_cast<std::size_t>(d) - 1];
    const LayerValues direct = LayerDirect(layer, band, column, k);
    if (hasShading) {
      LayerValues scattered, diffuse;
      LayerDiffuse(layer, band, column, k, scattered, diffuse);
      stackSolver.SetLayerAll(d, {direct.rOutdoor, direct.rIndoor, direct.tOutdoor, direct.tIndoor,
                                  scattered.rOutdoor, scattered.rIndoor, scattered.tOutdoor, scattered.tIndoor,
                                  diffuse.rOutdoor, diffuse.rIndoor, diffuse.tOutdoor, diffuse.tIndoor});
    } else {
      stackSolver.SetLayer(d, direct.rOutdoor, direct.rIndoor, direct.tOutdoor, direct.tIndoor);
    }
  }
  if (!stackSolver.SolveUnitSource(1)) return std::nullopt;
  result.rOut = stackSolver.OutdoorValue();
  result.tOut = stackSolver.IndoorValue();
  result.rOutDiffuse = stackSolver.OutdoorDiffusePart();
  result.tOutDiffuse = stackSolver.IndoorDiffusePart();
  if (band == Band::Sol) {
    // Absorption must be taken before the second solution below replaces this one, since the sun
    // shines from outdoors. A band value is put in as it is; spectral values are added up, each
    // weighted by its share of the solar spectrum.
    stackSolver.SourceVector(1.0);
    if (k == OpticalPropertySet::kBandRow) absMatrix.PutAbsVec(column, stackSolver.Result());
    else absMatrix.AddAbsVec(column, stackSolver.Result(), calcContext.SolWeight(k));
  }
  if (!stackSolver.SolveUnitSource(2 * n)) return std::nullopt;
  result.rIn = stackSolver.IndoorValue();
  // Without a shading the transmittance is the same in both directions, so the outdoor result is
  // reused. A shading may transmit differently from each side and needs the value of the second
  // solution.
  if (hasShading) {
    result.tIn = stackSolver.OutdoorValue();
    result.rInDiffuse = stackSolver.IndoorDiffusePart();
    result.tInDiffuse = stackSolver.OutdoorDiffusePart();
  } else {
    result.tIn = result.tOut;
  }
  return result;
}

// Uses the stack's visible spectra and therefore has to follow CombineBand for that band. Without
// such spectra results.Ra keeps its previous value.
void Transparent_system::CalcRa(int angular) {
  if (optics.NumVisual() <= 0) return;
  if (angular == 0) optics.CalcRaAtAngle(1);
  else optics.CalcRaNormal();
  results.Ra = optics.Ra(1);
}

}  // namespace qor::calc
