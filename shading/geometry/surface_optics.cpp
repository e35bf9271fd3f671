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

// The share of what is already diffuse that keeps its direction at a face, as the face splits the
// same event for a direct ray: of tau_dd + tau_dd_dif the share tau_dd passes straight through, of
// rho_dd + rho_dd_dif the share rho_dd is reflected as by a mirror.
Extended UnscatteredShare(float unscattered, float scattered) {
  const Extended total = Extended{unscattered} + scattered;
  return total > 0 ? unscattered / total : 0;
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
      // A face that redraws every passing ray passes none straight.
      diffusePassesStraight_(passage == DiffusePassage::Scattered
                                 ? 0
                                 : Random15::DrawsBelow(UnscatteredShare(line.tauDirect, line.tauDirectToDiffuse) *
                                                        line.tauDiffuse)),
      diffusePasses_(Random15::DrawsBelow(Extended{line.tauDiffuse})),
      diffuseMirrors_(Random15::DrawsBelow(
          Extended{line.tauDiffuse} + UnscatteredShare(line.rhoDirect, line.rhoDirectToDiffuse) * line.rhoDiffuse)),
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
      out.direction = Mirrored(in.direction);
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
  if (draw < diffuseMirrors_) {
    out.direction = Mirrored(in.direction);
    out.state = RayState::Diffuse;
    return Outcome::Reflected;
  }
  if (draw < diffuseReflects_) {
    out.direction = DiffuseDirection(random);
    out.state = RayState::Diffuse;
    return Outcome::Reflected;
  }
  return Outcome::Absorbed;
}

Vec3 SurfaceOptics::Mirrored(const Vec3& d) const {
  const Vec3 n = owner_.Normal();
  return d - n * static_cast<float>(2 * d.Dot(n));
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
