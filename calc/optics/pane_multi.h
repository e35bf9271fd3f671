#pragma once
// Pane kind 2: a measured pane of several layers whose faces may differ, with band values at 0, 30 and
// 60 degrees. The other angles come from a cubic in the cosine of the angle without constant term laid
// through the three measurements, applied to the transmittance and to each side's absorptance; the
// hemispherical value is the cubic's closed-form integral.

#include <array>

#include "optics/pane.h"

namespace qor::calc {

// The nine measured values of one band or wavelength, at 0, 30 and 60 degrees.
struct ThreeAngles {
  double rOut[3];
  double rIn[3];
  double t[3];
};

// Reflectances of both sides and the one transmittance.
struct SidesRT {
  double rOut = 0;
  double rIn = 0;
  double t = 0;
};

class PaneMulti : public Pane {
public:
  PaneMulti() : Pane(PaneKind::Multi) {}

  void ShowAngular(int, int) override;
  void CalcSol(int angular, int /*spectral*/) override { CubicBand(Band::Sol, angular); }
  void CalcUv(int angular, int /*spectral*/) override { CubicBand(Band::UV, angular); }
  void CalcVis(int angular, int /*spectral*/) override { CubicBand(Band::Vis, angular); }
  void CreateGraph(int angular, int spectral) override;
  void CreateReport(int sections) override;
  void CreateTable(int angular, int spectral) override;
  void Prepare() override;
  virtual void ShowAngularSides(int, int);
  bool MeasuresIndoorReflectance() const override { return true; }

  static RT CubicAtAngle(double angle, double r0, double t0, double r30, double t30, double r60, double t60);
  static RT CubicHemispherical(double r0, double t0, double r30, double t30, double r60, double t60);
  static SidesRT CubicBothSides(double angle, const ThreeAngles& m);
  static SidesRT CubicHemisphericalBothSides(const ThreeAngles& m);

protected:
  explicit PaneMulti(PaneKind kind) : Pane(kind) {}
  // A record's outdoor and indoor reflectance and its outdoor transmittance, band by band (a pane with
  // one that is not a finite number is refused as it is read).
  struct MeasuredBand {
    Band band;
    double rOut, rIn, t;
  };
  std::array<MeasuredBand, 3> BandValuesOf(const Data_record_int& record);
  // The measured values of the band (k = kBandRow) or wavelength k at the columns of 0, 30 and 60 degrees.
  ThreeAngles Measured(Band band, int k) const;
  // Every column but the measured ones from the cubic; the last grid column grazing.
  void CubicColumns(Band band, int k);
  void CubicBand(Band band, int angular);
  // Whether the grid angle is one of the measured angles 0, 30 and 60 degrees.
  static bool IsMeasuredAngle(int angle);
};

}  // namespace qor::calc
