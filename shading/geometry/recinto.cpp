#include "geometry/recinto.h"

#include <algorithm>
#include <cmath>

#include "geometry/storage.h"

namespace qor::shading {
namespace {

// The rounding of a single-precision point, as a share of its largest coordinate (four steps of the
// last digit), within which it lies on a plane through it.
constexpr double kOnPlane = 4 * 1.1920928955078125e-7;

// A direction that makes a smaller cosine than this with a face's plane runs along the face, within
// the rounding of single-precision directions and normals.
constexpr double kGrazing = 1e-6;

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// Divides by the length; a vector of no length stays.
void Normalise(double v[3]) {
  const double length = std::sqrt(Dot(v, v));
  if (length > 0)
    for (int k = 0; k < 3; ++k) v[k] /= length;
}

// The directions about the line where a parallelogram that a ray leaves, from a point of that line,
// meets the plane of another face: along the line (its largest component positive, the same for
// every face through the line), across it within the parallelogram (one way, and towards the
// parallelogram's centre, into it where the line is an edge of it), and the side the ray leaves into.
struct EdgeFrame {
  EdgeFrame(const ParallelogramFace& face, bool intoFront, const double otherNormal[3], const double point[3]) {
    Cross(face.normal, otherNormal, line);
    Normalise(line);
    const int largest = std::fabs(line[0]) >= std::fabs(line[1]) && std::fabs(line[0]) >= std::fabs(line[2]) ? 0
                        : std::fabs(line[1]) >= std::fabs(line[2])                                          ? 1
                                                                                                             : 2;
    if (line[largest] < 0)
      for (double& c : line) c = -c;
    Cross(face.normal, line, oneWay);
    double towardsCentre[3];
    for (int k = 0; k < 3; ++k)
      towardsCentre[k] = (face.corners[0][k] + face.corners[1][k] + face.corners[2][k] + face.corners[3][k]) / 4 - point[k];
    const double sign = Dot(oneWay, towardsCentre) < 0 ? -1 : 1;
    for (int k = 0; k < 3; ++k) across[k] = sign * oneWay[k];
    for (int k = 0; k < 3; ++k) side[k] = intoFront ? face.normal[k] : -face.normal[k];
  }

  // How far the other face turns from the parallelogram, on the side left: the cosine of the angle
  // between the parallelogram and the half of the other face's plane on that side, about the line.
  double TurnTo(const double otherNormal[3]) const {
    double half[3];
    Cross(otherNormal, line, half);
    Normalise(half);
    const double sign = Dot(half, side) < 0 ? -1 : 1;
    return sign * Dot(half, across);
  }

  double line[3];
  double oneWay[3];
  double across[3];
  double side[3];
};

}  // namespace

RECINTO::RECINTO(std::size_t count) : surfaces_(AllocateStorage<std::unique_ptr<Surface>>(count, "No hay memoria para el objeto RECINTO")) {}

RECINTO::RECINTO(const RECINTO& other) : RECINTO(other.Count()) {
  for (std::size_t i = 0; i < surfaces_.size(); ++i)
    if (other.surfaces_[i]) surfaces_[i] = other.surfaces_[i]->Clone();
}

void RECINTO::IndexSurfaces() {
  indexed_ = true;
  lanes_.reset();
  reach_.clear();
  others_.clear();
  std::vector<std::size_t> parallelograms;
  for (std::size_t i = 0; i < surfaces_.size(); ++i)
    (surfaces_[i]->Parallelogram() != nullptr ? parallelograms : others_).push_back(i);
  // A cell of no parallelogram, or of more than the lanes hold, is searched surface by surface, every
  // one from kMinimumHitDistance on (no cell of the models is such a cell).
  if (parallelograms.empty() || parallelograms.size() > kLanes || surfaces_.size() > 32) {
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

  // What a ray from each departure meets: from kMinimumHitDistance on, off a face's plane (beyond
  // the rounding of a point on it); nearer where it may meet the face there; never the sides of the
  // sheet it leaves.
  constexpr double kNever = 1e300;
  const Reach usual = [] {
    Reach reach{};
    for (std::size_t i = 0; i < kLanes; ++i) reach.least[i] = kMinimumHitDistance, reach.lowest[i] = 1e-10;
    return reach;
  }();
  const std::vector<std::uint32_t> sides = FindSides();
  reach_.assign(1 + 2 * surfaces_.size(), usual);
  for (std::size_t leaving = 0; leaving < surfaces_.size(); ++leaving) {
    for (const bool intoFront : {true, false}) {
      Reach& reach = reach_[1 + 2 * leaving + (intoFront ? 0 : 1)];
      for (std::size_t i = 0; i < l.count; ++i) {
        const auto face = static_cast<std::size_t>(l.index[i]);
        if (((sides[leaving] >> face) & 1u) != 0) {
          reach.least[i] = reach.lowest[i] = kNever;
        } else if (MayMeetNear(leaving, intoFront, face)) {
          reach.least[i] = -kNever, reach.lowest[i] = 0, reach.near[i] = 1;
          const ParallelogramFace& plane = *surfaces_[face]->Parallelogram();
          const double behind[3] = {-plane.normal[0], -plane.normal[1], -plane.normal[2]};
          if (surfaces_[leaving]->ExtentAlong(behind) + plane.offset > kMinimumHitDistance) reach.straddled |= 1u << i;
        }
      }
    }
  }
}

bool RECINTO::MayMeetNear(std::size_t leaving, bool intoFront, std::size_t parallelogram) const {
  const Surface& from = *surfaces_[leaving];
  const Surface& to = *surfaces_[parallelogram];
  // Farther than the rounding of its points: a surface that lies behind the face's plane, or on it,
  // meets it only through the rounding of the point it is left at.
  const ParallelogramFace& face = *to.Parallelogram();
  if (!(from.ExtentAlong(face.normal) - face.offset > kMinimumHitDistance)) return false;
  const ParallelogramFace* plane = from.Parallelogram();
  if (plane == nullptr) return true;
  const double sign = intoFront ? 1 : -1;
  const double towards[3] = {sign * plane->normal[0], sign * plane->normal[1], sign * plane->normal[2]};
  return to.ExtentAlong(towards) - sign * plane->offset > kMinimumHitDistance;
}

// The test of ReachesParallelogram for the first N faces at once, then the nearest hit, chosen
// without branches (each face's outcome depends on the ray and cannot be predicted) and without
// division: t = b / m < best = bestB / bestM compares as b * bestM < bestB * m.
// Built also for AVX2, chosen at load time where the processor has it: twice the faces per step.
// (Not under ThreadSanitizer, which is not yet set up when the loader makes that choice, nor by clang,
// which makes no clones of a template before version 16.)
#if defined(__SANITIZE_THREAD__) || (defined(__clang__) && __clang_major__ < 16)
#define QOR_VECTOR_CLONES
#else
#define QOR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
template <std::size_t N>
QOR_VECTOR_CLONES bool RECINTO::FindNearestParallelogram(const Ray& ray, const Reach& reach, double onPlane, Hit& hit,
                                                         double& t, bool& startsOnNearPlane) const {
  const Lanes& l = *lanes_;
  const RayInDouble r(ray, l.anyUnitLengthOnly);
  double hitB[N], hitM[N];
  int startsOnPlane = 0;
  for (std::size_t i = 0; i < N; ++i) {
    double b = 0, m = 0;
    const bool reaches = ReachesParallelogram(l.Face(i), r, b, m);
    const bool hits = reaches & (b >= reach.least[i] * m) & (b >= reach.lowest[i] + reach.near[i] * onPlane);
    startsOnPlane |= reaches & (reach.near[i] > 0) & (std::fabs(b) < onPlane);
    hitB[i] = hits ? b : 1e10;
    hitM[i] = hits ? m : 1;
  }
  startsOnNearPlane = startsOnPlane != 0;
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

bool RECINTO::FindFaceAtStart(const Ray& ray, const Departure& from, double onPlane, Hit& hit) const {
  const Lanes& l = *lanes_;
  const Reach& reach = ReachFrom(from);
  const RayInDouble r(ray, l.anyUnitLengthOnly);
  const ParallelogramFace* leaving = surfaces_[static_cast<std::size_t>(from.surface)]->Parallelogram();
  // The faces whose plane the ray starts on and runs into: those beside the surface it leaves; and,
  // where that surface straddles their planes, the ones facing each way along it, which close the
  // ray in only together. A face the ray runs along is not met, but closes it in as one it runs
  // into does (the rays beside its own are closed in).
  struct Candidate {
    std::size_t lane;
    double t;
    double turn;  // how far the face turns from the surface left, about their common edge (-1 to 1)
  };
  Candidate found[kLanes];
  std::size_t count = 0;
  bool facingEachWay[2] = {false, false};
  for (std::size_t i = 0; i < l.count; ++i) {
    if (reach.near[i] == 0) continue;
    const ParallelogramComponents face = l.Face(i);
    double b = 0, m = 0;
    const bool reaches = ReachesParallelogram(face, r, b, m);
    if (!(std::fabs(b) < onPlane)) continue;
    const bool pairs = ((reach.straddled >> i) & 1u) != 0 && from.atStart;
    const double normal[3] = {face.nx, face.ny, face.nz};
    if (pairs) {
      if (leaving == nullptr) continue;  // no cell of the models has such a pair
      if (!(m > -kGrazing) || !(r.unitLength || face.unitLengthOnly == 0) || !WithinParallelogram(face, r.o)) continue;
      facingEachWay[Dot(normal, EdgeFrame(*leaving, from.intoFront, normal, r.o).oneWay) > 0 ? 0 : 1] = true;
    }
    if (!reaches || m < kGrazing) continue;
    const double turn = leaving == nullptr ? 0 : EdgeFrame(*leaving, from.intoFront, normal, r.o).TurnTo(normal);
    found[count++] = {i, b / m, turn};
  }
  // Of several, the one that the side left turns to first about their common edge.
  const bool closedIn = facingEachWay[0] && facingEachWay[1];
  const Candidate* met = nullptr;
  for (std::size_t k = 0; k < count; ++k) {
    const Candidate& c = found[k];
    if (((reach.straddled >> c.lane) & 1u) != 0 && from.atStart && !closedIn) continue;
    if (met == nullptr || c.turn > met->turn) met = &c;
  }
  if (met == nullptr) return false;
  hit.index = l.index[met->lane];
  hit.point = r.At(met->t);
  return true;
}

double RECINTO::ReachInFrontOf(int index) {
  const ParallelogramFace* face = surfaces_[index]->Parallelogram();
  if (face == nullptr) return HUGE_VAL;
  double reach = -HUGE_VAL;
  for (const auto& surface : surfaces_) reach = std::max(reach, surface->FarthestAlong(face->normal) - face->offset);
  return reach;
}

std::vector<std::uint32_t> RECINTO::FindSides() const {
  std::vector<std::uint32_t> sides(surfaces_.size(), 0);
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    sides[i] = 1u << i;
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
      if (inPlane) sides[i] |= 1u << j;
    }
  }
  return sides;
}

bool RECINTO::TakeIfNearer(std::size_t i, const Ray& ray, double nearest, Hit& hit, double& best) {
  Vec3 point;
  double t = 0;
  if (!surfaces_[i]->Intersect(ray, nearest, best, point, t)) return false;
  if (!(t < best || (t == best && static_cast<int>(i) < hit.index))) return false;
  best = t;
  hit.point = point;
  hit.index = static_cast<int>(i);
  return true;
}

bool RECINTO::FindNextHit(const Ray& ray, const Departure& from, Hit& hit) {
  if (!indexed_) IndexSurfaces();
  Hit nearest;
  double best = 1e10;
  bool found = false;
  if (lanes_) {
    // Loops of a fixed length: four faces for the apertures of the curved venetian cell, eight for
    // the flat one, twelve for the pleated one.
    const Reach& reach = ReachFrom(from);
    // A point on a face's plane lies off it by the rounding of its coordinates.
    const double onPlane =
        kOnPlane * std::max({std::fabs(ray.origin.x), std::fabs(ray.origin.y), std::fabs(ray.origin.z)});
    const std::size_t count = lanes_->count;
    bool startsOnNearPlane = false;
    found = count <= 4    ? FindNearestParallelogram<4>(ray, reach, onPlane, nearest, best, startsOnNearPlane)
            : count <= 8  ? FindNearestParallelogram<8>(ray, reach, onPlane, nearest, best, startsOnNearPlane)
            : count <= 12 ? FindNearestParallelogram<12>(ray, reach, onPlane, nearest, best, startsOnNearPlane)
                          : FindNearestParallelogram<kLanes>(ray, reach, onPlane, nearest, best, startsOnNearPlane);
    // A face the ray starts on is met before any other.
    if (startsOnNearPlane && FindFaceAtStart(ray, from, onPlane, hit)) return true;
  }
  // A ray that leaves a parallelogram (launched from an aperture of a cell of curved slats) meets
  // the other surfaces however near: only at the very edge of a strip could the rounding of the
  // point it leaves put it on one, while beside an edge that stands almost square on the aperture
  // the strip lies in front of the launch points by a small share of their distance from the edge.
  if (!others_.empty()) {
    const bool leavesParallelogram =
        from.surface >= 0 && surfaces_[static_cast<std::size_t>(from.surface)]->Parallelogram() != nullptr;
    const double least = leavesParallelogram ? 0 : kMinimumHitDistance;
    for (const std::size_t i : others_) found = TakeIfNearer(i, ray, least, nearest, best) || found;
  }
  if (found) hit = nearest;
  return found;
}

}  // namespace qor::shading
