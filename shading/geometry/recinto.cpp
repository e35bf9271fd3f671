#include "geometry/recinto.h"

#include "geometry/storage.h"

namespace qor::shading {

RECINTO::RECINTO(std::size_t count) : surfaces_(AllocateOrExit<std::unique_ptr<Surface>>(count, "RECINTO")) {}

void RECINTO::IndexParallelograms() {
  parallelograms_.clear();
  for (const auto& surface : surfaces_) {
    const ParallelogramFace* face = surface ? surface->Parallelogram() : nullptr;
    if (face == nullptr) {
      parallelograms_.clear();
      break;
    }
    parallelograms_.push_back(*face);
  }
  indexed_ = true;
}

// The test of CrossesParallelogram for every face, the nearest hit chosen without branches (the
// outcome of each face's test depends on the ray and cannot be predicted) and without division:
// t = b / m < best = bestB / bestM compares as b * bestM < bestB * m.
bool RECINTO::FindNearestParallelogram(const Ray& ray, Hit& hit) const {
  const RayInDouble r(ray);
  double bestB = 1e10, bestM = 1;
  int index = -1;
  const int count = static_cast<int>(parallelograms_.size());
  for (int i = 0; i < count; ++i) {
    double b = 0, m = 0;
    const bool crosses = CrossesParallelogram(parallelograms_[i], r, b, m);
    const bool take = crosses & (b >= 1e-6 * m) & (b * bestM < bestB * m);
    bestB = take ? b : bestB;
    bestM = take ? m : bestM;
    index = take ? i : index;
  }
  if (index < 0) return false;
  hit.index = index;
  hit.point = r.At(bestB / bestM);
  return true;
}

bool RECINTO::NothingInFrontOf(int index) {
  if (!indexed_) IndexParallelograms();
  if (parallelograms_.empty()) return false;
  const ParallelogramFace& face = parallelograms_[index];
  for (const ParallelogramFace& other : parallelograms_)
    for (const auto& corner : other.corners)
      if (face.normal[0] * corner[0] + face.normal[1] * corner[1] + face.normal[2] * corner[2] - face.offset > 0)
        return false;
  return true;
}

bool RECINTO::FindNearestHit(const Ray& ray, Hit& hit) {
  if (!indexed_) IndexParallelograms();
  if (!parallelograms_.empty()) return FindNearestParallelogram(ray, hit);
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
