#include "spectral_measurements.h"

#include <algorithm>
#include <cmath>

#include "format/number_format.h"
#include "optics/neville.h"
#include "optics/pane.h"
#include "data/finite_value.h"
#include "data/library_state.h"
#include "data/listed.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

constexpr double kGapLimit = 0.05;
constexpr double kAcceptedCoverage = 0.45;
constexpr int kNevillePoints = 5;

// The kind codes of OpticalPropertySet::SetReflectance and SetTransmittance.
int KindCode(Band band) { return band == Band::Sol ? 1 : band == Band::Vis ? 2 : 3; }

int CountOf(const OpticalPropertySet& set, Band band) {
  return band == Band::Sol ? set.NumSolar() : band == Band::UV ? set.UvCount() : set.NumVisual();
}

int AngularSpectralOf(const OpticalPropertySet& set, Band band) {
  return band == Band::Sol ? set.SolAngularSpectral : band == Band::UV ? set.UvAngularSpectral : set.VisAngularSpectral;
}

// The first value of the row that cannot be used, without the row's place.
std::optional<ColumnFault> RowFault(const PaneSpectrumRow& row) {
  if (row.firstUnusable) return *row.firstUnusable;
  for (const auto& [column, reflectance] : {std::pair{"reflection_outdoor", row.reflectionOutdoor},
                                            std::pair{"reflection_indoor", row.reflectionIndoor}})
    if (std::optional<ColumnFault> fault = SideFault(column, reflectance, "transmission_outdoor", row.transmissionOutdoor))
      return fault;
  return std::nullopt;
}

// The points of one angle window as the interpolation takes them: by ascending wavelength, each
// with its three values.
struct WindowPoints {
  std::vector<double> wavelength, rOut, rIn, t;
};

// The points whose angle lies within angle +- tolerance.
WindowPoints PointsIn(const std::vector<SpectralPoint>& points, int angle, int tolerance) {
  std::vector<const SpectralPoint*> window;
  window.reserve(points.size());
  for (const SpectralPoint& point : points)
    if (angle - tolerance <= point.Angle && point.Angle <= angle + tolerance) window.push_back(&point);
  // The interpolation needs ascending wavelengths, also when the window spans several angles; the
  // points of one angle come in that order already, so that the fit stays linear in the points.
  const auto byWavelength = [](const SpectralPoint* a, const SpectralPoint* b) { return a->wavelength < b->wavelength; };
  if (!std::is_sorted(window.begin(), window.end(), byWavelength))
    std::stable_sort(window.begin(), window.end(), byWavelength);
  WindowPoints taken;
  for (std::vector<double>* values : {&taken.wavelength, &taken.rOut, &taken.rIn, &taken.t}) values->reserve(window.size());
  for (const SpectralPoint* point : window) {
    taken.wavelength.push_back(point->wavelength);
    taken.rOut.push_back(point->rOut);
    taken.rIn.push_back(point->rIn);
    taken.t.push_back(point->t);
  }
  return taken;
}

// The band's values at its standard wavelengths by the five-point interpolation of the window's
// points; none when the window holds fewer than five.
std::optional<BandSpectrum> Interpolate(Band band, const WindowPoints& points) {
  const double* x = points.wavelength.data();
  const int n = static_cast<int>(points.wavelength.size());
  BandSpectrum spectrum;
  const int count = BandSize(calcContext, band);
  for (int k = 1; k <= count; ++k) {
    const double v = BandWavelength(calcContext, band, k);
    double ro = 0, ri = 0, t = 0, error = 0;
    if (!InterpolateNeville(x, points.rOut.data(), n, kNevillePoints, v, ro, error) ||
        !InterpolateNeville(x, points.rIn.data(), n, kNevillePoints, v, ri, error) ||
        !InterpolateNeville(x, points.t.data(), n, kNevillePoints, v, t, error))
      return std::nullopt;
    spectrum.rOut.push_back(ro);
    spectrum.rIn.push_back(ri);
    spectrum.t.push_back(t);
  }
  return spectrum;
}

}  // namespace

std::optional<ColumnFault> SpectralValueFault(const std::optional<PaneSpectrum>& spectrum) {
  if (!spectrum) return std::nullopt;
  for (const PaneSpectrumRow& row : spectrum->rows) {
    // A row whose place cannot be read is left out of the fit, with its message.
    if (!row.angle || !row.wavelength) continue;
    // The place is named only for the row refused, so that a check of many rows formats nothing.
    if (std::optional<ColumnFault> fault = RowFault(row)) {
      fault->place = qor::fmt::Format("at %g degrees and %g nm", *row.angle, *row.wavelength);
      return fault;
    }
  }
  return std::nullopt;
}

void ShowFitMessage(const std::string& text) { ShowMessage(text, "QOR message", MB_OK | MB_ICONINFORMATION); }

void SpectralMeasurements::SetSpectralRecords(const std::optional<PaneSpectrum>& spectrum) {
  points_.clear();
  unusable_.clear();
  fits_.clear();
  if (spectrum && !spectrum->rows.empty()) {
    MeasuredValueCheck check("Pane " + std::to_string(spectrum->paneId));
    points_.reserve(spectrum->rows.size());
    for (const PaneSpectrumRow& row : spectrum->rows) {
      const MeasuredValueCheck::Where where{row.angle, row.wavelength};
      const std::optional<double> rOut = check.Take(row.reflectionOutdoor, where);
      const std::optional<double> rIn = check.Take(row.reflectionIndoor, where);
      const std::optional<double> t = check.Take(row.transmissionOutdoor, where);
      if (!where.angle || !where.wavelength) check.NoteUnusable(where);
      if (rOut && rIn && t && where.angle && where.wavelength)
        points_.push_back({*where.angle, *where.wavelength, *rOut, *rIn, *t});
      else
        unusable_.push_back({where.angle, where.wavelength});
    }
    check.Show();
  }
  std::vector<const SpectralPoint*> list;
  list.reserve(points_.size());
  for (const SpectralPoint& point : points_) list.push_back(&point);
  fit_.SetRecords(list);
}

bool LiesInBand(Band band, std::optional<double> wavelength) {
  const int count = BandSize(calcContext, band);
  if (count <= 0) return false;
  return !wavelength ||
         (BandWavelength(calcContext, band, 1) <= *wavelength && *wavelength <= BandWavelength(calcContext, band, count));
}

bool SpectralMeasurements::HasUnusablePoint(Band band, int angle, int tolerance) const {
  for (const UnusablePoint& point : unusable_) {
    const bool inWindow = !point.angle || (angle - tolerance <= *point.angle && *point.angle <= angle + tolerance);
    if (inWindow && LiesInBand(band, point.wavelength)) return true;
  }
  return false;
}

const BandFit& SpectralMeasurements::FitBand(Band band, int angle, int tolerance) const {
  return FitWindow(angle, tolerance).bands.at(static_cast<std::size_t>(band) - 1);
}

const SpectralMeasurements::WindowFit& SpectralMeasurements::FitWindow(int angle, int tolerance) const {
  for (const WindowFit& fitted : fits_)
    if (fitted.angle == angle && fitted.tolerance == tolerance) return fitted;
  WindowFit fit{angle, tolerance, {}};
  std::optional<WindowPoints> points;  // taken once, for the first band that passes its tests
  for (Band band : kBands) {
    BandFit& bandFit = fit.bands.at(static_cast<std::size_t>(band) - 1);
    bandFit.coverage = band == Band::Sol  ? fit_.SolCoverage(angle, tolerance, kGapLimit)
                       : band == Band::UV ? fit_.UvCoverage(angle, tolerance, kGapLimit)
                                          : fit_.VisCoverage(angle, tolerance, kGapLimit);
    if (!(bandFit.coverage > kAcceptedCoverage) || HasUnusablePoint(band, angle, tolerance)) continue;
    if (!points) points = PointsIn(points_, angle, tolerance);
    bandFit.spectrum = Interpolate(band, *points);
  }
  fits_.push_back(std::move(fit));
  return fits_.back();
}

int SpectralMeasurements::AvailableCount(Band band, int angle, int tolerance) const {
  return FitBand(band, angle, tolerance).spectrum ? BandSize(calcContext, band) : 0;
}

void PrepareForNormalFit(OpticalPropertySet& set, const SpectralMeasurements& measured, int tolerance) {
  const int sol = measured.AvailableCount(Band::Sol, 0, tolerance);
  const int uv = measured.AvailableCount(Band::UV, 0, tolerance);
  const int vis = measured.AvailableCount(Band::Vis, 0, tolerance);
  set.SolAngularSpectral = set.SolAngular = set.SolNormal = sol > 0;
  set.UvAngularSpectral = set.UvAngular = set.UvNormal = uv > 0;
  set.VisAngularSpectral = set.VisAngular = set.VisNormal = vis > 0;
  set.Init(calcContext.Count() + 1, sol, uv, vis);
}

void FitColumn(OpticalPropertySet& set, const SpectralMeasurements& measured, int column, int tolerance,
               bool twoFaces, const std::string& insufficientText) {
  if (!measured.HasSpectralRecords()) {
    ShowFitMessage(kNoSpectralData);
    return;
  }
  if (set.NumSolar() <= 0) ShowFitMessage(insufficientText);
  const int angle = calcContext.Angle(column);
  for (Band band : kBands) {
    const int count = CountOf(set, band);
    if (count <= 0 || (column != 1 && AngularSpectralOf(set, band) != 1)) continue;
    const std::optional<BandSpectrum>& spectrum = measured.FitBand(band, angle, tolerance).spectrum;
    if (!spectrum) continue;
    for (int k = 1; k <= count; ++k) {
      const auto i = static_cast<std::size_t>(k - 1);
      const double rIn = twoFaces ? spectrum->rIn[i] : spectrum->rOut[i];
      set.SetReflectance(KindCode(band), 0, column, k, spectrum->rOut[i]);
      set.SetReflectance(KindCode(band), 1, column, k, rIn);
      set.SetTransmittance(KindCode(band), 0, column, k, spectrum->t[i]);
      set.SetTransmittance(KindCode(band), 1, column, k, spectrum->t[i]);
    }
  }
}

std::vector<std::string> PartlyCoveredBandNotes(const Pane& pane, const SpectralMeasurements& measured,
                                                int tolerance) {
  std::vector<std::string> notes;
  if (!measured.HasSpectralRecords() || pane.NumSolar() <= 0) return notes;
  // A band value moves by at most the share of the band's weight its rows leave uncovered: below a
  // thousandth (the first row of a band, which the coverage test passes over, weighs less) it is not
  // named.
  constexpr double kLeastNamedShare = 1e-3;
  for (Band band : kBands) {
    const BandFit& fit = measured.FitBand(band, 0, tolerance);
    const double uncovered = WholeBandCoverage(calcContext, band) - fit.coverage;
    if (!fit.spectrum || uncovered < kLeastNamedShare) continue;
    // In tenths of a percent, cut rather than rounded, so that a part never shows as the whole.
    const double percent = std::floor((1 - uncovered) * 1000) / 10;
    notes.push_back(qor::fmt::Format(
        "the %s values are computed from the %.1f %% of the band's weight that its spectral rows cover",
        BandName(band), percent));
  }
  return notes;
}

namespace {

// The box of a spectral pane's own call that names its bands covered in part or too little.
void ShowBandCoverage(const Pane& pane, const SpectralMeasurements& measured, int tolerance) {
  std::vector<std::string> notes = PartlyCoveredBandNotes(pane, measured, tolerance);
  if (measured.HasSpectralRecords() && pane.NumSolar() > 0)
    for (Band band : kBands) {
      const BandFit& fit = measured.FitBand(band, 0, tolerance);
      // A band covered enough that is not computed has a value it cannot use, named on its own.
      if (fit.spectrum || fit.coverage > kAcceptedCoverage) continue;
      notes.push_back(qor::fmt::Format("the %s values are not computed: its spectral rows cover too little of the "
                                       "band, which needs rows over more than %.0f %% of its weight and no stretch of "
                                       "more than %.0f %% of it without one",
                                       BandName(band), kAcceptedCoverage * 100, kGapLimit * 100));
    }
  if (notes.empty()) return;
  ShowMessage("Pane " + pane.GetName() + ": " + JoinedClauses(notes), "QOR warning message", MB_OK | MB_ICONWARNING);
}

}  // namespace

void WriteNormalIncidenceValues(const Pane& pane) {
  const bool sol = pane.NumSolar() > 0, uv = pane.UvCount() > 0, vis = pane.NumVisual() > 0;
  if (!sol && !uv && !vis) return;
  Data_record_int* record = nullptr;
  if (pane.AngleRecords())
    for (Data_record_int* candidate : *pane.AngleRecords())
      if (candidate->Angle() == 0) {
        record = candidate;
        break;
      }
  if (!record) {
    ShowFitMessage("No angle record at 0 degrees: the band values at normal incidence are not written");
    return;
  }
  if (sol) {
    record->SetReflectionSolarOutdoor(pane.GetRoutSol(1));
    record->SetReflectionSolarIndoor(pane.GetRinSol(1));
    record->SetTransmissionSolarOutdoor(pane.GetToutSol(1));
  }
  if (uv) {
    record->SetReflectionUvOutdoor(pane.GetRoutUV(1));
    record->SetReflectionUvIndoor(pane.GetRinUV(1));
    record->SetTransmissionUvOutdoor(pane.GetToutUV(1));
  }
  if (vis) {
    record->SetReflectionVisualOutdoor(pane.GetRoutVis(1));
    record->SetReflectionVisualIndoor(pane.GetRinVis(1));
    record->SetTransmissionVisualOutdoor(pane.GetToutVis(1));
  }
  record->Update();
}

void ReturnNormalIncidence(const Pane& pane, const SpectralMeasurements& measured, int tolerance) {
  ShowBandCoverage(pane, measured, tolerance);
  WriteNormalIncidenceValues(pane);
}

}  // namespace qor::calc
