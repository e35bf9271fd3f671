/*
 * Turns a layer description into fractions of transmitted, reflected and absorbed light. The
 * constructor checks the input, builds a cell from it and hands that to a RadiosityNetwork; Direct
 * and Diffuse query the network and translate its front and back outputs into transmission and
 * reflection as seen from the side of incidence. Both queries recognise an unusable layer by a
 * null network_ alone, so every failure path has to leave it null. ComputeProfileTable runs one
 * model through both sides and all tabulated angles.
 */
#include "int_lou/layer_model.h"

#include "int_lou/radiosity_network.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qor::int_lou {
namespace {

constexpr DirectResult kOpaqueDirect{0.0, 0.0, 0.0, 1.0};
constexpr DiffuseResult kOpaqueDiffuse{0.0, 0.0, 1.0};

bool Positive(double value) { return std::isfinite(value) && value > 0.0; }

// The first failing check decides the status, so bad geometry is reported before bad optics, and
// optics before segments. Finite optics outside 0 to 1 pass, because BuildCell clamps them.
Status CheckInput(const LayerInput& input) {
  if (!Positive(input.slat_length) || !std::isfinite(input.angle)) return Status::InvalidGeometry;
  if (input.device == Device::Slats) {
    if (!Positive(input.slat_distance) || std::fabs(input.angle) > 90.0) return Status::InvalidGeometry;
  } else if (!(input.angle > 0.0 && input.angle <= 180.0)) {
    return Status::InvalidGeometry;
  }
  if (!std::isfinite(input.absorptance_outdoor_face) || !std::isfinite(input.absorptance_indoor_face) ||
      !std::isfinite(input.slat_transmittance)) {
    return Status::InvalidOptics;
  }
  if (input.segments < 1 || input.segments > kMaxSegments) return Status::InvalidSegments;
  return Status::Ok;
}

double Fraction(double value) { return std::clamp(value, 0.0, 1.0); }

ShadingCell BuildCell(const LayerInput& input) {
  const double tau = Fraction(input.slat_transmittance);
  // The outer clamp keeps a face from reflecting a negative share: absorptance 0.9 with tau 0.4
  // leaves -0.3, which becomes 0.
  const FaceReflectances faces{Fraction(1.0 - Fraction(input.absorptance_outdoor_face) - tau),
                               Fraction(1.0 - Fraction(input.absorptance_indoor_face) - tau)};
  if (input.device == Device::Slats) {
    return BuildSlatCell(input.slat_length / input.slat_distance, input.angle, input.segments, faces, tau);
  }
  return BuildPleatCell(input.angle, input.segments, faces, tau);
}

Aperture EntranceOf(Side side) { return side == Side::Front ? Aperture::Front : Aperture::Back; }

}  // namespace

LayerModel::LayerModel(const LayerInput& input) : status_(CheckInput(input)) {
  if (status_ != Status::Ok) return;
  network_ = std::make_unique<RadiosityNetwork>(BuildCell(input));
  if (!network_->ok()) {
    status_ = Status::SolverFailure;
    network_.reset();
  }
}

// Defaulted here, where RadiosityNetwork is a complete type, because unique_ptr needs that to
// delete it.
LayerModel::~LayerModel() = default;
LayerModel::LayerModel(LayerModel&&) noexcept = default;
LayerModel& LayerModel::operator=(LayerModel&&) noexcept = default;

DirectResult LayerModel::Direct(Side side, double profile_deg) const {
  if (!network_) return kOpaqueDirect;
  // The negated comparison also sends NaN this way.
  if (!(std::fabs(profile_deg) < 90.0)) return {};
  const double theta = profile_deg * std::numbers::pi / 180.0;
  // Front light travels towards the back and, from above, downwards; back light towards the front.
  const double along_x = side == Side::Front ? -std::cos(theta) : std::cos(theta);
  const Transfer transfer = network_->Beam(EntranceOf(side), {along_x, -std::sin(theta)});
  DirectResult result;
  result.tau_dd = transfer.unscattered;
  result.tau_d_dif = side == Side::Front ? transfer.scattered_back : transfer.scattered_front;
  result.rho_d_dif = side == Side::Front ? transfer.scattered_front : transfer.scattered_back;
  result.absorptance = 1.0 - result.tau_dd - result.tau_d_dif - result.rho_d_dif;
  return result;
}

DiffuseResult LayerModel::Diffuse(Side side) const {
  if (!network_) return kOpaqueDiffuse;
  const Transfer transfer = network_->Diffuse(EntranceOf(side));
  DiffuseResult result;
  result.tau = transfer.unscattered + (side == Side::Front ? transfer.scattered_back : transfer.scattered_front);
  result.rho = side == Side::Front ? transfer.scattered_front : transfer.scattered_back;
  result.absorptance = 1.0 - result.tau - result.rho;
  return result;
}

ProfileTable ComputeProfileTable(const LayerInput& input) {
  const LayerModel model(input);
  ProfileTable table;
  table.status = model.status();
  for (Side side : {Side::Front, Side::Back}) {
    SideTable& rows = side == Side::Front ? table.front : table.back;
    // For a valid layer entries 0 and 18, at +90 and -90 degrees, are all zero; for a rejected one
    // they are opaque like the rest.
    for (int p = 0; p < kProfileCount; ++p) rows.direct[p] = model.Direct(side, ProfileAngle(p));
    rows.diffuse = model.Diffuse(side);
  }
  return table;
}

}  // namespace qor::int_lou
