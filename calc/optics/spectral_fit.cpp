/*
 * Walks a band's intervals and the measured points forward together, summing the weights of
 * intervals that hold a point; a point once used is not looked at again.
 */
#include "spectral_fit.h"

#include "data/library_state.h"

namespace qor::calc {

const CalcContext& CoverageContext() { return calcContext; }

double BandCoverage(const CalcContext& context, Band band, const std::vector<CoveragePoint>& points,
                    double gapLimit) {
  double covered = 0;
  double gap = 0;
  std::size_t last = 0;
  const int n = BandSize(context, band);
  // Wavelengths are numbered from 1, so stopping before n keeps i + 1 in range.
  for (int i = 1; i < n; ++i) {
    const double lower = BandWavelength(context, band, i);
    const double upper = BandWavelength(context, band, i + 1);
    const double weight = BandWeight(context, band, i);
    for (std::size_t position = last + 1; position < points.size(); ++position) {
      const CoveragePoint& point = points[position];
      if (!point.counts || point.wavelength < lower) continue;
      if (point.wavelength < upper) {
        covered += weight;
        gap = 0;
        last = position;
      } else {
        // last stays put, so this point can still cover a later interval: a point at 400 leaves
        // [390, 400) uncovered, then covers [400, 410).
        gap += weight;
      }
      break;
    }
    if (gap > gapLimit) return 0;
  }
  return covered;
}

double WholeBandCoverage(const CalcContext& context, Band band) {
  double covered = 0;
  for (int i = 1; i < BandSize(context, band); ++i) covered += BandWeight(context, band, i);
  return covered;
}

}  // namespace qor::calc
