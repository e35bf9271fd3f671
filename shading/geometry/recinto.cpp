#include "geometry/recinto.h"

#include <algorithm>
#include <cmath>

#include "geometry/storage.h"

namespace qor::shading {

RECINTO::RECINTO(std::size_t count) : surfaces_(AllocateOrExit<std::unique_ptr<Surface>>(count, "RECINTO")) {}

RECINTO::RECINTO(const RECINTO& other) : RECINTO(other.Count()) {
  for (std::size_t i = 0; i < surfaces_.size(); ++i)
    if (other.surfaces_[i]) surfaces_[i] = other.surfaces_[i]->Clone();
}

void RECINTO::IndexSurfaces() {
  indexed_ = true;
  lanes_.reset();
  others_.clear();
  std::vector<std::size_t> parallelograms;
  for (std::size_t i = 0; i < surfaces_.size(); ++i)
    (surfaces_[i]->Parallelogram() != nullptr ? parallelograms : others_).push_back(i);
  if (parallelograms.empty() || parallelograms.size() > kLanes) {
    others_.resize(surfaces_.size());
    for (std::size_t i = 0; i < others_.size(); ++i) others_[i] = i;
    return;
  }
  lanes_ = std::make_unique<Lanes>();
  Lanes& l = *lanes_;
  l.count = parallelograms.size();
  l.anyUnitLengthOnly = false;
  for (std::size_t i = 0; i < kLanes; ++i) {
    // A padding face has a zero normal: no ray runs towards it.
    const bool real = i < parallelograms.size();
    const ParallelogramFace f = real ? *surfaces_[parallelograms[i]]->Parallelogram() : ParallelogramFace{};
    l.nx[i] = f.normal[0], l.ny[i] = f.normal[1], l.nz[i] = f.normal[2], l.offset[i] = f.offset;
    l.ax[i] = f.dual1[0], l.ay[i] = f.dual1[1], l.az[i] = f.dual1[2], l.aOffset[i] = f.offset1;
    l.bx[i] = f.dual2[0], l.by[i] = f.dual2[1], l.bz[i] = f.dual2[2], l.bOffset[i] = f.offset2;
    l.unitLengthOnly[i] = f.unitLengthOnly ? 1 : 0;
    l.index[i] = real ? static_cast<int>(parallelograms[i]) : -1;
    l.anyUnitLengthOnly = l.anyUnitLengthOnly || f.unitLengthOnly;
  }
}

// The test of CrossesParallelogram for the first N faces at once, then the nearest hit, chosen
// without branches (each face's outcome depends on the ray and cannot be predicted) and without
// division: t = b / m < best = bestB / bestM compares as b * bestM < bestB * m.
// Built also for AVX2, chosen at load time where the processor has it: twice the faces per step.
// (Not under ThreadSanitizer, which is not yet set up when the loader makes that choice.)
#if defined(__SANITIZE_THREAD__)
#define QOR_VECTOR_CLONES
#else
#define QOR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
template <std::size_t N>
QOR_VECTOR_CLONES bool RECINTO::FindNearestParallelogram(const Ray& ray, Hit& hit, double& t) const {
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
  hit.index = l.index[index];
  t = bestB / bestM;
  hit.point = r.At(t);
  return true;
}

double RECINTO::ReachInFrontOf(int index) {
  const ParallelogramFace* face = surfaces_[index]->Parallelogram();
  if (face == nullptr) return HUGE_VAL;
  double reach = -HUGE_VAL;
  for (const auto& surface : surfaces_) reach = std::max(reach, surface->FarthestAlong(face->normal) - face->offset);
  return reach;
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

bool RECINTO::TakeIfNearer(std::size_t i, const Ray& ray, double minimum, Hit& hit, double& best) {
  Vec3 point;
  double t = 0;
  if (!surfaces_[i]->Intersect(ray, best, point, t) || t < minimum) return false;
  if (!(t < best || (t == best && static_cast<int>(i) < hit.index))) return false;
  best = t;
  hit.point = point;
  hit.index = static_cast<int>(i);
  return true;
}

bool RECINTO::FindNearestHit(const Ray& ray, Hit& hit, std::uint32_t excluded, double minimum) {
  if (!indexed_) IndexSurfaces();
  Hit nearest;
  double best = 1e10;
  bool found = false;
  if (lanes_ && excluded == 0 && minimum == kMinimumHitDistance) {
    // Loops of a fixed length: four faces for the apertures of the curved venetian cell, eight for
    // the flat one, twelve for the pleated one.
    const std::size_t count = lanes_->count;
    found = count <= 4    ? FindNearestParallelogram<4>(ray, nearest, best)
            : count <= 8  ? FindNearestParallelogram<8>(ray, nearest, best)
            : count <= 12 ? FindNearestParallelogram<12>(ray, nearest, best)
                          : FindNearestParallelogram<kLanes>(ray, nearest, best);
    for (const std::size_t i : others_) found = TakeIfNearer(i, ray, minimum, nearest, best) || found;
  } else {
    for (std::size_t i = 0; i < surfaces_.size(); ++i)
      if (((excluded >> i) & 1u) == 0) found = TakeIfNearer(i, ray, minimum, nearest, best) || found;
  }
  if (found) hit = nearest;
  return found;
}

bool RECINTO::FindFaceAtOrigin(const Ray& ray, Hit& hit, std::uint32_t excluded) {
  const RayInDouble r(ray);
  double squarest = 0;
  int index = -1;
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    const ParallelogramFace* face = surfaces_[i]->Parallelogram();
    if (face == nullptr || ((excluded >> i) & 1u) != 0 || (face->unitLengthOnly && !r.unitLength)) continue;
    const double m = -(face->normal[0] * r.d[0] + face->normal[1] * r.d[1] + face->normal[2] * r.d[2]);
    const double b = face->normal[0] * r.o[0] + face->normal[1] * r.o[1] + face->normal[2] * r.o[2] - face->offset;
    if (m >= 1e-10 && std::fabs(b) < kMinimumHitDistance * m && m > squarest && WithinParallelogram(*face, r.o)) {
      squarest = m;
      index = static_cast<int>(i);
    }
  }
  if (index < 0) return false;
  hit.index = index;
  hit.point = ray.origin;
  return true;
}

}  // namespace qor::shading
