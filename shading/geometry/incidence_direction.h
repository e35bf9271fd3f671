#pragma once
// The unit vector from the shading towards the light source on the front side, for an incidence
// angle theta from the normal x and an azimuth phi that turns about x from -z towards +y, both in
// degrees. Computed in single precision; with phi = 90 the direction lies in the x-y plane and theta
// is the profile angle, positive for light from above.

#include "geometry/vec3.h"

namespace qor::shading {

Vec3 IncidenceDirection(float theta, float phi);

}  // namespace qor::shading
