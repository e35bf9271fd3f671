#include "foldrix/pleated_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foldrix/pleated_cells.h"
#include "geometry/incidence_direction.h"
#include "geometry/monte_carlo_run.h"
#include "geometry/shading_failure.h"
#include "geometry/testing/hemispherical_integral.h"

namespace qor::shading {
namespace {

PleatedBlindInputs Pleat(double angle, const FaceOpticsLine& first, const FaceOpticsLine& second) {
  PleatedBlindInputs blind;
  blind.openingAngle = angle;
  blind.facetLength = 0.025;
  blind.firstFace = first;
  blind.secondFace = second;
  return blind;
}

double FourSigma(double p, double n) { return 4 * std::sqrt(std::max(p * (1 - p), 0.0) / n) + 1e-12; }

// Light reaches the flat sheet once, whatever its direction, and what leaves it meets nothing
// else: each side of the blind shows the fractions of the face that looks to it.
TEST(PleatedModelTest, FlatSheetShowsTheFaceOfEachSide) {
  const FaceOpticsLine outdoor{0.1f, 0.2f, 0.25f, 0.15f, 0.3f, 0.4f};
  const FaceOpticsLine indoor{0.05f, 0.1f, 0.35f, 0.3f, 0.15f, 0.6f};
  constexpr double kDensity = 4e5;  // 0.05 by 0.6 aperture: 12000 launch points per run
  const double n = std::floor(0.05 * 0.6 * kDensity);
  for (const double theta : {0.0, 60.0}) {
    const OpticalResult result = RunPleatedBlind(Pleat(180, outdoor, indoor), IncidenceDirection(theta, 90), kDensity, 5);
    for (const auto& [line, face] : {std::pair{result.front, outdoor}, std::pair{result.back, indoor}}) {
      const auto values = line.Values();
      const auto expected = face.Values();
      for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(values[k], expected[k], FourSigma(expected[k], n)) << theta << " column " << k + 1;
    }
  }
}

TEST(PleatedModelTest, TransparentFacetsPassEveryDirectRay) {
  const FaceOpticsLine clear = FaceOpticsLine::Transparent();
  for (const double angle : {60.0, 150.0, 180.0}) {
    for (const double theta : {0.0, 40.0, -70.0}) {
      const OpticalResult result = RunPleatedBlind(Pleat(angle, clear, clear), IncidenceDirection(theta, 90), 2e5, 9);
      EXPECT_EQ(result.front.tauDirect, 1) << angle << " " << theta;
      EXPECT_EQ(result.back.tauDirect, 1) << angle << " " << theta;
    }
  }
}

// Facets that absorb nothing: every ray leaves through an aperture, also those that wrap across
// the periodic boundaries or along the folds.
TEST(PleatedModelTest, LosslessFacetsConserveEnergy) {
  const FaceOpticsLine front{0.1f, 0.2f, 0.3f, 0.4f, 0.3f, 0.7f};
  const FaceOpticsLine back = FaceOpticsLine::Diffuse(0.6f, 0.4f);
  for (const double angle : {40.0, 120.0, 180.0}) {
    const OpticalResult result = RunPleatedBlind(Pleat(angle, front, back), IncidenceDirection(30, 90), 2e5, 21);
    for (const ResultLine& line : {result.front, result.back}) {
      EXPECT_NEAR(line.tauDirect + line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 1, 1e-3)
          << angle;
      EXPECT_NEAR(line.tauDiffuse + line.rhoDiffuse, 1, 1e-3) << angle;
    }
  }
}

// A fabric without direct transmittance closes the fold: no beam passes from either side, whatever
// the ray count the tracer accepts, also where a line of launch points lies on the fold of the back
// aperture (an odd number of lines across the period puts the middle one there: 5 lines at 62584
// and at 130 degrees). Counts that leave fewer lines across the period are refused, naming the
// least density that resolves the demo's pleat (20 mm facets at 60 degrees). The fabric absorbs
// nothing, so every accepted count accounts for all of the light; its faces are alike, so diffuse
// light passes alike from both sides.
TEST(PleatedModelTest, AClosedFoldPassesNoBeamAtAnyAcceptedRayCount) {
  const FaceOpticsLine fabric = FaceOpticsLine::Diffuse(0.8f, 0.2f);
  const struct {
    double angle, facet, density;
    bool accepted;
  } cases[] = {
      {60, 0.02, 62584, true},   {60, 0.02, 1e5, true},     {130, 0.02, 20000, true}, {179, 0.02, 20000, true},
      {90, 0.025, 1e6, true},    {60, 0.02, 62583, false},  {60, 0.02, 10000, false}, {60, 0.02, 1000, false},
      {130, 0.02, 19000, false},
  };
  for (const auto& c : cases) {
    PleatedBlindInputs blind = Pleat(c.angle, fabric, fabric);
    blind.facetLength = c.facet;
    for (const double theta : {0.0, 30.0, -50.0}) {
      SCOPED_TRACE(::testing::Message() << c.angle << " degrees, density " << c.density << ", light at " << theta);
      try {
        const OpticalResult result = RunPleatedBlind(blind, IncidenceDirection(theta, 90), c.density, 17);
        EXPECT_TRUE(c.accepted);
        for (const ResultLine& line : {result.front, result.back}) {
          EXPECT_EQ(line.tauDirect, 0);
          EXPECT_EQ(line.rhoDirect, 0);
          EXPECT_NEAR(line.tauDirectToDiffuse + line.rhoDirectToDiffuse, 1, kMaxLostShare);
          EXPECT_NEAR(line.tauDiffuse + line.rhoDiffuse, 1, kMaxLostShare);
        }
        // Reciprocity: through apertures of equal area, diffuse light passes alike both ways.
        const double n = std::floor(2 * c.facet * std::sin(c.angle * M_PI / 360) * blind.depth * c.density);
        EXPECT_NEAR(result.front.tauDiffuse, result.back.tauDiffuse, std::sqrt(2.0) * FourSigma(0.5, n));
      } catch (const ShadingFailure& failure) {
        EXPECT_FALSE(c.accepted) << failure.what();
        EXPECT_EQ(failure.Status(), ShadingStatus::NoLaunchPoints);
        EXPECT_NE(std::string(failure.what()).find(c.angle == 60 ? "a density of at least 62584 does" : "a density of at least"), std::string::npos)
            << failure.what();
      }
    }
  }
}

// A fabric that transmits nothing is a closed sheet: no light passes it, from either side, as a
// beam or diffuse, at any fold, angle and ray count the tracer accepts. That holds also where a
// line of launch points meets the fold's vertex (an odd number of lines across the period, at
// normal incidence) or starts on it (on the back aperture), also with a beam along a facet (at
// half the opening angle): the facet beside the one a ray leaves there, or the two facets meeting
// there, are met at once. The counts run from the least accepted one up, and 20 degrees at 1e7, 60
// at 1e6 and 5 at 1e7, which once passed a line's share.
TEST(PleatedModelTest, AnOpaqueFabricPassesNoLight) {
  const FaceOpticsLine front = FaceOpticsLine::Diffuse(0.6f), back = FaceOpticsLine::Diffuse(0.3f);
  const auto check = [&](double angle, double density, double theta) {
    SCOPED_TRACE(::testing::Message() << angle << " degrees, density " << density << ", light at " << theta);
    const OpticalResult result = RunPleatedBlind(Pleat(angle, front, back), IncidenceDirection(theta, 90), density, 29);
    for (const ResultLine& line : {result.front, result.back})
      EXPECT_EQ(line.tauDirect + line.tauDirectToDiffuse + line.tauDiffuse, 0);
  };
  for (const double angle : {5.0, 10.0, 20.0, 40.0, 60.0, 90.0, 120.0, 179.0}) {
    const double least = MinimumDensity(BuildPleatedCell(angle, 0.025, 0.6, front, back));
    for (const double density : {least, std::floor(1.3 * least), std::floor(2.2 * least)})
      for (const double theta : {0.0, 10.0, -30.0, 60.0, -85.0, angle / 2, -angle / 2}) check(angle, density, theta);
  }
  for (const auto& [angle, density] : {std::pair{20.0, 1e7}, std::pair{60.0, 1e6}, std::pair{5.0, 1e7}})
    check(angle, density, 0);
}

// A clear fabric (straight-through transmittance 1, a reflectance too small to matter) passes
// diffuse light as it passes a beam: all of it, whatever the fold.
TEST(PleatedModelTest, AClearFabricPassesAllDiffuseLight) {
  const FaceOpticsLine clear{1, 0, 1e-6f, 0, 1, 1e-6f};
  for (const double angle : {30.0, 60.0, 120.0}) {
    const OpticalResult result = RunPleatedBlind(Pleat(angle, clear, clear), {1, 0, 0}, 2e5, 37);
    for (const ResultLine& line : {result.front, result.back}) {
      EXPECT_EQ(line.tauDiffuse, 1) << angle;
      EXPECT_EQ(line.rhoDiffuse, 0) << angle;
    }
  }
}

// A fabric that transmits, partly straight through: diffuse light passes the facets as the fabric
// splits its transmittance, so that the diffuse values are the hemispherical integral of the
// blind's own direct values.
TEST(PleatedModelTest, DiffuseValuesAreTheHemisphericalIntegralOfTheDirectValues) {
  constexpr double kDensity = 4e5;
  const struct {
    double angle;
    FaceOpticsLine fabric;
  } cases[] = {{30, {0.5f, 0, 0, 0.3f, 0.5f, 0.3f}}, {60, {0.1f, 0.3f, 0, 0.4f, 0.4f, 0.4f}}};
  for (const auto& c : cases) {
    const PleatedBlindInputs blind = Pleat(c.angle, c.fabric, c.fabric);
    const testing::HemisphericalTotals integral = testing::IntegrateDirectTotals(
        [&](const Vec3& towards, int node) { return RunPleatedBlind(blind, towards, kDensity, 100 + node); });
    const OpticalResult diffuse = RunPleatedBlind(blind, {1, 0, 0}, 4 * kDensity, 7);
    // Four standard deviations of the difference (of fractions over n rays at most 0.5 / sqrt(n)),
    // and what the quadrature of values with kinks leaves.
    const double n = std::floor(2 * blind.facetLength * std::sin(c.angle * M_PI / 360) * blind.depth * kDensity);
    const double tolerance = 4 * 0.5 * std::sqrt(integral.squaredWeights / n + 1 / (4 * n)) + 0.003;
    for (const auto& [line, totals] : {std::pair{diffuse.front, integral.front}, std::pair{diffuse.back, integral.back}}) {
      EXPECT_NEAR(line.tauDiffuse, totals.transmitted, tolerance) << c.angle;
      EXPECT_NEAR(line.rhoDiffuse, totals.reflected, tolerance) << c.angle;
    }
  }
}

// At the least density the tracer accepts, a pleat is resolved: every value lies within 0.01 of
// those of eight times the launch lines, from a narrow fold to a wide one, along the normal (where
// light meets a narrow pleat's facets almost grazing, at depths that follow the launch lines, and
// where lines symmetric about the fold lie on it) and oblique (where light passing the fold meets
// one facet or the other). The cells are deep (more launch points along the folds at the same lines
// across the period), so that the spread of each value stays near 0.001; a pleat's values depend
// on the ratio of its lengths alone, so the wide folds take short facets for that.
TEST(PleatedModelTest, TheLeastAcceptedDensityGivesConvergedValues) {
  const FaceOpticsLine fabric = FaceOpticsLine::Diffuse(0.6f, 0.2f);
  constexpr double kLaunchPoints = 2e5;
  const struct {
    double angle, facet;
  } cases[] = {{5, 0.02}, {30, 0.002}, {60, 0.002}, {120, 0.002}};
  for (const auto& c : cases) {
    const double period = 2 * c.facet * std::sin(c.angle * M_PI / 360);
    const auto blind = [&](double depth) {
      PleatedBlindInputs pleat = Pleat(c.angle, fabric, fabric);
      pleat.facetLength = c.facet;
      pleat.depth = depth;
      return pleat;
    };
    // The least density of a cell as deep as gives about kLaunchPoints at the least density of a
    // shallow one.
    const double depth =
        kLaunchPoints / (period * MinimumDensity(BuildPleatedCell(c.angle, c.facet, 0.6, fabric, fabric)));
    const double least = MinimumDensity(BuildPleatedCell(c.angle, c.facet, depth, fabric, fabric));
    const double converged = 64 * least;
    for (const double theta : {0.0, 30.0}) {
      SCOPED_TRACE(::testing::Message() << c.angle << " degrees, light at " << theta);
      const OpticalResult coarse = RunPleatedBlind(blind(depth), IncidenceDirection(theta, 90), least, 43);
      const OpticalResult fine = RunPleatedBlind(blind(depth / 64), IncidenceDirection(theta, 90), converged, 47);
      for (const auto& [line, reference] : {std::pair{coarse.front, fine.front}, std::pair{coarse.back, fine.back}}) {
        const auto values = line.Values(), expected = reference.Values();
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(values[k], expected[k], 0.01) << "column " << k + 1;
      }
    }
  }
}

// Black facets close the V: front light cannot pass, neither direct nor diffuse.
TEST(PleatedModelTest, BlackPleatStopsFrontLight) {
  const OpticalResult result =
      RunPleatedBlind(Pleat(60, FaceOpticsLine::Black(), FaceOpticsLine::Black()), IncidenceDirection(20, 90), 2e5, 3);
  for (const double value : result.front.Values()) EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace qor::shading
