// An independent check of the view-factor model: a 2-D Monte Carlo ray tracer of Lambertian slats and
// pleats. Rays are followed through the periodic cell one event at a time; no view factor, patch or
// linear system is involved.
#include "int_lou/layer_model.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <vector>

namespace qor::int_lou {
namespace {

constexpr double kOneDegree = std::numbers::pi / 180.0;

struct P {
  double x = 0.0, y = 0.0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(double f, P a) { return {f * a.x, f * a.y}; }
double Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double Cross(P a, P b) { return a.x * b.y - a.y * b.x; }

enum class WallKind { Front, Back, Material };

struct Wall {
  P a, b;
  P normal;  // unit, into the wall's cell
  WallKind kind = WallKind::Material;
  double reflectance = 0.0;
  int partner = -1;  // wall from which transmitted light leaves
  P shift;           // from a point of this wall to the same point of the partner
  int cell = 0;
};

struct Tally {
  double tau_dd = 0, tau_d_dif = 0, rho_d_dif = 0;
};

class MonteCarlo {
public:
  MonteCarlo(std::vector<Wall> walls, double transmittance) : walls_(std::move(walls)), tau_(transmittance) {}

  // Fractions of n rays entering through the front or back wall, as a beam travelling along `travel` or,
  // when diffuse, with Lambertian directions.
  Tally Run(WallKind entrance, bool diffuse, P travel, int n) {
    const Wall* in = nullptr;
    for (const Wall& w : walls_) {
      if (w.kind == entrance) in = &w;
    }
    Tally tally;
    for (int i = 0; i < n; ++i) {
      P origin = in->a + Uniform() * (in->b - in->a);
      P direction = diffuse ? Lambert(in->normal) : travel;
      int cell = in->cell;
      bool scattered = diffuse;
      for (int event = 0; event < 100000; ++event) {
        int hit = -1;
        double nearest = 1e300;
        for (std::size_t k = 0; k < walls_.size(); ++k) {
          const Wall& w = walls_[k];
          if (w.cell != cell || Dot(direction, w.normal) >= 0.0) continue;
          const P edge = w.b - w.a;
          const double denominator = Cross(direction, edge);
          const double t = Cross(w.a - origin, edge) / denominator;
          const double u = Cross(w.a - origin, direction) / denominator;
          if (t > 1e-12 && t < nearest && u >= 0.0 && u <= 1.0) {
            nearest = t;
            hit = static_cast<int>(k);
          }
        }
        if (hit < 0) break;  // lost by rounding at a corner; counts nowhere
        const Wall& w = walls_[hit];
        const P point = origin + nearest * direction;
        if (w.kind != WallKind::Material) {
          const bool through = w.kind != entrance;
          if (through && !scattered) tally.tau_dd += 1;
          else if (through) tally.tau_d_dif += 1;
          else tally.rho_d_dif += 1;
          break;
        }
        const double r = Uniform();
        scattered = true;
        if (r < w.reflectance) {
          origin = point;
          direction = Lambert(w.normal);
        } else if (r < w.reflectance + tau_) {
          const Wall& other = walls_[w.partner];
          origin = point + w.shift;
          cell = other.cell;
          direction = Lambert(other.normal);
        } else {
          break;  // absorbed
        }
      }
    }
    tally.tau_dd /= n;
    tally.tau_d_dif /= n;
    tally.rho_d_dif /= n;
    return tally;
  }

private:
  double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

  // A Lambertian direction projected on the profile plane: sin of its angle to the normal uniform in
  // [-1, 1].
  P Lambert(P normal) {
    const double s = 2.0 * Uniform() - 1.0;
    const double c = std::sqrt(1.0 - s * s);
    const P tangent{-normal.y, normal.x};
    return c * normal + s * tangent;
  }

  std::vector<Wall> walls_;
  double tau_;
  std::mt19937_64 random_{20240611};
};

P Unit(P v) { return (1.0 / std::hypot(v.x, v.y)) * v; }

// Two walls as the two faces of one slat or facet: light transmitted through one leaves from the other.
void Join(std::vector<Wall>& walls, int one, int other, P shift) {
  walls[one].partner = other;
  walls[one].shift = shift;
  walls[other].partner = one;
  walls[other].shift = -1.0 * shift;
}

// Slats of width L at pitch 1: back edge (0, 0), front edge (L cos a, -L sin a); upper sides outdoor optics.
MonteCarlo SlatLayer(double length, double tilt, double rho_outdoor, double rho_indoor, double tau) {
  const double c = length * std::cos(tilt * kOneDegree), d = length * std::sin(tilt * kOneDegree);
  std::vector<Wall> walls = {
      {{0, 0}, {c, -d}, Unit({d, c}), WallKind::Material, rho_outdoor, -1, {}, 0},      // lower slat, top
      {{0, 1}, {c, 1 - d}, Unit({-d, -c}), WallKind::Material, rho_indoor, -1, {}, 0},  // upper slat, underside
      {{c, -d}, {c, 1 - d}, {-1, 0}, WallKind::Front, 0, -1, {}, 0},
      {{0, 0}, {0, 1}, {1, 0}, WallKind::Back, 0, -1, {}, 0},
  };
  Join(walls, 0, 1, {0, 1});
  return MonteCarlo(walls, tau);
}

// Pleats of facet length 1, folds at the back; front-facing sides outdoor optics, back-facing indoor.
MonteCarlo PleatLayer(double opening, double rho_outdoor, double rho_indoor, double tau) {
  const double h = std::sin(opening * kOneDegree / 2), c = std::cos(opening * kOneDegree / 2);
  const P fold{0, h}, low{c, 0}, high{c, 2 * h}, fold_above{0, 3 * h};
  std::vector<Wall> walls = {
      // cell 0: inside the V, open to the front
      {fold, high, Unit({h, -c}), WallKind::Material, rho_outdoor, -1, {}, 0},
      {fold, low, Unit({h, c}), WallKind::Material, rho_outdoor, -1, {}, 0},
      {low, high, {-1, 0}, WallKind::Front, 0, -1, {}, 0},
      // cell 1: between the backs of this pleat's upper facet and the lower facet of the pleat above
      {fold, high, Unit({-h, c}), WallKind::Material, rho_indoor, -1, {}, 1},
      {fold_above, high, Unit({-h, -c}), WallKind::Material, rho_indoor, -1, {}, 1},
      {fold, fold_above, {1, 0}, WallKind::Back, 0, -1, {}, 1},
  };
  Join(walls, 0, 3, {0, 0});
  Join(walls, 1, 4, {0, 2 * h});
  return MonteCarlo(walls, tau);
}

P Travel(Side side, double profile) {
  return {side == Side::Front ? -std::cos(profile * kOneDegree) : std::cos(profile * kOneDegree),
          -std::sin(profile * kOneDegree)};
}

void ExpectWithinNoise(double model, double sampled, int rays, const std::string& what) {
  const double sigma = std::sqrt(std::max(sampled * (1 - sampled), 1e-4) / rays);
  EXPECT_NEAR(model, sampled, 4.5 * sigma + 3e-4) << what;
}

void CompareWithMonteCarlo(const LayerInput& input, MonteCarlo sampler) {
  const int rays = 200000;
  const LayerModel model(input);
  ASSERT_EQ(model.status(), Status::Ok);
  for (Side side : {Side::Front, Side::Back}) {
    const WallKind entrance = side == Side::Front ? WallKind::Front : WallKind::Back;
    for (double profile : {0.0, 35.0, -50.0}) {
      const DirectResult r = model.Direct(side, profile);
      const Tally t = sampler.Run(entrance, false, Travel(side, profile), rays);
      const std::string what = std::string(side == Side::Front ? "front " : "back ") + std::to_string(profile);
      ExpectWithinNoise(r.tau_dd, t.tau_dd, rays, what + " tau_dd");
      ExpectWithinNoise(r.tau_d_dif, t.tau_d_dif, rays, what + " tau_d_dif");
      ExpectWithinNoise(r.rho_d_dif, t.rho_d_dif, rays, what + " rho_d_dif");
    }
    const DiffuseResult d = model.Diffuse(side);
    const Tally t = sampler.Run(entrance, true, {}, rays);
    ExpectWithinNoise(d.tau, t.tau_d_dif, rays, "diffuse tau");
    ExpectWithinNoise(d.rho, t.rho_d_dif, rays, "diffuse rho");
  }
}

TEST(LayerModelMonteCarlo, SemiTransparentSlatsWithUnequalFaces) {
  const double tau = 0.15, rho_outdoor = 0.6, rho_indoor = 0.3;
  const LayerInput input{Device::Slats, 1.2, 1.0, 30.0, 1 - rho_outdoor - tau, 1 - rho_indoor - tau, tau, 80};
  CompareWithMonteCarlo(input, SlatLayer(1.2, 30.0, rho_outdoor, rho_indoor, tau));
}

TEST(LayerModelMonteCarlo, SemiTransparentPleatsWithUnequalFaces) {
  const double tau = 0.25, rho_outdoor = 0.55, rho_indoor = 0.2;
  const LayerInput input{Device::Pleats, 1.0, 0.0, 70.0, 1 - rho_outdoor - tau, 1 - rho_indoor - tau, tau, 80};
  CompareWithMonteCarlo(input, PleatLayer(70.0, rho_outdoor, rho_indoor, tau));
}

}  // namespace
}  // namespace qor::int_lou
