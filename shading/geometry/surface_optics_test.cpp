#include "geometry/surface_optics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "geometry/test_shapes.h"

namespace qor::shading {
namespace {

using Outcome = SurfaceOptics::Outcome;

const Vec3 kArriving = Vec3::FromDoubles(-0.6, -0.8, 0);  // onto a face whose normal is +x

struct Scattered {
  Outcome outcome;
  Ray out;
};

Scattered ScatterOnce(const SurfaceOptics& optics, RayState state, Random15& random) {
  Ray out;
  const Ray in{state, {0, 0.5f, 0.5f}, kArriving};
  const Outcome outcome = optics.Scatter(in, out, random);
  return {outcome, out};
}

TEST(SurfaceOpticsTest, TransparentFacePassesAndBlackFaceAbsorbsEveryRay) {
  EXPECT_EQ(Random15::DrawsBelow(1.0L), Random15::kMax + 1);  // a coefficient of 1 holds for every draw
  EXPECT_EQ(Random15::DrawsBelow(0.0L), 0);
  const auto transparent = testing::SquareFacingPlusX(0, FaceOpticsLine::Transparent());
  const auto black = testing::SquareFacingPlusX(0, FaceOpticsLine::Black());
  Random15 random(5);
  for (int i = 0; i < 2000; ++i) {
    const Scattered passed = ScatterOnce(transparent->Optics(), RayState::Direct, random);
    ASSERT_EQ(passed.outcome, Outcome::Transmitted);
    ASSERT_EQ(passed.out.direction, kArriving);
    ASSERT_EQ(ScatterOnce(black->Optics(), RayState::Diffuse, random).outcome, Outcome::Absorbed);
  }
}

// A mirror reflects as a mirror whatever arrives; a ray that is already diffuse stays diffuse.
TEST(SurfaceOpticsTest, MirrorFaceReflectsDirectAndDiffuseRaysAsAMirror) {
  const auto mirror = testing::SquareFacingPlusX(0, {0, 0, 1, 0, 0, 1});
  Random15 random(9);
  for (int i = 0; i < 200; ++i) {
    const Scattered direct = ScatterOnce(mirror->Optics(), RayState::Direct, random);
    ASSERT_EQ(direct.outcome, Outcome::Reflected);
    EXPECT_EQ(direct.out.state, RayState::Direct);
    EXPECT_NEAR(direct.out.direction.x, 0.6, 1e-6);
    EXPECT_NEAR(direct.out.direction.y, -0.8, 1e-6);
    const Scattered diffuse = ScatterOnce(mirror->Optics(), RayState::Diffuse, random);
    ASSERT_EQ(diffuse.outcome, Outcome::Reflected);
    EXPECT_EQ(diffuse.out.state, RayState::Diffuse);
    EXPECT_GT(diffuse.out.direction.x, 0);
    EXPECT_NEAR(diffuse.out.direction.x, 0.6, 1e-6);
    EXPECT_NEAR(diffuse.out.direction.y, -0.8, 1e-6);
  }
}

TEST(SurfaceOpticsTest, DiffusePassageLeavesOnTheFarSideReflectionOnTheNearSide) {
  const auto passing = testing::SquareFacingPlusX(0, {0, 1, 0, 0, 1, 0});
  const auto reflecting = testing::SquareFacingPlusX(0, FaceOpticsLine::Diffuse(1));
  auto straight = testing::SquareFacingPlusX(0);
  straight->AttachOptics(FaceOpticsLine::Transparent());
  Random15 random(11);
  for (int i = 0; i < 200; ++i) {
    const Scattered passed = ScatterOnce(passing->Optics(), RayState::Direct, random);
    ASSERT_EQ(passed.outcome, Outcome::Transmitted);
    EXPECT_EQ(passed.out.state, RayState::Diffuse);
    EXPECT_LT(passed.out.direction.x, 0);
    const Scattered reflected = ScatterOnce(reflecting->Optics(), RayState::Direct, random);
    ASSERT_EQ(reflected.outcome, Outcome::Reflected);
    EXPECT_GT(reflected.out.direction.x, 0);
    const Scattered kept = ScatterOnce(straight->Optics(), RayState::Diffuse, random);
    ASSERT_EQ(kept.outcome, Outcome::Transmitted);
    EXPECT_EQ(kept.out.direction, kArriving);
  }
}

// A diffuse ray passes a face of the material as a direct one would: the share of the transmittance
// that passes straight through (tau_dd of tau_dd + tau_dd_dif) keeps its direction, the rest is
// scattered to the far side. An entrance of the cell scatters every diffuse ray it passes.
TEST(SurfaceOpticsTest, ADiffuseRayPassesAsTheFaceSplitsItsTransmittance) {
  const FaceOpticsLine material{0.3f, 0.2f, 0, 0.5f, 0.5f, 0.5f};
  const auto face = testing::SquareFacingPlusX(0);
  face->AttachOptics(material);
  const auto entrance = testing::SquareFacingPlusX(0);
  entrance->AttachOptics(material, DiffusePassage::Scattered);
  const struct {
    const Surface& surface;
    double straight, scattered;
  } cases[] = {{*face, 0.3, 0.2}, {*entrance, 0, 0.5}};
  constexpr int kDraws = 40000;
  Random15 random(13);
  for (const auto& c : cases) {
    int straight = 0, scattered = 0, reflected = 0;
    for (int i = 0; i < kDraws; ++i) {
      const Scattered passed = ScatterOnce(c.surface.Optics(), RayState::Diffuse, random);
      ASSERT_NE(passed.outcome, Outcome::Absorbed);
      ASSERT_EQ(passed.out.state, RayState::Diffuse);
      if (passed.outcome == Outcome::Reflected) {
        ++reflected;
      } else if (passed.out.direction == kArriving) {
        ++straight;
      } else {
        ASSERT_LT(passed.out.direction.x, 0);  // to the far side
        ++scattered;
      }
    }
    for (const auto& [count, p] : {std::pair{straight, c.straight}, std::pair{scattered, c.scattered},
                                   std::pair{reflected, 0.5}}) {
      EXPECT_NEAR(count / double(kDraws), p, 4 * std::sqrt(p * (1 - p) / kDraws) + 1e-9) << c.straight;
    }
  }
}

// A diffuse ray is reflected as a direct one would be: the share of the reflectance that a face
// reflects as a mirror (rho_dd of rho_dd + rho_dd_dif) keeps to the mirror direction, the rest is
// scattered to the near side; what passes splits as the transmittance does.
TEST(SurfaceOpticsTest, ADiffuseRayIsReflectedAsTheFaceSplitsItsReflectance) {
  const struct {
    FaceOpticsLine line;
    double straight, passedScattered, mirrored, reflectedScattered;
  } cases[] = {
      {{0, 0, 0.3f, 0.2f, 0, 0.5f}, 0, 0, 0.3, 0.2},
      {{0.1f, 0.1f, 0.4f, 0.1f, 0.2f, 0.5f}, 0.1, 0.1, 0.4, 0.1},
      {{0, 0.2f, 0, 0.6f, 0.2f, 0.6f}, 0, 0.2, 0, 0.6},
  };
  constexpr int kDraws = 40000;
  Random15 random(19);
  for (const auto& c : cases) {
    const auto face = testing::SquareFacingPlusX(0);
    face->AttachOptics(c.line);
    int straight = 0, passedScattered = 0, mirrored = 0, reflectedScattered = 0;
    for (int i = 0; i < kDraws; ++i) {
      const Scattered event = ScatterOnce(face->Optics(), RayState::Diffuse, random);
      if (event.outcome == Outcome::Absorbed) continue;
      ASSERT_EQ(event.out.state, RayState::Diffuse);
      const Vec3& d = event.out.direction;
      if (event.outcome == Outcome::Transmitted) {
        ASSERT_LT(d.x, 0);  // to the far side
        ++(d == kArriving ? straight : passedScattered);
      } else {
        ASSERT_GT(d.x, 0);  // to the near side
        ++(d == Vec3{-kArriving.x, kArriving.y, kArriving.z} ? mirrored : reflectedScattered);
      }
    }
    for (const auto& [count, p] : {std::pair{straight, c.straight}, std::pair{passedScattered, c.passedScattered},
                                   std::pair{mirrored, c.mirrored}, std::pair{reflectedScattered, c.reflectedScattered}})
      EXPECT_NEAR(count / double(kDraws), p, 4 * std::sqrt(p * (1 - p) / kDraws) + 1e-9) << c.mirrored;
  }
}

// Each outcome occurs with the probability of its coefficient; sums beyond 1 are not normalised,
// so the outcomes past 1 never occur.
TEST(SurfaceOpticsTest, OutcomesFollowTheCoefficients) {
  const struct {
    FaceOpticsLine line;
    double transmitted, reflected;
  } cases[] = {
      {{0.1f, 0.2f, 0.3f, 0.15f, 0, 0}, 0.3, 0.45},
      {{0.7f, 0.7f, 0.5f, 0.5f, 0, 0}, 1.0, 0.0},
  };
  constexpr int kDraws = 40000;
  Random15 random(3);
  for (const auto& c : cases) {
    const auto face = testing::SquareFacingPlusX(0, c.line);
    std::map<Outcome, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[ScatterOnce(face->Optics(), RayState::Direct, random).outcome];
    for (const auto& [outcome, p] : {std::pair{Outcome::Transmitted, c.transmitted},
                                     std::pair{Outcome::Reflected, c.reflected}}) {
      const double sigma = std::sqrt(p * (1 - p) / kDraws) + 1e-9;
      EXPECT_NEAR(counts[outcome] / double(kDraws), p, 4 * sigma);
    }
  }
}

// Cosine-weighted directions: E[cos] = 2/3 and E[cos^2] = 1/2 about the normal.
TEST(SurfaceOpticsTest, DiffuseDirectionsAreCosineWeighted) {
  const auto face = testing::SquareFacingPlusX(0);
  Random15 random(17);
  constexpr int kSamples = 20000;
  double sumCos = 0, sumCos2 = 0;
  for (int i = 0; i < kSamples; ++i) {
    const Vec3 d = face->Optics().DiffuseDirection(random);
    ASSERT_NEAR(d.Length(), 1, 1e-6);
    ASSERT_GE(d.x, 0);
    sumCos += d.x;
    sumCos2 += d.x * d.x;
  }
  // Var(cos) = 1/2 - 4/9 = 1/18; Var(cos^2) = 1/3 - 1/4 = 1/12.
  EXPECT_NEAR(sumCos / kSamples, 2.0 / 3, 4 * std::sqrt(1.0 / 18 / kSamples));
  EXPECT_NEAR(sumCos2 / kSamples, 0.5, 4 * std::sqrt(1.0 / 12 / kSamples));
}

}  // namespace
}  // namespace qor::shading
