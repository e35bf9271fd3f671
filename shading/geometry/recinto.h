#pragma once
// A model cell: a fixed, numbered list of surfaces. A surface's index is its identity for the models
// (counts, exits, launch faces and periodic boundaries all refer to indices).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/parallelogram_face.h"
#include "geometry/surface.h"

namespace qor::shading {

// Hits nearer than this to a ray's origin are ignored, so that a ray leaving a face does not meet
// that face again at its own rounded hit point.
inline constexpr double kMinimumHitDistance = 1e-6;

struct Hit {
  Vec3 point;
  int index = -1;
};

class RECINTO {
public:
  explicit RECINTO(std::size_t count);
  // A copy of every surface, for a thread of its own (the indexes of the cell are found afresh).
  RECINTO(const RECINTO& other);
  RECINTO(RECINTO&&) noexcept = default;
  RECINTO& operator=(const RECINTO&) = delete;
  RECINTO& operator=(RECINTO&&) noexcept = default;

  std::size_t Count() const { return surfaces_.size(); }
  void Set(std::size_t index, std::unique_ptr<Surface> surface) {
    surfaces_[index] = std::move(surface);
    indexed_ = false;
    sides_.clear();
  }
  Surface& operator[](std::size_t index) { return *surfaces_[index]; }
  const Surface& operator[](std::size_t index) const { return *surfaces_[index]; }

  // The nearest surface the ray meets at a distance of at least minimum; of two at the same
  // distance the one with the lower index. Surfaces whose bit (1 << index) is set in excluded are
  // not tested.
  bool FindNearestHit(const Ray& ray, Hit& hit, std::uint32_t excluded = 0, double minimum = kMinimumHitDistance);

  // The parallelogram that the ray passes from its front side nearer to its origin than the least
  // hit distance, where FindNearestHit does not look: a ray that starts on a face (as one launched
  // on the fold of a pleat, where both facets meet the aperture) meets that face at its origin. Of
  // several, the one it meets most squarely, at equal angles the lower index; surfaces whose bit is
  // set in excluded are not tested. The hit point is the ray's origin.
  bool FindFaceAtOrigin(const Ray& ray, Hit& hit, std::uint32_t excluded);

  // The bits of the surface and of every parallelogram in its plane facing the other way: the two
  // sides of one slat, pleat facet or aperture.
  std::uint32_t SidesOf(int index);

  // How far the surfaces reach in front of the plane of the given parallelogram: the largest
  // distance from that plane of a point at which one can be hit (negative when all lie behind it;
  // infinite for a surface of another kind).
  // A ray that leaves a point of the plane into the front half-space, rising from the plane by rise
  // per unit length, meets no surface if rise * kMinimumHitDistance exceeds it.
  double ReachInFrontOf(int index);

private:
  void IndexSurfaces();
  void FindSides();
  // Takes surface i as the hit when the ray meets it at a distance of at least minimum and nearer
  // than best (at the same distance, when its index is lower).
  bool TakeIfNearer(std::size_t i, const Ray& ray, double minimum, Hit& hit, double& best);

  std::vector<std::unique_ptr<Surface>> surfaces_;
  std::vector<std::uint32_t> sides_;  // SidesOf each surface, found once
  // The parallelogram polygons among the surfaces (at most kLanes of them) by component, in index
  // order and padded with faces that nothing meets, for a test of all of them in one loop that the
  // compiler vectorises; the other surfaces are tested one by one after them.
  static constexpr std::size_t kLanes = 16;
  struct Lanes {
    double nx[kLanes], ny[kLanes], nz[kLanes], offset[kLanes];
    double ax[kLanes], ay[kLanes], az[kLanes], aOffset[kLanes];
    double bx[kLanes], by[kLanes], bz[kLanes], bOffset[kLanes];
    double unitLengthOnly[kLanes];
    int index[kLanes];  // of the surface in the cell
    std::size_t count;
    bool anyUnitLengthOnly;
  };
  // The nearest of the first N lanes, and its distance.
  template <std::size_t N>
  bool FindNearestParallelogram(const Ray& ray, Hit& hit, double& t) const;

  std::unique_ptr<Lanes> lanes_;
  std::vector<std::size_t> others_;  // the surfaces outside the lanes
  bool indexed_ = false;
};

}  // namespace qor::shading
