#include "geometry/recinto.h"

#include "geometry/storage.h"

namespace qor::shading {

RECINTO::RECINTO(std::size_t count) : surfaces_(AllocateOrExit<std::unique_ptr<Surface>>(count, "RECINTO")) {}

bool RECINTO::FindNearestHit(const Ray& ray, Hit& hit) {
  double best = 1e10;
  bool found = false;
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    Vec3 point;
    double t = 0;
    if (surfaces_[i]->Intersect(ray, point, t) && t >= 1e-6 && t < best) {
      best = t;
      hit.point = point;
      hit.index = static_cast<int>(i);
      found = true;
    }
  }
  return found;
}

}  // namespace qor::shading
