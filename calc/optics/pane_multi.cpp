/*
 * Fills in reflectance and transmittance over the angle grid from three measured angles. Prepare
 * decides per band which data exist, sizes the property set and stores the measurements, so it
 * must run before a band is calculated. CubicBand then has CubicColumns read them back through
 * Measured and compute the other columns with the static cubic functions, which keep no state.
 * Each step looks its columns up in calcContext anew, so the grid must stay the same between them.
 */
#include "pane_multi.h"

#include <cmath>

#include "data/library_state.h"

namespace qor::calc {

namespace {

constexpr double kDegree = 0.017453292519444445;

// Coefficients of c, c^2 and c^3 for the values at 0, 30 and 60 degrees.
constexpr double kC1[3] = {6.4646, -11.7745, 9.4645};
constexpr double kC2[3] = {-20.394, 35.3234, -20.394};
constexpr double kC3[3] = {14.9294, -23.5489, 10.9295};

double Weighted(const double (&c)[3], double y0, double y30, double y60) { return c[0] * y0 + c[1] * y30 + c[2] * y60; }

// Returns each measurement at its own angle: at 0 degrees c is 1 and the weights of y0 add up to
// 6.4646 - 20.394 + 14.9294 = 1, those of y30 and y60 to 0.
double Cubic(double c, double y0, double y30, double y60) {
  return c * Weighted(kC1, y0, y30, y60) + c * c * Weighted(kC2, y0, y30, y60) +
         c * c * c * Weighted(kC3, y0, y30, y60);
}

// Twice the integral of the cubic times cos sin over 0 to 90 degrees.
double CubicIntegral(double y0, double y30, double y60) {
  // Over c from 0 to 1 the integral of c^n times c is 1 / (n + 2), hence 1/3, 1/4 and 1/5 for the
  // three powers.
  return 2 * (Weighted(kC2, y0, y30, y60) * 0.25 + Weighted(kC3, y0, y30, y60) * 0.2 +
              Weighted(kC1, y0, y30, y60) * 0.3333333333333333);
}

// The cubic can overshoot, so each value is cut to 0..1 on its own, without rescaling their sum.
// The negated comparisons also turn NaN into 0.
RT Limited(double r, double t) {
  if (!(t > 0)) t = 0;
  if (!(r > 0)) r = 0;
  if (t > 1) t = 1;
  if (r > 1) r = 1;
  return {r, t};
}

// Measured angles of the three angle records, within this tolerance.
constexpr double kMeasuredAngleTolerance = 1e-6;

}  // namespace

RT PaneMulti::CubicAtAngle(double angle, double r0, double t0, double r30, double t30, double r60, double t60) {
  const double c = std::cos(angle * kDegree);
  const double t = Cubic(c, t0, t30, t60);
  // Reflectance is what absorptance and transmittance leave over. Both fade to 0 at 90 degrees, so
  // it rises to 1 there; a cubic through the reflectances themselves would fall to 0.
  const double r = 1 - Cubic(c, 1 - r0 - t0, 1 - r30 - t30, 1 - r60 - t60) - t;
  return Limited(r, t);
}

RT PaneMulti::CubicHemispherical(double r0, double t0, double r30, double t30, double r60, double t60) {
  const double t = CubicIntegral(t0, t30, t60);
  const double r = 1 - CubicIntegral(1 - r0 - t0, 1 - r30 - t30, 1 - r60 - t60) - t;
  return Limited(r, t);
}

SidesRT PaneMulti::CubicBothSides(double angle, const ThreeAngles& m) {
  const RT out = CubicAtAngle(angle, m.rOut[0], m.t[0], m.rOut[1], m.t[1], m.rOut[2], m.t[2]);
  const RT in = CubicAtAngle(angle, m.rIn[0], m.t[0], m.rIn[1], m.t[1], m.rIn[2], m.t[2]);
  return {out.R, in.R, out.T};
}

SidesRT PaneMulti::CubicHemisphericalBothSides(const ThreeAngles& m) {
  const RT out = CubicHemispherical(m.rOut[0], m.t[0], m.rOut[1], m.t[1], m.rOut[2], m.t[2]);
  const RT in = CubicHemispherical(m.rIn[0], m.t[0], m.rIn[1], m.t[1], m.rIn[2], m.t[2]);
  return {out.R, in.R, out.T};
}

bool PaneMulti::IsMeasuredAngle(int angle) {
  for (int measured : {0, 30, 60})
    if (std::abs(angle - measured) < kMeasuredAngleTolerance) return true;
  return false;
}

std::array<PaneMulti::MeasuredBand, 3> PaneMulti::BandValuesOf(const Data_record_int& r) {
  return {{{Band::Sol, r.ReflectionSolarOutdoor(), r.ReflectionSolarIndoor(), r.TransmissionSolarOutdoor()},
           {Band::UV, r.ReflectionUvOutdoor(), r.ReflectionUvIndoor(), r.TransmissionUvOutdoor()},
           {Band::Vis, r.ReflectionVisualOutdoor(), r.ReflectionVisualIndoor(), r.TransmissionVisualOutdoor()}}};
}

void PaneMulti::Prepare() {
  SolNormal = UvNormal = VisNormal = SolAngular = UvAngular = VisAngular = 0;
  SolAngularSpectral = UvAngularSpectral = VisAngularSpectral = 0;
  const std::vector<Data_record_int*> none;
  const std::vector<Data_record_int*>& records = AngleRecords() ? *AngleRecords() : none;
  // Angular data need exactly three records, ordered 0, 30, 60 degrees; one at another angle
  // switches off all three bands.
  if (records.size() == 3) {
    SolAngular = UvAngular = VisAngular = 1;
    for (int k = 0; k < 3; ++k) {
      const Data_record_int& record = *records[static_cast<std::size_t>(k)];
      // Only a record at the expected angle is that angle's measurement.
      if (std::abs(record.Angle() - 30 * k) >= kMeasuredAngleTolerance) {
        SolAngular = UvAngular = VisAngular = 0;
        break;
      }
      // A band without outdoor reflectance and transmittance at one angle loses its own flag only.
      for (const MeasuredBand& v : BandValuesOf(record))
        if (v.rOut < 1e-6 && v.t < 1e-6) AngularFlag(v.band) = 0;
    }
  }
  if (!records.empty() && records.front()->Angle() < 1e-6) {
    for (const MeasuredBand& v : BandValuesOf(*records.front()))
      if (v.rOut > 1e-6 || v.t > 1e-6) NormalFlag(v.band) = 1;
  }
  if (SolAngular || UvAngular || VisAngular) {
    // The column after the grid angles holds the hemispherical value.
    Init(calcContext.Count() + 1, 0, 0, 0);
    for (int k = 0; k < 3; ++k) {
      const int column = calcContext.Find(30 * k);
      for (const MeasuredBand& v : BandValuesOf(*records[static_cast<std::size_t>(k)]))
        StoreSides(v.band, column, kBandRow, v.rOut, v.rIn, v.t);
    }
  } else {
    // The single column takes the first record whatever its angle.
    Init(1, 0, 0, 0);
    if (!records.empty())
      for (const MeasuredBand& v : BandValuesOf(*records.front())) StoreSides(v.band, 1, kBandRow, v.rOut, v.rIn, v.t);
  }
}

ThreeAngles PaneMulti::Measured(Band band, int k) const {
  ThreeAngles m{};
  for (int a = 0; a < 3; ++a) {
    const int column = calcContext.Find(30 * a);
    m.rOut[a] = Get(PropertyMatrix::Rout, band, column, k);
    m.rIn[a] = Get(PropertyMatrix::Rin, band, column, k);
    m.t[a] = Get(PropertyMatrix::Tout, band, column, k);
  }
  return m;
}

void PaneMulti::CubicColumns(Band band, int k) {
  const ThreeAngles m = Measured(band, k);
  const int n = calcContext.Count();
  for (int i = 1; i <= n; ++i) {
    // Measured columns keep their exact values, which a later calculation reads again. -30 is not
    // skipped: the cosine is even, so the cubic gives it nearly the value at 30.
    if (IsMeasuredAngle(calcContext.Angle(i))) continue;
    const SidesRT v = CubicBothSides(calcContext.Angle(i), m);
    StoreSides(band, i, k, v.rOut, v.rIn, v.t);
  }
  const SidesRT hemispherical = CubicHemisphericalBothSides(m);
  StoreSides(band, n + 1, k, hemispherical.rOut, hemispherical.rIn, hemispherical.t);
  // Must follow the loop, which has already written a cubic value to column n.
  StoreSides(band, n, k, 1, 1, 0);
}

void PaneMulti::CubicBand(Band band, int angular) {
  if (angular != 1 || AngularFlag(band) != 1 || !HasGridColumns()) return;
  CubicColumns(band, kBandRow);
}

}  // namespace qor::calc
