// Both models with faces of every kind (diffuse, mirror, transmitting partly straight through, and
// mixed): a blind treats diffuse light as it treats beams, averaged over the hemisphere, so its
// diffuse values are the cosine-weighted integral of its own direct totals. Mirror slats at 0
// degrees pass every beam straight through, so they pass all diffuse light too: T 1, R 0.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "foldrix/pleated_model.h"
#include "geometry/monte_carlo_run.h"
#include "geometry/testing/hemispherical_integral.h"
#include "slatrix/venetian_model.h"

namespace qor::shading {
namespace {

constexpr FaceOpticsLine kWhite = FaceOpticsLine::Diffuse(0.9f);
constexpr FaceOpticsLine kMirror{0, 0, 0.9f, 0, 0, 0.9f};
constexpr FaceOpticsLine kPerfectMirror{0, 0, 1, 0, 0, 1};
constexpr FaceOpticsLine kTransmitting{0.15f, 0.25f, 0, 0.4f, 0.4f, 0.4f};
constexpr FaceOpticsLine kMixed{0.1f, 0.1f, 0.4f, 0.2f, 0.2f, 0.6f};
constexpr FaceOpticsLine kClearMirror{0.3f, 0, 0.6f, 0, 0.3f, 0.6f};
constexpr FaceOpticsLine kScatteringMirror{0, 0.3f, 0.6f, 0, 0.3f, 0.6f};

struct DiffuseValues {
  double transmitted, reflected;
};

struct FaceCase {
  const char* name;
  bool pleated;
  double angle;  // slat angle, or the pleat's opening angle
  double rise;   // of curved slats
  FaceOpticsLine first, second;
  std::optional<DiffuseValues> closedForm;  // else the integral of the direct totals
};

const FaceCase kCases[] = {
    {"horizontal mirror slats", false, 0, 0, kPerfectMirror, kPerfectMirror, DiffuseValues{1, 0}},
    {"white slats", false, 45, 0, kWhite, kWhite, std::nullopt},
    {"mirror slats", false, 45, 0, kMirror, kMirror, std::nullopt},
    {"white upper sides, mirror undersides", false, 0, 0, kWhite, kMirror, std::nullopt},
    {"curved transmitting slats", false, 30, 0.002, kTransmitting, kTransmitting, std::nullopt},
    {"curved mixed and mirror slats", false, -30, 0.002, kMixed, kMirror, std::nullopt},
    {"white pleat", true, 60, 0, kWhite, kWhite, std::nullopt},
    {"mirror pleat", true, 20, 0, kMirror, kMirror, std::nullopt},
    {"transmitting pleat", true, 120, 0, kTransmitting, kTransmitting, std::nullopt},
    {"clear mirror pleat", true, 30, 0, kClearMirror, kClearMirror, std::nullopt},
    {"mirror pleat transmitting diffusely", true, 60, 0, kScatteringMirror, kScatteringMirror, std::nullopt},
};

constexpr double kDepth = 0.02;
constexpr double kLaunchPoints = 6000;  // per run

// The blind of a case traced for light from towards, with about kLaunchPoints rays per run (or a
// multiple of them).
OpticalResult Trace(const FaceCase& c, const Vec3& towards, std::uint32_t seed, double raysFactor = 1) {
  if (c.pleated) {
    PleatedBlindInputs blind;
    blind.openingAngle = c.angle;
    blind.facetLength = 0.025;
    blind.depth = kDepth;
    blind.firstFace = c.first;
    blind.secondFace = c.second;
    const double period = 2 * blind.facetLength * std::sin(c.angle * M_PI / 360);
    return RunPleatedBlind(blind, towards, raysFactor * kLaunchPoints / (period * kDepth), seed);
  }
  VenetianBlindInputs blind;
  blind.slatAngle = c.angle;
  blind.slatWidth = 0.025;
  blind.slatDistance = 0.02;
  blind.depth = kDepth;
  blind.rise = c.rise;
  blind.firstFace = c.first;
  blind.secondFace = c.second;
  return RunVenetianBlind(blind, towards, raysFactor * kLaunchPoints / (blind.slatDistance * kDepth), seed);
}

TEST(ShadingModelsTest, DiffuseValuesAreTheHemisphericalIntegralOfTheDirectValuesForEveryFace) {
  for (const FaceCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const OpticalResult diffuse = Trace(c, {1, 0, 0}, 7, 4);
    if (c.closedForm) {
      for (const ResultLine& line : {diffuse.front, diffuse.back}) {
        EXPECT_NEAR(line.tauDiffuse, c.closedForm->transmitted, kMaxLostShare);
        EXPECT_NEAR(line.rhoDiffuse, c.closedForm->reflected, kMaxLostShare);
      }
      continue;
    }
    const testing::HemisphericalTotals integral = testing::IntegrateDirectTotals(
        [&](const Vec3& towards, int node) { return Trace(c, towards, 100 + static_cast<std::uint32_t>(node)); }, 24);
    // Four standard deviations of the difference (of fractions over n rays at most 0.5 / sqrt(n)),
    // and what the quadrature of values with kinks leaves.
    const double tolerance =
        4 * 0.5 * std::sqrt(integral.squaredWeights / kLaunchPoints + 1 / (4 * kLaunchPoints)) + 0.003;
    for (const auto& [line, totals] : {std::pair{diffuse.front, integral.front}, std::pair{diffuse.back, integral.back}}) {
      EXPECT_NEAR(line.tauDiffuse, totals.transmitted, tolerance);
      EXPECT_NEAR(line.rhoDiffuse, totals.reflected, tolerance);
    }
  }
}

}  // namespace
}  // namespace qor::shading
