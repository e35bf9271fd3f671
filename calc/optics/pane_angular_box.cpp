// The message boxes with a pane's angle-dependent band values, as the property set holds them.

#include "format/number_format.h"
#include "optics/pane_multi.h"
#include "optics/pane_single.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

constexpr const char* kCaption = "Angular properties Pane";

// Values outside 0 to 1 (beyond rounding) show as -1.
double Shown(double value) { return value < -1e-6 || value > 1.000001 ? -1 : value; }

// Grid angle of a column in whole degrees.
double ColumnAngle(int column) { return column <= calcContext.Count() ? calcContext.Angle(column) : 0; }

}  // namespace

// Values come from the band row, the default k of Get, after Shown has replaced any outside its
// limits with -1.
std::string Pane::AngularBoxLines() const {
  std::string text;
  for (int c = 1; c <= nColumns; ++c) {
    // Three bands times three matrices: v[0] to v[2] are solar, v[3] to v[5] UV and v[6] to v[8]
    // visual. Both format calls rely on this order, so another band or matrix changes the array
    // and both of them.
    double v[9];
    int i = 0;
    for (Band band : {Band::Sol, Band::UV, Band::Vis})
      for (PropertyMatrix m : {PropertyMatrix::Rout, PropertyMatrix::Rin, PropertyMatrix::Tout})
        v[i++] = Shown(Get(m, band, c));
    // The last column has no single angle; its label takes the same width of 5, which keeps the
    // columns aligned.
    if (c < nColumns)
      text += qor::fmt::Format("%5.1f   %6.3f %6.3f %6.3f   %6.3f %6.3f %6.3f   %6.3f %6.3f %6.3f\n", ColumnAngle(c),
                               v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    else
      text += qor::fmt::Format("%5s   %6.3f %6.3f %6.3f   %6.3f %6.3f %6.3f   %6.3f %6.3f %6.3f\n", "diff", v[0], v[1],
                               v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
  }
  return text;
}

// The first line holds the refractive index and absorption coefficient of each band. They bypass
// Shown, so they print unaltered, even above 1.
void PaneSingle::ShowAngular(int, int) {
  std::string text = qor::fmt::Format("%10.5f %10.5f   %10.5f %10.5f   %10.5f %10.5f\n", GetRefractiveIndexSol(),
                                      GetAbsorptionCoefficientSol(), GetRefractiveIndexUV(),
                                      GetAbsorptionCoefficientUV(), GetRefractiveIndexVis(),
                                      GetAbsorptionCoefficientVis());
  ShowMessage(text + AngularBoxLines(), kCaption, MB_OK | MB_ICONINFORMATION);
}

void PaneMulti::ShowAngular(int, int) { ShowMessage(AngularBoxLines(), kCaption, MB_OK | MB_ICONINFORMATION); }

void PaneMulti::ShowAngularSides(int, int) {
  std::string text;
  // Stops before nColumns, so unlike AngularBoxLines this box has no hemispherical line.
  for (int c = 1; c < nColumns; ++c) {
    double v[12];
    int i = 0;
    // Tin joins as a fourth value per band, which makes 12. With two decimals, 0.826 reads 0.83
    // and 1.2 reads -1.00.
    for (Band band : {Band::Sol, Band::UV, Band::Vis})
      for (PropertyMatrix m : {PropertyMatrix::Rout, PropertyMatrix::Rin, PropertyMatrix::Tout, PropertyMatrix::Tin})
        v[i++] = Shown(Get(m, band, c));
    text += qor::fmt::Format(
        "%5.1f    %5.2f %5.2f %5.2f %5.2f   %5.2f %5.2f %5.2f %5.2f   %5.2f %5.2f %5.2f %5.2f\n", ColumnAngle(c), v[0],
        v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  }
  ShowMessage(text, kCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace qor::calc
