#include "geometry/recinto.h"

#include <cmath>

#include "geometry/storage.h"

namespace qor::shading {

RECINTO::RECINTO(std::size_t count) : surfaces_(AllocateOrExit<std::unique_ptr<Surface>>(count, "RECINTO")) {}

void RECINTO::IndexParallelograms() {
  indexed_ = true;
  parallelograms_.clear();
  lanes_.reset();
  for (const auto& surface : surfaces_) {
    const ParallelogramFace* face = surface ? surface->Parallelogram() : nullptr;
    if (face == nullptr || parallelograms_.size() == kLanes) {
      parallelograms_.clear();
      return;
    }
    parallelograms_.push_back(*face);
  }
  lanes_ = std::make_unique<Lanes>();
  Lanes& l = *lanes_;
  for (std::size_t i = 0; i < kLanes; ++i) {
    // A padding face has a zero normal: no ray runs towards it.
    const bool real = i < parallelograms_.size();
    const ParallelogramFace f = real ? parallelograms_[i] : ParallelogramFace{};
    l.nx[i] = f.normal[0], l.ny[i] = f.normal[1], l.nz[i] = f.normal[2], l.offset[i] = f.offset;
    l.ax[i] = f.dual1[0], l.ay[i] = f.dual1[1], l.az[i] = f.dual1[2], l.aOffset[i] = f.offset1;
    l.bx[i] = f.dual2[0], l.by[i] = f.dual2[1], l.bz[i] = f.dual2[2], l.bOffset[i] = f.offset2;
    l.unitLengthOnly[i] = f.unitLengthOnly ? 1 : 0;
    l.anyUnitLengthOnly = l.anyUnitLengthOnly || f.unitLengthOnly;
  }
}

// The test of CrossesParallelogram for the first N faces at once, then the nearest hit, chosen
// without branches (each face's outcome depends on the ray and cannot be predicted) and without
// division: t = b / m < best = bestB / bestM compares as b * bestM < bestB * m.
// Built also for AVX2, chosen at load time where the processor has it: twice the faces per step.
template <std::size_t N>
__attribute__((target_clones("avx2", "default"))) bool RECINTO::FindNearestParallelogram(const Ray& ray,
                                                                                         Hit& hit) const {
  const Lanes& l = *lanes_;
  const RayInDouble r(ray, l.anyUnitLengthOnly);
  double hitB[N], hitM[N];
  for (std::size_t i = 0; i < N; ++i) {
    double b = 0, m = 0;
    const ParallelogramComponents face{l.nx[i], l.ny[i], l.nz[i], l.offset[i],  l.ax[i], l.ay[i], l.az[i],
                                       l.aOffset[i], l.bx[i], l.by[i], l.bz[i], l.bOffset[i], l.unitLengthOnly[i]};
    const bool hits = CrossesParallelogram(face, r, b, m) & (b >= kMinimumHitDistance * m);
    hitB[i] = hits ? b : 1e10;
    hitM[i] = hits ? m : 1;
  }
  double bestB = 1e10, bestM = 1;
  int index = -1;
  for (std::size_t i = 0; i < N; ++i) {
    const bool take = hitB[i] * bestM < bestB * hitM[i];
    bestB = take ? hitB[i] : bestB;
    bestM = take ? hitM[i] : bestM;
    index = take ? static_cast<int>(i) : index;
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

std::uint32_t RECINTO::SidesOf(int index) {
  if (sides_.size() != surfaces_.size()) FindSides();
  return sides_[index];
}

void RECINTO::FindSides() {
  sides_.assign(surfaces_.size(), 0);
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    sides_[i] = 1u << i;
    const ParallelogramFace* face = surfaces_[i]->Parallelogram();
    if (face == nullptr) continue;
    const auto distance = [face](const double p[3]) {
      return face->normal[0] * p[0] + face->normal[1] * p[1] + face->normal[2] * p[2] - face->offset;
    };
    const double* c = face->corners[0];
    const double* d = face->corners[2];
    const double diagonal[3] = {d[0] - c[0], d[1] - c[1], d[2] - c[2]};
    const double size = std::sqrt(diagonal[0] * diagonal[0] + diagonal[1] * diagonal[1] + diagonal[2] * diagonal[2]);
    for (std::size_t j = 0; j < surfaces_.size(); ++j) {
      const ParallelogramFace* other = surfaces_[j]->Parallelogram();
      if (other == nullptr) continue;
      const double facing = face->normal[0] * other->normal[0] + face->normal[1] * other->normal[1] +
                            face->normal[2] * other->normal[2];
      bool inPlane = facing < -1 + 1e-6;
      for (const auto& corner : other->corners) inPlane = inPlane && std::fabs(distance(corner)) <= kEdgeTolerance * size;
      if (inPlane) sides_[i] |= 1u << j;
    }
  }
}

bool RECINTO::FindNearestHit(const Ray& ray, Hit& hit, std::uint32_t excluded, double minimum) {
  if (!indexed_) IndexParallelograms();
  if (lanes_ && excluded == 0 && minimum == kMinimumHitDistance) {
    // Loops of a fixed length: eight faces for the venetian cell, twelve for the pleated one.
    if (parallelograms_.size() <= 8) return FindNearestParallelogram<8>(ray, hit);
    if (parallelograms_.size() <= 12) return FindNearestParallelogram<12>(ray, hit);
    return FindNearestParallelogram<kLanes>(ray, hit);
  }
  double best = 1e10;
  bool found = false;
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    Vec3 point;
    double t = 0;
    if (((excluded >> i) & 1u) == 0 && surfaces_[i]->Intersect(ray, point, t) && t >= minimum && t < best) {
      best = t;
      hit.point = point;
      hit.index = static_cast<int>(i);
      found = true;
    }
  }
  return found;
}

}  // namespace qor::shading
