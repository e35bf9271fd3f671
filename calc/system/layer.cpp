/*
 * Resolves a layer to a pane, shading device or gas gap from its type string and linked pointer,
 * then answers from that element or with fixed gap values. Optical requests pass through Direct or
 * Diffuse, which pick the band's accessors by member pointer and exchange the sides of a flipped
 * layer last. Heat transfer runs through GapConductance, which leaves its gas temperature and its
 * Nusselt, Prandtl and Grashof numbers in the layer. GasViscosity and GapNumbers read that state,
 * so they reflect the last conductance computed. The gas object may be shared between gaps, so its
 * temperature has to be set before its properties are read.
 */
#include "system/layer.h"

#include <cmath>
#include <utility>

#include "optics/band.h"
#include "optics/pane.h"
#include "optics/shading.h"
#include "data/gas.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// KindOf compares these spellings exactly, so a type of "pane" in lower case resolves to Unknown.
constexpr const char* kPaneType = "Pane";
constexpr const char* kShadingType = "Shading";
constexpr const char* kGapType = "Gap";

void ShowUnknownType(const char* operation) {
  ShowMessage(std::string("Unknown type in Layer::") + operation, "QORError", MB_OK | MB_ICONERROR);
}

// The four matrices of a band, read through the spectral accessors (wavelength kBandRow: the band row).
using Getter = double (OpticalPropertySet::*)(int, int) const;
// The member order matches LayerValues, because GettersOf and ValuesOf both fill their aggregates
// by position. Reordering one without the others would silently exchange sides or swap reflectance
// with transmittance.
struct BandGetters {
  Getter rOut, rIn, tOut, tIn;
};

BandGetters GettersOf(Band band) {
  switch (band) {
    case Band::Sol:
      return {&OpticalPropertySet::GetRoutSolSpectral, &OpticalPropertySet::GetRinSolSpectral,
              &OpticalPropertySet::GetToutSolSpectral, &OpticalPropertySet::GetTinSolSpectral};
    case Band::UV:
      return {&OpticalPropertySet::GetRoutUVSpectral, &OpticalPropertySet::GetRinUVSpectral,
              &OpticalPropertySet::GetToutUVSpectral, &OpticalPropertySet::GetTinUVSpectral};
    // Vis leaves the switch for the return below, which also gives a value outside the listed
    // bands a defined result.
    case Band::Vis:
      break;
  }
  return {&OpticalPropertySet::GetRoutVisSpectral, &OpticalPropertySet::GetRinVisSpectral,
          &OpticalPropertySet::GetToutVisSpectral, &OpticalPropertySet::GetTinVisSpectral};
}

LayerValues ValuesOf(const OpticalPropertySet& set, Band band, int column, int k) {
  const BandGetters get = GettersOf(band);
  return {(set.*get.rOut)(column, k), (set.*get.rIn)(column, k), (set.*get.tOut)(column, k),
          (set.*get.tIn)(column, k)};
}

// Turning a layer around makes its indoor face meet the outdoor radiation, so both pairs change
// places: R 0.1/0.2 and T 0.7/0.6 become R 0.2/0.1 and T 0.6/0.7.
LayerValues Flip(LayerValues v) {
  std::swap(v.rOutdoor, v.rIndoor);
  std::swap(v.tOutdoor, v.tIndoor);
  return v;
}

// Both sides are equal here, so a gap gives the same result whether flipped or not and needs no
// Flip.
constexpr LayerValues kGapValues{0, 0, 1, 1};

// Asked of the context at each use, so it follows the current angle count: with 10 angles the
// diffuse values are in column 11.
int DiffuseColumn() { return calcContext.Count() + 1; }

// Starts from the solar flags and redirects the pointers for the other two bands; the flags are
// read only in the return. The spectral entry comes from the number of stored values, not from a
// flag, and a zero or negative flag or count gives 0.
LayerAvailability AvailabilityOf(const OpticalPropertySet& set, Band band, int shading) {
  const int* flags[3] = {&set.SolNormal, &set.SolAngular, &set.SolAngularSpectral};
  int count = set.NumSolar();
  if (band == Band::UV) {
    flags[0] = &set.UvNormal, flags[1] = &set.UvAngular, flags[2] = &set.UvAngularSpectral;
    count = set.UvCount();
  } else if (band == Band::Vis) {
    flags[0] = &set.VisNormal, flags[1] = &set.VisAngular, flags[2] = &set.VisAngularSpectral;
    count = set.NumVisual();
  }
  return {*flags[0] > 0, *flags[1] > 0, count > 0, *flags[2] > 0, shading};
}

}  // namespace

// The type alone is not enough: a "Pane" without a linked pane is Unknown. A caller that has seen
// Pane, Shading or Gap may therefore use the matching pointer without testing it again. Nothing is
// cached, so a later change of type or pointer takes effect at the next call.
Layer::Kind Layer::KindOf() const {
  if (type == kPaneType && pane) return Kind::Pane;
  if (type == kShadingType && shading) return Kind::Shading;
  if (type == kGapType && gas) return Kind::Gap;
  return Kind::Unknown;
}

bool Layer::IsResolved() const { return KindOf() != Kind::Unknown; }

// A gap gives null just as an unknown layer does. Methods that must tell the two apart test for
// Kind::Gap before they come here.
const OpticalElement* Layer::Element() const {
  switch (KindOf()) {
    case Kind::Pane:
      return pane;
    case Kind::Shading:
      return shading;
    default:
      return nullptr;
  }
}

// std::as_const selects the const overload; without it this method would call itself without end.
// The cast is legal because pane and shading are pointers to non-const objects.
OpticalElement* Layer::Element() { return const_cast<OpticalElement*>(std::as_const(*this).Element()); }

// Optics.

namespace {

// The direct values of an element at the angle and wavelength: a pane transmits its outdoor
// transmittance both ways.
LayerValues DirectValues(const OpticalElement& element, bool isPane, Band band, int angle, int k) {
  LayerValues v = ValuesOf(element, band, angle, k);
  // Done before any flip, so turning a pane around exchanges its reflectances but leaves its
  // direct transmittance the same both ways. Diffuse does not go through here and keeps the two
  // stored transmittances.
  if (isPane) v.tIndoor = v.tOutdoor;
  return v;
}

}  // namespace

void Layer::Direct(Band band, int angle, int k, LayerValues& values) const {
  const Kind kind = KindOf();
  // The gap has to be answered first: its Element is null, and it would otherwise raise the
  // unknown type box.
  if (kind == Kind::Gap) {
    values = kGapValues;
    return;
  }
  const OpticalElement* element = Element();
  if (!element) {
    ShowUnknownType("GetSol");
    return;
  }
  const LayerValues v = DirectValues(*element, kind == Kind::Pane, band, angle, k);
  values = flipped ? Flip(v) : v;
}

void Layer::Diffuse(Band band, int angle, int k, LayerValues& scattered, LayerValues& diffuse) const {
  const Kind kind = KindOf();
  if (kind == Kind::Gap) {
    scattered = {};
    diffuse = kGapValues;
    return;
  }
  const OpticalElement* element = Element();
  if (!element) {
    ShowUnknownType("GetSol");
    return;
  }
  // Only a shading device has a scattered set; a pane reports zeros. The scattered part is read at
  // the angle asked for, while the diffuse part comes from the hemispherical column and does not
  // depend on the angle.
  const LayerValues scatteredValues =
      kind == Kind::Shading ? ValuesOf(shading->scattered, band, angle, k) : LayerValues{};
  const LayerValues diffuseValues = ValuesOf(*element, band, DiffuseColumn(), k);
  scattered = flipped ? Flip(scatteredValues) : scatteredValues;
  diffuse = flipped ? Flip(diffuseValues) : diffuseValues;
}

// The four getters of a band, all through Direct and Diffuse.
#define QOR_LAYER_BAND_GETTERS(Name, B)                                                                      \
  void Layer::Get##Name(int angle, LayerValues& values) const {                                             \
    Direct(Band::B, angle, OpticalPropertySet::kBandRow, values);                                            \
  }                                                                                                          \
  void Layer::Get##Name##Spectral(int angle, int wavelength, LayerValues& values) const {                   \
    Direct(Band::B, angle, wavelength, values);                                                              \
  }                                                                                                          \
  void Layer::Get##Name##Diffuse(int angle, LayerValues& scattered, LayerValues& diffuse) const {           \
    Diffuse(Band::B, angle, OpticalPropertySet::kBandRow, scattered, diffuse);                               \
  }                                                                                                          \
  void Layer::Get##Name##SpectralDiffuse(int angle, int wavelength, LayerValues& scattered,                 \
                                         LayerValues& diffuse) const {                                       \
    Diffuse(Band::B, angle, wavelength, scattered, diffuse);                                                 \
  }

// The first argument is pasted into the method names and the second is the Band enumerator, hence
// Uv beside UV.
QOR_LAYER_BAND_GETTERS(Sol, Sol)
QOR_LAYER_BAND_GETTERS(Vis, Vis)
QOR_LAYER_BAND_GETTERS(Uv, UV)
#undef QOR_LAYER_BAND_GETTERS

void Layer::IrProperties(LayerIr& ir) const {
  if (KindOf() == Kind::Gap) {
    ir = {0, 0, 1, 1};
    return;
  }
  const OpticalElement* element = Element();
  if (!element) {
    ShowUnknownType("GetSol");
    return;
  }
  ir = {element->EmissionIrOutdoor(), element->EmissionIrIndoor(), element->TransmissionIrOutdoor(),
        element->TransmissionIrIndoor()};
  // Emissivity and transmittance must change sides together, or each face would be described with
  // a mixture of the two sides.
  if (flipped) {
    std::swap(ir.emissivityOutdoor, ir.emissivityIndoor);
    std::swap(ir.transmittanceOutdoor, ir.transmittanceIndoor);
  }
}

void Layer::Availability(Band band, const char* operation, LayerAvailability& flags) const {
  const Kind kind = KindOf();
  if (kind == Kind::Gap) {
    // The last entry is 0 because a gap is no shading layer.
    flags = {1, 1, 1, 1, 0};
    return;
  }
  const OpticalElement* element = Element();
  if (!element) {
    ShowMessage(std::string("Unknown type in Layer::") + operation, "QORError", MB_OK | MB_ICONERROR);
    return;
  }
  flags = AvailabilityOf(*element, band, kind == Kind::Shading);
}

void Layer::CheckSolaProperties(LayerAvailability& flags) const { Availability(Band::Sol, "CheckSolaProperties", flags); }
void Layer::CheckVisualProperties(LayerAvailability& flags) const {
  Availability(Band::Vis, "CheckVisualProperties", flags);
}
void Layer::CheckUvProperties(LayerAvailability& flags) const { Availability(Band::UV, "CheckUvProperties", flags); }

// These four calculate in the element's own orientation; flipping is applied only when values are
// read. The element is not owned, so another layer linked to the same one sees the new results
// too.
void Layer::CalcSol(int angular, int spectral) {
  if (OpticalElement* element = Element()) element->CalcSol(angular, spectral);
}
void Layer::CalcUv(int angular, int spectral) {
  if (OpticalElement* element = Element()) element->CalcUv(angular, spectral);
}
void Layer::CalcVis(int angular, int spectral) {
  if (OpticalElement* element = Element()) element->CalcVis(angular, spectral);
}
void Layer::CalcRa(int angular, int spectral) {
  if (OpticalElement* element = Element()) element->CalcRa(angular, spectral);
}

// Identity.

std::string Layer::GetName() const {
  if (KindOf() == Kind::Gap) return gas->GetName();
  if (const OpticalElement* element = Element()) return element->GetName();
  ShowUnknownType("GetName");
  return "";
}

// An unknown layer gives 0 without a message box, unlike GetName.
double Layer::Thickness() const {
  if (KindOf() == Kind::Gap) return gap_thickness;
  if (const OpticalElement* element = Element()) return element->Thickness();
  return 0;
}

int Layer::SlatAngle() const { return KindOf() == Kind::Shading ? shading->SlatAngle() : 0; }

int Layer::IsNotSingleLayer() const { return KindOf() == Kind::Pane ? pane->IsNotSingleLayer() : 0; }
// Read as the pane kinds read the flag: any non-zero value (-1 as the database stores it) marks a
// single layer.
int Layer::IsMultiLayerPane() const { return KindOf() == Kind::Pane && pane->single_layer == 0 ? 1 : 0; }

int Layer::UsesEstimation() const { return KindOf() == Kind::Pane ? pane->UsesEstimation() : 0; }

// Heat transfer.

const Gas* Layer::GasAtOwnTemperature() const {
  if (!gas) return nullptr;
  // Although the method is const, it changes the gas object. The returned pointer describes this
  // gap only until another gap sets a temperature on the same gas, so the property should be read
  // at once.
  gas->SetTemperature(hasGasTemperature_ ? gasTemperature_ : temperature);
  return gas;
}

double Layer::GasViscosity() const {
  const Gas* own = GasAtOwnTemperature();
  return own ? own->Viscosity() : 0;
}

// Computes h = lambda * Nu / s. With lambda 0.025 W/(m.K), Nu 1 and a 16 mm gap, s is 0.016 m and
// h is 1.5625 W/(m2.K).
double Layer::GapConductance(double t1, double t2, double tilt) {
  if (!gas) return 0;
  // The fixed 10 degrees affects only the gas properties; the Grashof number still uses the real
  // surface temperatures.
  gasTemperature_ = calcContext.OnlyCen() ? 10.0 : (t1 + t2) / 2;
  hasGasTemperature_ = true;
  gas->SetTemperature(gasTemperature_);
  const double s = gap_thickness * 0.001;
  const double lambda = gas->Conductivity();
  const double mu = gas->Viscosity();
  const double rho = gas->Density();
  prandtl = gas->Cp() * mu / lambda;
  // The 546 is twice 273, turning the sum of two Celsius values into a mean in kelvin: surfaces at
  // 0 and 20 give 566 / 2 = 283 K. Equal surface temperatures make the Grashof number 0.
  const double meanKelvin = (t1 + t2 + 546) / 2;
  grashof = 9.81 * s * s * s * std::fabs(t1 - t2) * rho * rho / (mu * mu * meanKelvin);
  nusselt = GapNusselt(grashof * prandtl, tilt);
  return lambda * nusselt / s;
}

double Layer::ThermalResistance(double t1, double t2, double tilt) {
  switch (KindOf()) {
    case Kind::Gap: {
      // Called for its side effect: it brings the gas to this gap's temperature, so the
      // conductivity tested next belongs to this gap and not to the one that used the gas last.
      GapConductance(t1, t2, tilt);
      if (gas->Conductivity() < 1e-6) {
        // The flag silences repeated boxes only; the 0 is returned each time, before a conductance
        // near zero could be inverted.
        if (!gasReported_) ShowMessage("Conduction of gas is too small", "Error", MB_OK);
        gasReported_ = true;
        return 0;
      }
      return 1 / GapConductance(t1, t2, tilt);
    }
    case Kind::Pane:
      return pane->ThermalResistance();
    case Kind::Shading:
      return shading->ThermalResistance();
    default:
      ShowMessage("Unknown layer type", "Error", MB_OK);
      return 0;
  }
}

int Layer::GapNumbers(double& nusseltOut, double& prandtlOut, double& grashofOut) const {
  if (KindOf() != Kind::Gap) return 0;
  nusseltOut = nusselt;
  prandtlOut = prandtl;
  grashofOut = grashof;
  return 1;
}

int Layer::VentilationKind() const {
  // Tests the type and not KindOf, so the answer does not depend on a linked gas. Openings are
  // judged before flux: two openings with a flux of 2 give kind 2, and one opening with the same
  // flux gives 1. This order keeps a free gap at kind 2 once its computed flow has been stored in
  // flux.
  if (type != kGapType) return 0;
  const int openings = (width_opening_top != 0) + (width_opening_side != 0) + (width_opening_bottom != 0);
  if (openings > 1) return 2;
  return flux > 0 ? 1 : 0;
}

// Report.

void Layer::WriteReport(std::ostream& out) const {
  switch (KindOf()) {
    case Kind::Pane:
      pane->Report(1, 2, out);
      if (flipped == 1) out << " flipped                     : yes " << std::endl;
      out << std::endl << std::endl << std::endl << std::endl;
      return;
    case Kind::Gap: {
      out << " name                      : " << gas->GetName() << std::endl;
      out << " gap width                 : " << gap_thickness << "  [mm] " << std::endl;
      gas->Report(out);
      const int kind = VentilationKind();
      if (kind != 0) ReportVentilation(out, kind);
      out << std::endl << std::endl;
      return;
    }
    case Kind::Shading:
      shading->Report(1, 2, out);
      if (flipped == 1) out << " flipped                     : yes " << std::endl;
      out << std::endl << std::endl;
      return;
    default:
      // An unresolved layer adds only blank lines to the report and shows no box.
      out << std::endl << std::endl;
  }
}

}  // namespace qor::calc
