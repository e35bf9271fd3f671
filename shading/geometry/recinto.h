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

// Hits nearer than this to a ray's origin are ignored where they could be the rounding of the point
// the ray leaves: a ray leaving a face does not meet it, or a face beside it that it cannot reach,
// there again.
inline constexpr double kMinimumHitDistance = 1e-6;

struct Hit {
  Vec3 point;
  int index = -1;
};

// Where a ray sets out from: the surface it leaves (none, -1, for a ray that leaves no surface, as a
// shadow test) and the side of it into which it leaves: the front after a reflection, the back after
// a passage. A ray moved across the period of a cell starts on the periodic face there, which faces
// into the cell: it leaves that face into its front. A ray that has since passed to the other end
// of an open end of the cell no longer starts where it left the surface.
struct Departure {
  int surface = -1;
  bool intoFront = true;
  bool atStart = true;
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
  }
  Surface& operator[](std::size_t index) { return *surfaces_[index]; }
  const Surface& operator[](std::size_t index) const { return *surfaces_[index]; }

  // The nearest surface the ray meets at a distance of at least kMinimumHitDistance; of two at the
  // same distance the one with the lower index.
  bool FindNearestHit(const Ray& ray, Hit& hit) { return FindNextHit(ray, Departure{}, hit); }

  // The nearest surface that a ray leaving from meets. It meets no side of the sheet it leaves when
  // that is a parallelogram (a ray leaves a plane once). Nearer than kMinimumHitDistance it meets the
  // parallelograms it can reach there: those in front of which part of the surface it leaves lies
  // and which reach into the side it leaves into. So a ray that leaves a face where another one joins
  // it (at the fold of a pleat, or an aperture at the edge of a slat) meets that face if it runs into
  // it, while the rounding of the point it leaves makes it meet none. A ray that starts on such a
  // face's plane meets it there, before any other, and of several the one that the side it leaves
  // into turns to first; but where the surface it leaves lies on both sides of that plane (the fold
  // of a pleat in the middle of the aperture a ray is launched from), while the ray is still where
  // it left the surface, only if it is closed in there: if a face on the other side, facing the
  // other way along the surface, meets it there too (it runs into the fold between the two facets).
  // Every other surface it meets from kMinimumHitDistance on, as in FindNearestHit, or however near
  // when the surface it leaves is a parallelogram.
  bool FindNextHit(const Ray& ray, const Departure& from, Hit& hit);

  // How far the surfaces reach in front of the plane of the given parallelogram: the largest
  // distance from that plane of a point at which one can be hit (negative when all lie behind it;
  // infinite for a surface of another kind).
  // A ray that leaves a point of the plane into the front half-space, rising from the plane by rise
  // per unit length, meets no surface if rise * kMinimumHitDistance exceeds it.
  double ReachInFrontOf(int index);

private:
  void IndexSurfaces();
  // For each surface the bits of it and of every parallelogram in its plane facing the other way:
  // the two sides of one slat, pleat facet or aperture.
  std::vector<std::uint32_t> FindSides() const;
  // Whether a ray leaving surface `leaving` into the given side may meet the parallelogram nearer
  // than kMinimumHitDistance.
  bool MayMeetNear(std::size_t leaving, bool intoFront, std::size_t parallelogram) const;
  // Takes surface i as the hit when the ray meets it at a distance of at least nearest and nearer
  // than best (at the same distance, when its index is lower).
  bool TakeIfNearer(std::size_t i, const Ray& ray, double nearest, Hit& hit, double& best);

  std::vector<std::unique_ptr<Surface>> surfaces_;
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

    ParallelogramComponents Face(std::size_t i) const {
      return {nx[i], ny[i], nz[i], offset[i], ax[i], ay[i], az[i], aOffset[i], bx[i], by[i], bz[i], bOffset[i],
              unitLengthOnly[i]};
    }
  };
  // How a ray from one departure meets the face of each lane: at a distance t = b / m of at least
  // least (b >= least * m), its origin at a height b of at least lowest above the face's plane, plus
  // the rounding of a point on the plane for a face it may meet nearer than kMinimumHitDistance
  // (near is 1), whose plane it meets there (at the fold) FindFaceAtStart decides; straddled: the
  // lanes whose plane the surface it leaves lies on both sides of.
  struct Reach {
    double least[kLanes];
    double lowest[kLanes];
    double near[kLanes];
    std::uint32_t straddled;
  };
  // Row 0 for no departure, 1 + 2 * surface into its front, 2 + 2 * surface into its back.
  const Reach& ReachFrom(const Departure& from) const {
    return reach_[from.surface < 0 ? 0 : 1 + 2 * static_cast<std::size_t>(from.surface) + (from.intoFront ? 0 : 1)];
  }
  // The nearest of the first N lanes off the planes of those faces, and its distance; whether the
  // ray starts on the plane of a face it may meet near.
  template <std::size_t N>
  bool FindNearestParallelogram(const Ray& ray, const Reach& reach, double onPlane, Hit& hit, double& t,
                                bool& startsOnNearPlane) const;
  // Of the faces it may meet near, the one that a ray starting on their planes meets first, there.
  bool FindFaceAtStart(const Ray& ray, const Departure& from, double onPlane, Hit& hit) const;

  std::unique_ptr<Lanes> lanes_;
  std::vector<Reach> reach_;
  std::vector<std::size_t> others_;  // the surfaces outside the lanes
  bool indexed_ = false;
};

}  // namespace qor::shading
