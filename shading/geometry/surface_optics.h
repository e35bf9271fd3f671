#pragma once
// The optics of one face: one random draw decides whether a ray passes, is reflected as by a
// mirror, is scattered diffusely to either side, or is absorbed. A ray that is already diffuse meets
// the face with its diffuse transmittance and reflectance, split as the face splits a direct ray's:
// the straight-through and the mirror share keep the ray's direction (a mirror reflects whatever
// arrives as a mirror), only the rest is redrawn.

#include "geometry/face_optics_line.h"
#include "geometry/random15.h"
#include "geometry/ray.h"
#include "geometry/surface.h"

namespace qor::shading {

class SurfaceOptics {
public:
  enum class Outcome { Absorbed, Transmitted, Reflected };

  SurfaceOptics(const Surface& owner, const FaceOpticsLine& line, DiffusePassage passage);

  // Sets the direction and state of out (whose origin the caller has placed at the hit point) for
  // the ray in arriving at the owner's last hit point.
  Outcome Scatter(const Ray& in, Ray& out, Random15& random) const;
  // A random unit direction, cosine-weighted about the owner's normal, on the normal's side.
  Vec3 DiffuseDirection(Random15& random) const;

  const FaceOpticsLine& Line() const { return line_; }
  DiffusePassage Passage() const { return passage_; }

private:
  // The arriving direction d reflected as by a mirror at the owner's last hit point.
  Vec3 Mirrored(const Vec3& d) const;

  const Surface& owner_;
  FaceOpticsLine line_;
  DiffusePassage passage_;
  // Each outcome happens when the draw lies below its limit, tested in this order. The limits are
  // the cumulative sums of the coefficients turned into draw counts once (Random15::DrawsBelow).
  int passesDirect_;
  int passesDiffusely_;
  int mirrors_;
  int reflectsDiffusely_;
  int diffusePassesStraight_;
  int diffusePasses_;
  int diffuseMirrors_;
  int diffuseReflects_;
};

}  // namespace qor::shading
