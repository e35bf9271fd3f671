#include "geometry/surface_optics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor::shading {
namespace {

using Extended = long double;

struct Azimuth {
  float cosine, sine;
};

// The cosine and sine of the azimuth 2 pi r of every draw, in single precision as the directions
// are: computed once instead of at every diffuse event.
const std::vector<Azimuth>& AzimuthTable() {
  static const std::vector<Azimuth> table = [] {
    std::vector<Azimuth> azimuths(Random15::kMax + 1);
    for (int draw = 0; draw <= Random15::kMax; ++draw) {
      const auto phi = static_cast<float>(Random15::Fraction(draw) * 6.283185308L);
      azimuths[draw] = {std::cos(phi), std::sin(phi)};
    }
    return azimuths;
  }();
  return table;
}

// The share of the diffuse transmittance that passes straight through: as the face splits its direct
// transmittance; none at a face that redraws every passing ray.
Extended StraightShare(const FaceOpticsLine& line, DiffusePassage passage) {
  const Extended transmitted = Extended{line.tauDirect} + line.tauDirectToDiffuse;
  if (passage == DiffusePassage::Scattered || !(transmitted > 0)) return 0;
  return line.tauDirect / transmitted;
}

}  // namespace

SurfaceOptics::SurfaceOptics(const Surface& owner, const FaceOpticsLine& line, DiffusePassage passage)
    : owner_(owner),
      line_(line),
      passage_(passage),
      // The sums are taken in extended precision and in this order of the single-precision values.
      passesDirect_(Random15::DrawsBelow(Extended{line.tauDirect})),
      passesDiffusely_(Random15::DrawsBelow(Extended{line.tauDirect} + line.tauDirectToDiffuse)),
      mirrors_(Random15::DrawsBelow(Extended{line.tauDirect} + line.rhoDirect + line.tauDirectToDiffuse)),
      reflectsDiffusely_(Random15::DrawsBelow(Extended{line.rhoDirectToDiffuse} + line.tauDirect + line.rhoDirect +
                                              line.tauDirectToDiffuse)),
      diffusePassesStraight_(Random15::DrawsBelow(StraightShare(line, passage) * line.tauDiffuse)),
      diffusePasses_(Random15::DrawsBelow(Extended{line.tauDiffuse})),
      diffuseReflects_(Random15::DrawsBelow(Extended{line.rhoDiffuse} + line.tauDiffuse)) {}

SurfaceOptics::Outcome SurfaceOptics::Scatter(const Ray& in, Ray& out, Random15& random) const {
  const int draw = random.Next();
  if (in.state == RayState::Direct) {
    if (draw < passesDirect_) {
      out.direction = in.direction;
      out.state = RayState::Direct;
      return Outcome::Transmitted;
    }
    if (draw < passesDiffusely_) {
      out.direction = -DiffuseDirection(random);
      out.state = RayState::Diffuse;
      return Outcome::Transmitted;
    }
    if (draw < mirrors_) {
      const Vec3 n = owner_.Normal();
      out.direction = in.direction - n * static_cast<float>(2 * in.direction.Dot(n));
      out.state = RayState::Direct;
      return Outcome::Reflected;
    }
    if (draw < reflectsDiffusely_) {
      out.direction = DiffuseDirection(random);
      out.state = RayState::Diffuse;
      return Outcome::Reflected;
    }
    return Outcome::Absorbed;
  }
  if (draw < diffusePasses_) {
    out.direction = draw < diffusePassesStraight_ ? in.direction : -DiffuseDirection(random);
    out.state = RayState::Diffuse;
    return Outcome::Transmitted;
  }
  if (draw < diffuseReflects_) {
    out.direction = DiffuseDirection(random);
    out.state = RayState::Diffuse;
    return Outcome::Reflected;
  }
  return Outcome::Absorbed;
}

Vec3 SurfaceOptics::DiffuseDirection(Random15& random) const {
  const Azimuth& phi = AzimuthTable()[random.Next()];
  // theta = asin(sqrt(r2)), so sin(theta) = sqrt(r2) and cos(theta) = sqrt(1 - r2). The largest draw
  // stands for the last slice of directions, 1 - r2 from 0 to one draw's step: it takes the middle
  // of that slice, not its edge along the face, from which a ray would never leave the face.
  const auto r2 = static_cast<double>(std::min(Random15::Fraction(random.Next()), 1 - 0.5L / Random15::kMax));
  const auto sinTheta = static_cast<float>(std::sqrt(r2));
  const auto cosTheta = static_cast<float>(std::sqrt(1 - r2));
  return owner_.LocalToGlobal({sinTheta * phi.cosine, sinTheta * phi.sine, cosTheta});
}

}  // namespace qor::shading
