/*
 * Converts both angles to radians in float, then combines their sines and cosines; 90 and 90 give
 * about +y.
 */
#include "geometry/incidence_direction.h"

#include <cmath>

namespace qor::shading {

Vec3 IncidenceDirection(float theta, float phi) {
  const float thetaRadians = theta * 0.017453292f;
  const float phiRadians = phi * 0.017453292f;
  return {std::cos(thetaRadians), std::sin(thetaRadians) * std::sin(phiRadians),
          -(std::sin(thetaRadians) * std::cos(phiRadians))};
}

}  // namespace qor::shading
