// The slat and pleat model of shadings: the slat material's values per face, the view-factor routine
// and the ray tracer for slatted and pleated blinds, the angle-independent material for every other
// product type, and the IR values of the model kinds.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "geometry/monte_carlo_run.h"
#include "geometry/shading_failure.h"
#include "int_lou/int_lou_az0.h"
#include "optics/shading.h"
#include "optics/shading_ray_tracer.h"
#include "format/number_format.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

constexpr int kProfileCount = 19;
constexpr int kFront = 0, kBack = 1;
constexpr int kIndoorSide = 1, kOutdoorSide = 2;

// Why the ray tracer gave no result at one angle: the text of the failure, and what the ray tracer or
// the exchange said; for a refused geometry the shading's fields it was given (a geometry is refused
// whatever the band and the angle), for too few rays the setting.
std::string RayTracingFailure(const RayTracedProperties& traced, SlatModelMode mode, const SlatGeometry& geometry,
                              int rayDensity, int band, int incidence) {
  using qor::shading::ShadingStatus;
  std::string text = "There is some problem in the shading characterisation";
  if (traced.status != static_cast<int>(ShadingStatus::BadGeometry))
    text += " (" + std::string(BandName(SlatBand(band))) + " band, " + std::to_string(incidence) + " degrees)";
  if (traced.status == static_cast<int>(ShadingStatus::NoLaunchPoints))
    text += ": the setting NumberOfRays (" + std::to_string(rayDensity) + ") is too small for this shading";
  if (!traced.reason.empty()) text += ": " + traced.reason;
  if (traced.status == static_cast<int>(ShadingStatus::BadGeometry)) {
    const auto field = [](const char* name, double value, const char* unit) {
      return std::string(name) + " " + qor::fmt::Format("%g", value) + unit;
    };
    text += " (" + field("angle", mode == SlatModelMode::Pleated ? geometry.pleatAngle : geometry.slatAngle, " degrees") +
            ", " + field("slat_length", geometry.length, " mm");
    if (mode == SlatModelMode::Venetian)
      text += ", " + field("slat_distance", geometry.distance, " mm") + ", " + field("slat_curvature", geometry.curvature, " mm");
    text += ")";
  }
  return text;
}

// A slat width, slat distance or facet length shorter than the narrowest cell the ray tracer
// resolves, or empty. The stored value is checked before the exchange files carry it in metres with
// six decimals, which would turn a slat of 0.0001 mm into one of 0.
std::string TooShortForRayTracing(SlatModelMode mode, double length, double distance) {
  constexpr double kMillimetresPerMetre = 1000;
  const auto tooShort = [](const char* column, double value) -> std::string {
    if (value / kMillimetresPerMetre >= qor::shading::kMinimumOpening) return "";
    return std::string(column) + " = " + qor::fmt::Format("%g", value) + " [mm] is below the " +
           qor::fmt::Format("%g", qor::shading::kMinimumOpening * kMillimetresPerMetre) +
           " mm that the ray tracer resolves";
  };
  std::string error = tooShort("slat_length", length);
  if (error.empty() && mode == SlatModelMode::Venetian) error = tooShort("slat_distance", distance);
  return error;
}

// Negative values taken as 0 and a sum above 1 scaled down to 1; whether any value changed.
bool ClampSlatFace(SlatFace& face) {
  bool clamped = false;
  for (double* v : {&face.R_BD, &face.R_BB, &face.T_BD, &face.T_BB})
    if (!(*v >= 0)) *v = 0, clamped = true;
  // Stored values carry a few decimals: a sum within 1e-6 of 1 is taken as it is.
  const double sum = face.R_BD + face.R_BB + face.T_BD + face.T_BB;
  if (sum > 1 + 1e-6) {
    for (double* v : {&face.R_BD, &face.R_BB, &face.T_BD, &face.T_BB}) *v /= sum;
    clamped = true;
  }
  return clamped;
}

// The face optics line of clamped values. A sum that ClampSlatFace takes as it is may exceed 1 by its
// tolerance; each fraction is sent within 0 to 1, as the exchange files require.
qor::shading::FaceOpticsLine FaceOpticsLineOf(const SlatFace& f) {
  const auto fraction = [](double value) { return static_cast<float>(std::min(value, 1.0)); };
  qor::shading::FaceOpticsLine face;
  face.tauDirect = fraction(f.T_BB);
  face.tauDirectToDiffuse = fraction(f.T_BD);
  face.rhoDirect = fraction(f.R_BB);
  face.rhoDirectToDiffuse = fraction(f.R_BD);
  face.tauDiffuse = fraction(f.T_BD + f.T_BB);
  face.rhoDiffuse = fraction(f.R_BD + f.R_BB);
  return face;
}

// The values of a face as SlatFaceValues gives them, without its warning; whether they were clamped.
SlatFace QuietSlatFace(const Shading& shading, int band, int side, int k, bool& clamped) {
  SlatFace face{shading.SlatReflectanceBD(band, side, k), shading.SlatReflectanceBB(band, side, k),
                shading.SlatTransmittanceBD(band, side, k), shading.SlatTransmittanceBB(band, side, k)};
  clamped = ClampSlatFace(face);
  return face;
}

// The view-factor routine writes NaN to every output when it could not get its memory: the call
// fails as at any allocation that fails.
void CheckViewFactorOutput(float anyOutput) {
  if (std::isnan(anyOutput)) throw std::bad_alloc();
}

}  // namespace

// Results of one wavelength, front (outdoor side) and back (indoor side) incidence, in profile order.
struct Shading::Profiles {
  using Array = std::array<float, kProfileCount>;
  std::array<Array, 2> tauDD{}, tauDdif{}, rhoDD{}, rhoDdif{}, absorbed{};
  std::array<float, 2> tauDif{}, rhoDif{}, absorbedDif{};
};

std::array<double, 6> Shading::BandSlatValues(int band) const {
  switch (band) {
    case 1:
      return {Sol_refl_slat_surf_outd, Sol_refl_slat_surf_ind, Sol_refl_slat_surf_outd_BB,
              Sol_refl_slat_surf_ind_BB, Sol_transm_slat_surf, Sol_transm_slat_surf_BB};
    case 2:
      return {Vis_refl_slat_surf_outd, Vis_refl_slat_surf_ind, Vis_refl_slat_surf_outd_BB,
              Vis_refl_slat_surf_ind_BB, Vis_transm_slat_surf, Vis_transm_slat_surf_BB};
    case 3:
      return {Uv_refl_slat_surf_outd, Uv_refl_slat_surf_ind, Uv_refl_slat_surf_outd_BB,
              Uv_refl_slat_surf_ind_BB, Uv_transm_slat_surf, Uv_transm_slat_surf_BB};
    default: return {};
  }
}

double Shading::SlatReflectanceBD(int band, int side, int k) const {
  if (band < 1 || band > 3) return 0;
  if (k == kBandRow) return BandSlatValues(band)[side == kIndoorSide ? 1 : 0];
  return material_.Value(side == kIndoorSide ? PropertyMatrix::RinBD : PropertyMatrix::RoutBD, SlatBand(band), 1, k);
}

double Shading::SlatReflectanceBB(int band, int side, int k) const {
  if (band < 1 || band > 3) return 0;
  if (k == kBandRow) return BandSlatValues(band)[side == kIndoorSide ? 3 : 2];
  return material_.Value(side == kIndoorSide ? PropertyMatrix::Rin : PropertyMatrix::Rout, SlatBand(band), 1, k);
}

double Shading::SlatTransmittanceBD(int band, int side, int k) const {
  if (band < 1 || band > 3) return 0;
  if (k == kBandRow) return BandSlatValues(band)[4];
  return material_.Value(side == kIndoorSide ? PropertyMatrix::TinBD : PropertyMatrix::ToutBD, SlatBand(band), 1, k);
}

double Shading::SlatTransmittanceBB(int band, int side, int k) const {
  if (band < 1 || band > 3) return 0;
  if (k == kBandRow) return BandSlatValues(band)[5];
  return material_.Value(side == kIndoorSide ? PropertyMatrix::Tin : PropertyMatrix::Tout, SlatBand(band), 1, k);
}

SlatFace Shading::SlatFaceValues(int band, int side, int k) const {
  bool clamped = false;
  const SlatFace face = QuietSlatFace(*this, band, side, k, clamped);
  if (clamped) WarnClampedFace(band, side, k);
  return face;
}

void Shading::WarnClampedFace(int band, int side, int k) const {
  if (clampWarned_) return;
  clampWarned_ = true;
  std::string where = std::string(BandName(SlatBand(band))) + " band";
  if (k != kBandRow) where += ", " + qor::fmt::Format("%.1f", BandWavelength(calcContext, SlatBand(band), k)) + " nm";
  ShowMessage("Shading " + std::to_string(Shading_id) + " (" + name + "): the slat reflectances and transmittances of the " +
                  (side == kIndoorSide ? "indoor" : "outdoor") + " face (" + where +
                  ") are negative or add up to more than 1; they are limited to 0 and scaled down to a sum of 1",
              "QOR message", MB_OK | MB_ICONWARNING);
}

void Shading::NoteSlatsTakenFlat() const {
  if (slat_curvature == 0 || flatSlatsNoted_) return;
  flatSlatsNoted_ = true;
  ShowMessage("Shading " + std::to_string(Shading_id) + " (" + name +
                  "): the view-factor routine (CalculationMethod 1) takes the slats as flat: their crown "
                  "(slat_curvature " + qor::fmt::Format("%g", slat_curvature) +
                  " mm) is left out of the calculation. The ray tracer (CalculationMethod 2) calculates curved slats",
              "QOR message", MB_OK | MB_ICONWARNING);
}

ViewFactorInput Shading::ViewFactorInputs(int band, int k) const {
  const SlatFace outdoor = SlatFaceValues(band, kOutdoorSide, k);
  const SlatFace indoor = SlatFaceValues(band, kIndoorSide, k);
  const auto absorptance = [](const SlatFace& f) { return 1 - f.R_BD - f.R_BB - f.T_BD - f.T_BB; };
  return {static_cast<float>(absorptance(outdoor)), static_cast<float>(absorptance(indoor)),
          static_cast<float>(indoor.T_BD + indoor.T_BB)};
}

RayTracingInput Shading::RayTracingInputs(int band, int k) const {
  return {FaceOpticsLineOf(SlatFaceValues(band, kOutdoorSide, k)), FaceOpticsLineOf(SlatFaceValues(band, kIndoorSide, k))};
}

std::string Shading::GeometryError() const {
  const SlatModelMode mode = ModelMode();
  if (mode == SlatModelMode::Material) return "";
  // The models compute in single precision.
  const auto beyondSingle = [](const char* column, double value) {
    return std::string(column) + " = " + qor::fmt::Format("%g", value) +
           " [mm] is beyond the range of the calculation (single precision)";
  };
  if (!(slat_length > 0)) return "slat_length must be greater than 0 [mm]";
  if (!(slat_length <= std::numeric_limits<float>::max())) return beyondSingle("slat_length", slat_length);
  if (mode == SlatModelMode::Venetian) {
    if (!(slat_distance > 0)) return "slat_distance must be greater than 0 [mm]";
    if (!(slat_distance <= std::numeric_limits<float>::max())) return beyondSingle("slat_distance", slat_distance);
    if (!(std::fabs(slat_curvature) <= std::numeric_limits<float>::max()))
      return beyondSingle("slat_curvature", slat_curvature);
    if (!(std::fabs(angle) <= 90))
      return "the slat angle must lie within -90 and 90 degrees (angle is " + qor::fmt::Format("%g", angle) + ")";
  } else if (!(angle > 0 && angle <= 180)) {
    return "the pleat angle must lie above 0 and up to 180 degrees (angle is " + qor::fmt::Format("%g", angle) + ")";
  }
  return "";
}

void Shading::ComputeIrProperties() {
  if (typeID != SlattedBlind) {
    emission_IR_outdoor = emissivity_slat_surf_outd;
    emission_IR_indoor = emissivity_slat_surf_ind;
    transmission_IR_outdoor = transmission_IR_indoor = transmissivity_slat_surf;
    return;
  }
  // A geometry that cannot be modelled keeps the row's values; its calculation says why.
  if (!GeometryError().empty()) return;
  const float length = static_cast<float>(slat_length), distance = static_cast<float>(slat_distance);
  const float slatAngle = static_cast<float>(angle);
  const float eOut = static_cast<float>(emissivity_slat_surf_outd), eIn = static_cast<float>(emissivity_slat_surf_ind);
  const float tau = static_cast<float>(transmissivity_slat_surf);
  Profiles p;
  int_lou_az0("h", &length, &distance, &slatAngle, &eOut, &eIn, &tau, &p.tauDif[kFront], &p.absorbedDif[kFront],
              &p.rhoDif[kFront], p.tauDD[kFront].data(), p.tauDdif[kFront].data(), p.absorbed[kFront].data(),
              p.rhoDdif[kFront].data(), &p.tauDif[kBack], &p.absorbedDif[kBack], &p.rhoDif[kBack],
              p.tauDD[kBack].data(), p.tauDdif[kBack].data(), p.absorbed[kBack].data(), p.rhoDdif[kBack].data(), 1);
  CheckViewFactorOutput(p.tauDif[kFront]);
  transmission_IR_outdoor = p.tauDif[kFront];
  emission_IR_outdoor = p.absorbedDif[kFront];
  transmission_IR_indoor = p.tauDif[kBack];
  emission_IR_indoor = p.absorbedDif[kBack];
}

void Shading::SlatModelBand(int angular, int spectral, int band) {
  if (band < 1 || band > 3) return;
  const Band b = SlatBand(band);
  if (AngularFlag(b) != 1 || failed_) return;
  const int count = spectral == 0 ? 0 : SpectralCount(b);
  if (spectral != 0 && count < 1) return;
  const int angleCount = angular > 0 ? std::min(kProfileCount, calcContext.Count()) : 1;
  const SlatModelMode mode = ModelMode();
  if (mode != SlatModelMode::Material) {
    if (const std::string error = GeometryError(); !error.empty()) return Fail(error);
    const int method = calcContext.CalculationMethod();
    // The method and the ray count are the user's choice of this call: a settings row that could
    // not be read (the settings' message has said so), a table that cannot be read or a table
    // without a row is not replaced by those of an earlier call.
    if (!calcContext.ReadFailure().empty()) {
      failed_ = true;
      return;
    }
    if (calcContext.TableUnreadable()) return Fail("the table Settings cannot be read, so no CalculationMethod is set");
    if (calcContext.RowMissing()) return Fail("the table Settings has no row, so no CalculationMethod is set");
    if (method != 1 && method != 2)
      return Fail("the setting CalculationMethod is " + std::to_string(method) +
                  "; it must be 1 (view-factor method) or 2 (ray tracing)");
  }
  clampWarned_ = false;
  const int first = spectral == 0 ? kBandRow : 1, last = spectral == 0 ? kBandRow : count;
  if (mode != SlatModelMode::Material && calcContext.CalculationMethod() == 2) {
    if (!RayTracedBand(mode, band, first, last, angleCount)) return;
  } else {
    if (mode == SlatModelMode::Venetian) NoteSlatsTakenFlat();
    for (int k = first; k <= last; ++k) {
      Profiles profiles;
      ModelProfiles(mode, band, k, profiles);
      StoreProfiles(profiles, band, k, angleCount);
    }
  }
  if (spectral != 0) {
    for (OpticalProperties* set : {static_cast<OpticalProperties*>(this), &scattered}) {
      if (b == Band::Sol) set->IntegrateSolAll();
      else if (b == Band::Vis) set->IntegrateVisAll();
      else set->IntegrateUvAll();
    }
  }
  computedAngles_[band - 1] = std::max(computedAngles_[band - 1], angleCount);
}

void Shading::ModelProfiles(SlatModelMode mode, int band, int k, Profiles& p) {
  if (mode == SlatModelMode::Material) {
    const SlatFace faces[2] = {SlatFaceValues(band, kOutdoorSide, k), SlatFaceValues(band, kIndoorSide, k)};
    for (int side : {kFront, kBack}) {
      const SlatFace& f = faces[side];
      p.tauDD[side].fill(static_cast<float>(f.T_BB));
      p.tauDdif[side].fill(static_cast<float>(f.T_BD));
      p.rhoDD[side].fill(static_cast<float>(f.R_BB));
      p.rhoDdif[side].fill(static_cast<float>(f.R_BD));
      // The hemispherical average of values that do not depend on the angle.
      p.tauDif[side] = static_cast<float>(f.T_BB + f.T_BD);
      p.rhoDif[side] = static_cast<float>(f.R_BB + f.R_BD);
    }
    return;
  }
  const float length = static_cast<float>(slat_length), distance = static_cast<float>(slat_distance);
  const float slatAngle = static_cast<float>(angle);
  const ViewFactorInput in = ViewFactorInputs(band, k);
  int_lou_az0(mode == SlatModelMode::Pleated ? "p" : "h", &length, &distance, &slatAngle, &in.absorptanceOutdoorFace,
              &in.absorptanceIndoorFace, &in.transmittance, &p.tauDif[kFront], &p.absorbedDif[kFront],
              &p.rhoDif[kFront], p.tauDD[kFront].data(), p.tauDdif[kFront].data(), p.absorbed[kFront].data(),
              p.rhoDdif[kFront].data(), &p.tauDif[kBack], &p.absorbedDif[kBack], &p.rhoDif[kBack],
              p.tauDD[kBack].data(), p.tauDdif[kBack].data(), p.absorbed[kBack].data(), p.rhoDdif[kBack].data(), 1);
  CheckViewFactorOutput(p.tauDif[kFront]);
}

bool Shading::RayTracedBand(SlatModelMode mode, int band, int first, int last, int angleCount) {
  if (const std::string error = TooShortForRayTracing(mode, slat_length, slat_distance); !error.empty()) {
    Fail(error);
    return false;
  }
  SlatGeometry geometry;
  geometry.length = static_cast<float>(slat_length);
  geometry.distance = static_cast<float>(slat_distance);
  geometry.slatAngle = mode == SlatModelMode::Venetian ? static_cast<float>(angle) : 0;
  geometry.curvature = mode == SlatModelMode::Venetian ? static_cast<float>(slat_curvature) : 0;
  geometry.pleatAngle = mode == SlatModelMode::Pleated ? static_cast<float>(angle) : 0;
  const int rays = calcContext.NumberOfRays();
  // The requests of every wavelength and grid angle at once. A wavelength's face values are read
  // here without their warning, which is shown below in the wavelength's turn, as a calculation
  // wavelength by wavelength would show it (that is, not after an earlier wavelength failed).
  std::vector<RayTracingRequest> requests;
  std::vector<std::array<bool, 2>> clamped;  // by wavelength, outdoor and indoor face
  for (int k = first; k <= last; ++k) {
    std::array<bool, 2> faceClamped{};
    const RayTracingInput faces{
        FaceOpticsLineOf(QuietSlatFace(*this, band, kOutdoorSide, k, faceClamped[0])),
        FaceOpticsLineOf(QuietSlatFace(*this, band, kIndoorSide, k, faceClamped[1]))};
    clamped.push_back(faceClamped);
    for (int m = 1; m <= angleCount; ++m) requests.push_back({mode, geometry, calcContext.Angle(m), faces, rays});
  }
  const std::vector<RayTracedProperties> traced = RunShadingRequests(requests);

  std::size_t next = 0;
  for (int k = first; k <= last; ++k) {
    const std::array<bool, 2>& faceClamped = clamped[static_cast<std::size_t>(k - first)];
    if (faceClamped[0]) WarnClampedFace(band, kOutdoorSide, k);
    if (faceClamped[1]) WarnClampedFace(band, kIndoorSide, k);
    Profiles p;
    double sums[2][2] = {};
    for (int m = 1; m <= angleCount; ++m, ++next) {
      const RayTracedProperties& properties = traced[next];  // the list ends with its first failure
      if (!properties.result) {
        Fail(RayTracingFailure(properties, mode, geometry, rays, band, calcContext.Angle(m)));
        return false;
      }
      const int pos = ProfileIndex(m);
      const qor::shading::ResultLine* lines[2] = {&properties.result->front, &properties.result->back};
      for (int side : {kFront, kBack}) {
        const qor::shading::ResultLine& r = *lines[side];
        p.tauDD[side][pos] = static_cast<float>(r.tauDirect);
        p.tauDdif[side][pos] = static_cast<float>(r.tauDirectToDiffuse);
        p.rhoDD[side][pos] = static_cast<float>(r.rhoDirect);
        p.rhoDdif[side][pos] = static_cast<float>(r.rhoDirectToDiffuse);
        sums[side][0] += r.tauDiffuse;
        sums[side][1] += r.rhoDiffuse;
      }
    }
    for (int side : {kFront, kBack}) {
      p.tauDif[side] = static_cast<float>(sums[side][0] / angleCount);
      p.rhoDif[side] = static_cast<float>(sums[side][1] / angleCount);
    }
    StoreProfiles(p, band, k, angleCount);
  }
  return true;
}

void Shading::StoreProfiles(const Profiles& p, int band, int k, int angleCount) {
  for (int m = 1; m <= angleCount; ++m) {
    const int pos = ProfileIndex(m);
    const bool grazing = pos == 0 || pos == kProfileCount - 1;  // light along the slats
    SetReflectance(band, kOutdoorSide, m, k, grazing ? 1 : p.rhoDD[kFront][pos]);
    SetReflectance(band, kIndoorSide, m, k, grazing ? 1 : p.rhoDD[kBack][pos]);
    SetTransmittance(band, kOutdoorSide, m, k, grazing ? 0 : p.tauDD[kFront][pos]);
    SetTransmittance(band, kIndoorSide, m, k, grazing ? 0 : p.tauDD[kBack][pos]);
    scattered.SetReflectance(band, kOutdoorSide, m, k, grazing ? 0 : p.rhoDdif[kFront][pos]);
    scattered.SetReflectance(band, kIndoorSide, m, k, grazing ? 0 : p.rhoDdif[kBack][pos]);
    scattered.SetTransmittance(band, kOutdoorSide, m, k, grazing ? 0 : p.tauDdif[kFront][pos]);
    scattered.SetTransmittance(band, kIndoorSide, m, k, grazing ? 0 : p.tauDdif[kBack][pos]);
  }
  const int diffuse = calcContext.Count() + 1;
  SetReflectance(band, kOutdoorSide, diffuse, k, p.rhoDif[kFront]);
  SetReflectance(band, kIndoorSide, diffuse, k, p.rhoDif[kBack]);
  SetTransmittance(band, kOutdoorSide, diffuse, k, p.tauDif[kFront]);
  SetTransmittance(band, kIndoorSide, diffuse, k, p.tauDif[kBack]);
}

}  // namespace qor::calc
