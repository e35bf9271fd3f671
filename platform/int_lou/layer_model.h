#pragma once
// View-factor model of a slatted or pleated shading layer (the slat radiosity model of ISO 15099,
// clause 7): optical properties for direct incidence at any profile angle and for diffuse incidence,
// from both sides.
//
// Conventions (shared with the ray-tracing models, so that both describe the same blind):
// - x across the layer towards the front (outdoor) side, y up. The front side is the outdoor side.
// - Slats: a positive tilt lowers the front edge of every slat; the upper sides of the slats carry the
//   outdoor-face optics, the undersides the indoor-face optics.
// - Pleats: the folds lie at the back, the pleats open to the front; the inner (front-facing) sides of
//   the facets carry the outdoor-face optics, the outer (back-facing) sides the indoor-face optics.
// - A positive profile angle is light from above: front incidence from above on the outdoor side, back
//   incidence from above on the indoor side.
// - Slat faces reflect and transmit diffusely; the reflectance of a face is
//   1 - its absorptance - the slat transmittance.

#include <array>
#include <memory>

namespace qor::int_lou {

enum class Device { Slats, Pleats };
enum class Side { Front, Back };

enum class Status {
  Ok,
  InvalidGeometry,  // non-positive or non-finite lengths, slat tilt beyond +-90, pleat angle not in (0, 180]
  InvalidOptics,    // a non-finite absorptance or transmittance
  InvalidSegments,  // segments per face outside 1 .. kMaxSegments
  SolverFailure,    // the radiosity system could not be factorised
};

inline constexpr int kDefaultSegments = 5;
inline constexpr int kMaxSegments = 200;

struct LayerInput {
  Device device = Device::Slats;
  double slat_length = 0.0;    // slat width, or facet length of a pleat
  double slat_distance = 0.0;  // slat pitch, in the unit of slat_length; not used for pleats
  double angle = 0.0;          // slat tilt, or opening angle of the pleats [degrees]
  double absorptance_outdoor_face = 0.0;
  double absorptance_indoor_face = 0.0;
  double slat_transmittance = 0.0;  // diffuse, the same from both faces
  int segments = kDefaultSegments;  // patches per slat or facet face
};

// Fractions of the light of a direct beam, all to diffuse except tau_dd.
struct DirectResult {
  double tau_dd = 0.0;       // passes between the slats without meeting one
  double tau_d_dif = 0.0;    // leaves the other side after scattering
  double rho_d_dif = 0.0;    // leaves the side of incidence after scattering
  double absorptance = 0.0;  // 1 - the three above
};

struct DiffuseResult {
  double tau = 0.0;
  double rho = 0.0;
  double absorptance = 0.0;  // 1 - tau - rho; in the infrared the layer's effective emissivity
};

class RadiosityNetwork;

class LayerModel {
public:
  explicit LayerModel(const LayerInput& input);
  ~LayerModel();
  LayerModel(LayerModel&&) noexcept;
  LayerModel& operator=(LayerModel&&) noexcept;

  // Anything but Ok makes the layer opaque and black: every result is DirectResult{0, 0, 0, 1} or
  // DiffuseResult{0, 0, 1}.
  Status status() const { return status_; }

  // A beam at profile angle profile_deg (degrees, -90 to 90). At grazing incidence (|angle| >= 90 or
  // not finite) no light enters the layer and every fraction, the absorptance included, is 0.
  DirectResult Direct(Side side, double profile_deg) const;

  DiffuseResult Diffuse(Side side) const;

private:
  Status status_ = Status::Ok;
  std::unique_ptr<RadiosityNetwork> network_;  // set when the status is Ok
};

// The results in the order of the exported routine: entry p for the profile angle 90 - 10 p degrees.
inline constexpr int kProfileCount = 19;
inline constexpr double ProfileAngle(int p) { return 90.0 - 10.0 * p; }

struct SideTable {
  std::array<DirectResult, kProfileCount> direct{};
  DiffuseResult diffuse{};
};

struct ProfileTable {
  Status status = Status::Ok;
  SideTable front;
  SideTable back;
};

ProfileTable ComputeProfileTable(const LayerInput& input);

}  // namespace qor::int_lou
