#pragma once
// Coverage tests of measured spectra: does a measurement cover enough of a band to be fitted to the
// standard wavelengths? Each interval [L(i), L(i+1)) of the band's standard wavelengths needs a measured
// point of its own; the covered weight is the sum of the weights g(i) of the covered intervals, and a
// run of uncovered intervals heavier than the gap limit fails the band (0).

#include <utility>
#include <vector>

#include "optics/band.h"

namespace qor::calc {

// One measured point as the coverage test sees it.
struct CoveragePoint {
  double wavelength = 0;  // nm
  bool counts = true;     // false: outside the angle window, passed over
};

// Covered weight of the band for the points in list order, or 0 when a gap exceeds gapLimit. The point
// at position 0 is never looked at; uncovered intervals past the last point lower the weight but do not
// add to a gap. Solar weights are those of the air mass of the context's settings.
double BandCoverage(const CalcContext& context, Band band, const std::vector<CoveragePoint>& points,
                    double gapLimit);
// The covered weight of a band each of whose intervals holds a point: every weight but the last.
double WholeBandCoverage(const CalcContext& context, Band band);

// Holder of the spectral records of a pane. Record offers `Angle` (degrees) and `wavelength` (nm); the
// records belong to their table, the list to the holder.
template <typename Record>
class SpectralFitOf {
public:
  void SetRecords(std::vector<const Record*> records) { records_ = std::move(records); }
  const std::vector<const Record*>& Records() const { return records_; }

  // Covered weight for the points whose angle lies within angle +- tolerance (both ends included).
  double SolCoverage(int angle, int tolerance, double gapLimit) const {
    return Coverage(Band::Sol, angle, tolerance, gapLimit);
  }
  double UvCoverage(int angle, int tolerance, double gapLimit) const {
    return Coverage(Band::UV, angle, tolerance, gapLimit);
  }
  double VisCoverage(int angle, int tolerance, double gapLimit) const {
    return Coverage(Band::Vis, angle, tolerance, gapLimit);
  }

private:
  double Coverage(Band band, int angle, int tolerance, double gapLimit) const;
  std::vector<const Record*> records_;
};

// Holder of the spectral records of a shading. Record offers `wavelength` (nm); no angle condition.
template <typename Record>
class ShadingSpectralFitOf {
public:
  void SetRecords(std::vector<const Record*> records) { records_ = std::move(records); }
  const std::vector<const Record*>& Records() const { return records_; }

  double SolCoverage(double gapLimit) const { return Coverage(Band::Sol, gapLimit); }
  double UvCoverage(double gapLimit) const { return Coverage(Band::UV, gapLimit); }
  double VisCoverage(double gapLimit) const { return Coverage(Band::Vis, gapLimit); }

private:
  double Coverage(Band band, double gapLimit) const;
  std::vector<const Record*> records_;
};

// The coverage tests read the solar weighting of the library's calculation context.
const CalcContext& CoverageContext();

template <typename Record>
double SpectralFitOf<Record>::Coverage(Band band, int angle, int tolerance, double gapLimit) const {
  // The points outside the window would be passed over: they are left out, all but the one at
  // position 0, which is never looked at, so that the points looked at and their order stay.
  std::vector<CoveragePoint> points;
  points.reserve(records_.size());
  for (const Record* record : records_) {
    const bool inWindow = angle - tolerance <= record->Angle && record->Angle <= angle + tolerance;
    if (inWindow || points.empty()) points.push_back({record->wavelength, inWindow});
  }
  return BandCoverage(CoverageContext(), band, points, gapLimit);
}

template <typename Record>
double ShadingSpectralFitOf<Record>::Coverage(Band band, double gapLimit) const {
  std::vector<CoveragePoint> points;
  points.reserve(records_.size());
  for (const Record* record : records_) points.push_back({record->wavelength, true});
  return BandCoverage(CoverageContext(), band, points, gapLimit);
}

}  // namespace qor::calc
