#pragma once
// The six fractions that describe one face of a slat or pleat (a face optics line) and the six
// fractions of a result line, each in the order in which the exchange files carry them.

#include <array>

namespace qor::shading {

struct FaceOpticsLine {
  float tauDirect = 0;           // a direct ray passes straight through
  float tauDirectToDiffuse = 0;  // a direct ray passes and is scattered diffusely
  float rhoDirect = 0;           // mirror reflection
  float rhoDirectToDiffuse = 0;  // a direct ray is reflected diffusely
  float tauDiffuse = 0;          // a diffuse ray passes
  float rhoDiffuse = 0;          // a diffuse ray is reflected

  static constexpr FaceOpticsLine Transparent() { return {1, 0, 0, 0, 1, 0}; }
  static constexpr FaceOpticsLine Black() { return {}; }
  // A Lambertian face that reflects and transmits diffusely whatever arrives.
  static constexpr FaceOpticsLine Diffuse(float reflectance, float transmittance = 0) {
    return {0, transmittance, 0, reflectance, transmittance, reflectance};
  }

  std::array<float, 6> Values() const {
    return {tauDirect, tauDirectToDiffuse, rhoDirect, rhoDirectToDiffuse, tauDiffuse, rhoDiffuse};
  }
  static FaceOpticsLine FromValues(const std::array<float, 6>& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }
  bool operator==(const FaceOpticsLine&) const = default;
};

// Fractions of the incident light for one side of the shading.
struct ResultLine {
  double tauDirect = 0;           // direct-direct transmittance for the requested direction
  double tauDirectToDiffuse = 0;  // direct-diffuse transmittance
  double rhoDirect = 0;           // direct-direct reflectance
  double rhoDirectToDiffuse = 0;  // direct-diffuse reflectance
  double tauDiffuse = 0;          // diffuse-diffuse transmittance (hemispherical incidence)
  double rhoDiffuse = 0;          // diffuse-diffuse reflectance

  std::array<double, 6> Values() const {
    return {tauDirect, tauDirectToDiffuse, rhoDirect, rhoDirectToDiffuse, tauDiffuse, rhoDiffuse};
  }
  static ResultLine FromValues(const std::array<double, 6>& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }
};

// Line 1 for light arriving at the front side (+x), line 2 for light arriving at the back side.
struct OpticalResult {
  ResultLine front;
  ResultLine back;
};

}  // namespace qor::shading
