/*
 * Turns measured reflectance and transmittance of a pane into slab constants and back into values
 * for other angles. SlabConstants solves one pair for refractive index and absorption coefficient,
 * SlabAtAngle computes both properties from them at an angle, and SlabHemispherical averages those
 * results into the diffuse value. The Store helpers put results into the matrices and vectors
 * inherited from the property set, which must be sized first. The remaining code guards the
 * record: it finds unusable measurements, reports incomplete rows and holds back a save while Ra
 * is not known.
 */
#include "pane.h"

#include <algorithm>
#include <cmath>

#include "optics/pane_table.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// Degrees to radians with pi taken as 3.1415926535, as the stored results were computed.
constexpr double kDegree = 0.017453292519444445;
// Absorption coefficient of an opaque pane (per mm); any slab with it transmits nothing.
constexpr double kOpaque = 1e10;
// The face reflectance stays below 1, so that the refractive index is finite.
constexpr double kLargestFaceReflectance = 1 - 1e-12;

double Square(double v) { return v * v; }

}  // namespace

// The values carry no names, so their order has to stay in step with the table's template. Without
// a table there is no template and the text is empty.
std::string Pane::RecordText() {
  if (!table) return "";
  const bool spectral = kind_ == PaneKind::SpectralSingle || kind_ == PaneKind::SpectralMulti ||
                        kind_ == PaneKind::SpectralFilm || kind_ == PaneKind::SpectralEstimated;
  // The columns the pane does not keep are given as its kind implies them.
  const std::vector<qor::ado::Variant> values = {
      PaneID, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor, transmission_IR_outdoor,
      transmission_IR_indoor, static_cast<double>(single_layer), spectral ? 1.0 : 0.0,
      kind_ == PaneKind::SpectralFilm ? 1.0 : 0.0, static_cast<double>(film_outdoor_side), Ra,
      UsesEstimation() ? 1.0 : 0.0, Info, coatingcode};
  return FillTemplate(table->NameValueList(), values);
}

// The factor 0.001 turns millimetres into metres: 4 mm with conduction 1 gives 0.004. A conduction
// below 1e-6 shows a box and gives 0 instead of a huge quotient.
double Pane::ThermalResistance() const {
  if (conduction < 1e-6) {
    ShowMessage("Conduction of pane is too small", "Error", MB_OK);
    return 0;
  }
  return thickness * 0.001 / conduction;
}

// Returns 0 without a usable table, and 1 without touching the table while Ra is not known;
// otherwise the result is that of the update.
int Pane::Save() {
  if (!TableAvailable(table, "PaneTable")) return 0;
  if (!raKnown_) return 1;
  return table->Update(*this);
}

// The base calculation may leave Ra infinite or NaN; the earlier value is then put back and
// raKnown_ stays as it was. A finite Ra counts as known only when the pane has visual wavelengths,
// and that is what lets Save write.
void Pane::CalcRa(int angular, int spectral) {
  const double before = Ra;
  OpticalElement::CalcRa(angular, spectral);
  if (!std::isfinite(Ra)) Ra = before;
  else if (NumVisual() > 0) raKnown_ = true;
}

// A fault only selects the more precise text; the result comes from ReadWhole() alone.
bool CheckReadWhole(const Pane& pane) {
  if (pane.fault)
    ShowMessage("Pane " + std::to_string(pane.Id()) + " (" + pane.name + "): " + pane.fault->Text() +
                    "; the pane is neither calculated nor saved",
                "Error", MB_OK);
  else if (!pane.ReadWhole())
    ShowMessage("The row of pane " + std::to_string(pane.Id()) + " was not read whole: it is neither calculated nor saved",
                "Error", MB_OK);
  return pane.ReadWhole();
}

Pane* GetPane(std::int32_t paneId, PaneTable* table) { return LookupRecord(table, "PaneTable", paneId); }

// Slab model.

Pane::SlabConstant Pane::SlabConstants(double T, double R, double thickness) {
  // Clamping comes first, so the sum test below works on values from 0 to 1. R 0.3 with T 0.8
  // becomes R 0.2: the transmittance is kept and the reflectance gives way.
  T = std::clamp(T, 0.0, 1.0);
  R = std::clamp(R, 0.0, 1.0);
  // A slab cannot send back more than it receives: measured values beyond that are taken as lossless.
  if (R + T > 1) R = 1 - T;
  SlabConstant result;
  double r = R;  // face reflectance; an opaque pane reflects at its face only
  if (T > 1e-6) {
    // Solves the slab equations for x, the share absorbed in one pass. The minus sign takes the
    // smaller root, which is 0 for a lossless slab (R + T = 1). R 0.08 and T 0.84 give b =
    // -1.8208, x = 0.0803, tau = 0.9197 and r = 0.0451; at 4 mm that is alpha = 0.0209 and n =
    // 1.54.
    const double b = -((2 - R - T) * (T - R) + 1);
    // Rounding could push the discriminant slightly below 0, and the square root would then be
    // NaN.
    const double discriminant = std::max(0.0, b * b - 4 * T * (1 - R - T) * (1 + T - R));
    const double x = (-b - std::sqrt(discriminant)) / (2 * T);
    const double tau = std::min(1.0, 1 - x);  // internal transmittance of one pass
    r = R / (1 + tau * T);
    if (tau <= 0) result.alpha = kOpaque;
    // A pane without thickness cannot hold an absorption coefficient; it is then lossless inside.
    else result.alpha = thickness > 0 ? -std::log(tau) / thickness : 0;
  } else {
    // Transmittances up to 1e-6 are taken as 0: the pane is opaque.
    result.alpha = kOpaque;
  }
  r = std::min(r, kLargestFaceReflectance);
  // Inverts r = ((n - 1) / (n + 1))^2, the face reflectance at normal incidence: r = 0.04 gives
  // 1.2 / 0.8 = 1.5.
  result.n = R > 1e-6 ? (1 + std::sqrt(r)) / (1 - std::sqrt(r)) : 1;
  return result;
}

RT Pane::SlabAtAngle(double angle, double n, double alpha) const {
  // At exactly 0 both sine and tangent ratios would be 0 / 0, so a tiny angle stands in for normal
  // incidence.
  if (angle > -1e-9 && angle < 1e-9) angle = 0.001;
  const double theta = angle * kDegree;
  const double refracted = std::asin(std::clamp(std::sin(theta) / n, -1.0, 1.0));
  const double difference = theta - refracted, sum = theta + refracted;
  const double rho = 0.5 * (Square(std::sin(difference)) / Square(std::sin(sum)) +
                            Square(std::tan(difference)) / Square(std::tan(sum)));
  // The opaque case is chosen by comparison because exp would give 1 at thickness 0. The
  // comparison still holds after storage in single precision, where 1e10 is exact.
  const double tau = alpha >= kOpaque ? 0 : std::exp(-alpha * thickness / std::cos(refracted));
  const double denominator = 1 - rho * rho * tau * tau;
  if (!(denominator > 1e-12) || !std::isfinite(rho)) return {1, 0};  // grazing incidence on a lossless pane
  // Sums the repeated reflections between the two faces. With rho 0.04 and tau 1 this gives R =
  // 0.0769 and T = 0.9231, which add up to 1.
  return {rho + rho * Square(1 - rho) * tau * tau / denominator, Square(1 - rho) * tau / denominator};
}

RT Pane::SlabHemispherical(double n, double alpha) const {
  double r = 0, t = 0, weights = 0;
  // Samples the middle of 18 steps of 5 degrees, from 2.5 to 87.5, so neither 0 nor 90 is
  // evaluated. Dividing by the summed weights leaves a value that is the same at all angles
  // unchanged.
  for (int j = 0; j < 18; ++j) {
    const double angle = 2.5 + 5 * j;
    const double theta = angle * kDegree;
    const double w = std::cos(theta) * std::sin(theta);
    const RT value = SlabAtAngle(angle, n, alpha);
    r += w * value.R;
    t += w * value.T;
    weights += w;
  }
  return {r / weights, t / weights};
}

// Band helpers.

void Pane::IntegrateBand(Band band, int column) {
  if (band == Band::Sol) IntegrateSol(column);
  else if (band == Band::UV) IntegrateUv(column);
  else IntegrateVis(column);
}

void Pane::IntegrateBandAll(Band band) {
  if (band == Band::Sol) IntegrateSolAll();
  else if (band == Band::UV) IntegrateUvAll();
  else IntegrateVisAll();
}

void Pane::StoreSymmetric(Band band, int column, int k, RT value) { StoreSides(band, column, k, value.R, value.R, value.T); }

// One transmittance serves both directions; only the reflectances may differ between the sides.
// With k = kBandRow the band values are written.
void Pane::StoreSides(Band band, int column, int k, double rOut, double rIn, double t) {
  SetCell(PropertyMatrix::Rout, band, column, k, rOut);
  SetCell(PropertyMatrix::Rin, band, column, k, rIn);
  SetCell(PropertyMatrix::Tout, band, column, k, t);
  SetCell(PropertyMatrix::Tin, band, column, k, t);
}

// Clears the availability flags along with the data, so the zeros of the new single column are not
// taken for measured values. With one column, SizedFor holds for any grid.
void Pane::PrepareRefused() {
  SolNormal = UvNormal = VisNormal = SolAngular = UvAngular = VisAngular = 0;
  SolAngularSpectral = UvAngularSpectral = VisAngularSpectral = 0;
  Init(1, 0, 0, 0);
}

// Returns the first fault found, in record order, or nothing when there are no angle records. Each
// value is checked alone before its pair is checked together.
std::optional<ColumnFault> Pane::MeasuredBandFault() const {
  if (!angleRecords_) return std::nullopt;
  using V = Data_record_int;
  struct Side {
    V::Value reflectance, transmittance;
  };
  std::vector<Side> sides = {{V::kReflectionSolarOutdoor, V::kTransmissionSolarOutdoor},
                             {V::kReflectionVisualOutdoor, V::kTransmissionVisualOutdoor},
                             {V::kReflectionUvOutdoor, V::kTransmissionUvOutdoor}};
  // Indoor reflectances are paired with the outdoor transmittances, in line with the single
  // transmittance StoreSides keeps for both directions.
  if (MeasuresIndoorReflectance())
    sides.insert(sides.end(), {{V::kReflectionSolarIndoor, V::kTransmissionSolarOutdoor},
                               {V::kReflectionVisualIndoor, V::kTransmissionVisualOutdoor},
                               {V::kReflectionUvIndoor, V::kTransmissionUvOutdoor}});
  for (const V* record : *angleRecords_) {
    // The angle is checked first because the place text of the later faults is built from it.
    if (const std::optional<ColumnFault>& angle = record->AngleFault()) {
      ColumnFault fault = *angle;
      fault.place = "of an angle row";
      return fault;
    }
    const std::string place = "at " + std::to_string(record->Angle()) + " degrees";
    for (const Side& side : sides) {
      for (const V::Value value : {side.reflectance, side.transmittance})
        if (std::optional<ColumnFault> fault = record->UnusableValue(value)) {
          fault->place = place;
          return fault;
        }
      if (std::optional<ColumnFault> fault =
              SideFault(V::ColumnName(side.reflectance), record->KnownValue(side.reflectance),
                        V::ColumnName(side.transmittance), record->KnownValue(side.transmittance))) {
        fault->place = place;
        return fault;
      }
    }
  }
  return std::nullopt;
}

// The constants have no column: one pair per row serves all angles, and SlabAtAngle brings in the
// angle.
void Pane::StoreSlabConstants(Band band, int k, SlabConstant constants) {
  Store(RefractiveIndex, Row(band, k), constants.n);
  Store(AbsorptionCoefficient, Row(band, k), constants.alpha);
}

}  // namespace qor::calc
