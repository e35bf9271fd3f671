#pragma once
// One Monte Carlo ray.

#include "geometry/vec3.h"

namespace qor::shading {

enum class RayState : int { Direct = 1, Diffuse = 2 };

struct Ray {
  RayState state = RayState::Direct;  // direct: never scattered diffusely
  Vec3 origin;
  Vec3 direction;  // unit direction of travel; the zero vector in a ray that can hit nothing
};

}  // namespace qor::shading
