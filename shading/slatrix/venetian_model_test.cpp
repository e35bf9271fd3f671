#include "slatrix/venetian_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "format/number_format.h"
#include "geometry/incidence_direction.h"
#include "geometry/shading_failure.h"
#include "geometry/testing/hemispherical_integral.h"
#include "slatrix/slat_cell_reference.h"
#include "slatrix/venetian_cells.h"

namespace qor::shading {
namespace {

using testing::Side;
using testing::SlatRadiosity;
using testing::SlatSection;

constexpr double kWidth = 0.025, kPitch = 0.02;

VenetianBlindInputs Blind(double angle, const FaceOpticsLine& faces, double depth = 0.6) {
  VenetianBlindInputs blind;
  blind.slatAngle = angle;
  blind.slatWidth = kWidth;
  blind.slatDistance = kPitch;
  blind.depth = depth;
  blind.firstFace = blind.secondFace = faces;
  return blind;
}

// The launch positions across the aperture of the model's cells (see LaunchFractions).
std::vector<double> LaunchFractions(Side side, double s, double depth, double density) {
  return testing::LaunchFractions(side, s, depth, density, kMaxSpreadLaunchLines);
}

// Launch points of one run for an aperture of kPitch by depth.
double LaunchCount(double depth, double density) { return std::floor(kPitch * depth * density); }

// Four standard deviations of a fraction p over n rays (each ray contributes 0 or 1).
double FourSigma(double p, double n) { return 4 * std::sqrt(std::max(p * (1 - p), 0.0) / n); }

// The fraction of launch points whose straight ray crosses no slat, counted over the grid.
double BlackSlatTransmittance(const SlatSection& cell, Side side, double theta, double depth, double density) {
  const std::vector<double> fractions = LaunchFractions(side, cell.s, depth, density);
  int through = 0;
  for (const double f : fractions)
    through += testing::TraceStraight(cell, testing::EntrancePoint(cell, side, f), testing::Beam(side, theta)).slat < 0;
  return static_cast<double>(through) / fractions.size();
}

// Black slats: the direct transmittance is exactly the share of launch rows that see through, and
// tends to the geometric value 1 - (L/s)|sin(a + theta)|/cos(theta) with many rows.
TEST(VenetianModelTest, BlackSlatsTransmitTheUnobstructedLaunchRows) {
  constexpr double kDepth = 0.002, kDensity = 5.03e7;  // a shallow cell: many rows across the pitch
  const struct {
    double angle, theta;
  } cases[] = {{45, 0}, {10, 30}, {-20, 35}, {30, -50}, {0, 0}, {30, 20}, {-60, -10}};
  for (const auto& c : cases) {
    const OpticalResult result =
        RunVenetianBlind(Blind(c.angle, FaceOpticsLine::Black(), kDepth), IncidenceDirection(c.theta, 90), kDensity, 1);
    const SlatSection cell{c.angle, kWidth, kPitch};
    EXPECT_NEAR(result.front.tauDirect, BlackSlatTransmittance(cell, Side::Front, c.theta, kDepth, kDensity), 1e-12)
        << c.angle << " " << c.theta;
    EXPECT_NEAR(result.back.tauDirect, BlackSlatTransmittance(cell, Side::Back, c.theta, kDepth, kDensity), 1e-12)
        << c.angle << " " << c.theta;
    const double rad = M_PI / 180;
    const double geometric =
        std::max(0.0, 1 - kWidth / kPitch * std::fabs(std::sin((c.angle + c.theta) * rad)) / std::cos(c.theta * rad));
    const double rows = static_cast<double>(LaunchFractions(Side::Front, kPitch, kDepth, kDensity).size());
    EXPECT_NEAR(result.front.tauDirect, geometric, 1.0 / rows) << c.angle << " " << c.theta;
    for (const double value : {result.front.tauDirectToDiffuse, result.front.rhoDirect, result.front.rhoDirectToDiffuse,
                               result.front.rhoDiffuse, result.back.rhoDirect, result.back.rhoDiffuse})
      EXPECT_EQ(value, 0);
  }
}

// The direct transmittance of black flat slats: the share of the aperture that light at profile
// angle theta crosses between the slats, 1 - (L/s)|sin(a + theta)|/cos(theta); from the back the
// slats are turned the other way.
double BlackFlatSlatTransmittance(double angle, double width, double pitch, Side side, double theta) {
  const double rad = M_PI / 180, a = side == Side::Front ? angle : -angle;
  return std::max(0.0, 1 - width / pitch * std::fabs(std::sin((a + theta) * rad)) / std::cos(theta * rad));
}

// At the least density the tracer accepts, in the cell the calculation library sends (0.6 m deep),
// black flat slats transmit the closed form to within half the share of one launch line, and so
// within 0.005 for every blind (at least 100 lines), 0.0007 for slats 20 mm apart (750 lines):
// from narrow slats to wide ones, with the least density set by the lines of the density's grid or
// (300 mm apart) by the fewest lines, and from -80 to 80 degrees on both sides.
TEST(VenetianModelTest, BlackFlatSlatsAtTheLeastAcceptedDensityTransmitTheClosedForm) {
  const struct {
    double width, pitch, angle;
  } cases[] = {{0.025, 0.02, 45},   {0.025, 0.02, 0},   {0.025, 0.02, -30}, {0.025, 0.02, 80},
               {0.016, 0.0125, 20}, {0.05, 0.04, 60},   {0.08, 0.07, -70},  {0.1, 0.3, 30}};
  for (const auto& c : cases) {
    VenetianBlindInputs blind = Blind(c.angle, FaceOpticsLine::Black());
    blind.slatWidth = c.width;
    blind.slatDistance = c.pitch;
    const double least = MinimumDensity(BuildVenetianCell(blind));
    const double lines = static_cast<double>(LaunchFractions(Side::Front, c.pitch, 0.6, least).size());
    EXPECT_GE(lines, 100);
    if (c.pitch == 0.02) {
      EXPECT_EQ(lines, 750);
    }
    for (int theta = -80; theta <= 80; theta += 10) {
      SCOPED_TRACE(::testing::Message() << c.width << " at " << c.pitch << ", " << c.angle << " degrees, light at "
                                        << theta << ", density " << least);
      const OpticalResult result = RunVenetianBlind(blind, IncidenceDirection(static_cast<float>(theta), 90), least, 5);
      for (const Side side : {Side::Front, Side::Back}) {
        const ResultLine& line = side == Side::Front ? result.front : result.back;
        EXPECT_NEAR(line.tauDirect, BlackFlatSlatTransmittance(c.angle, c.width, c.pitch, side, theta), 0.5 / lines + 1e-9);
        EXPECT_EQ(line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 0);
      }
    }
  }
}

// At the least accepted density the direct-direct values of black and mirror slats, flat and
// curved, lie within 0.01 of those at 16 times the density, also where the least density is set
// by the fewest lines (300 mm apart) and where a curved slat's edge stands almost square on the
// aperture (3 mm crown at 60 degrees). Black slats pass what no slat shadows; mirror slats return
// or pass a beam after any number of reflections, each a step in the values across the aperture.
TEST(VenetianModelTest, TheLeastAcceptedDensityGivesConvergedDirectValues) {
  const FaceOpticsLine mirror{0, 0, 1, 0, 0, 1};
  const struct {
    double width, pitch, angle, rise;
  } cases[] = {{0.025, 0.02, 45, 0}, {0.025, 0.02, 45, 0.002}, {0.025, 0.02, -30, 0.002},
               {0.025, 0.02, 60, 0.003}, {0.1, 0.3, 30, 0.01}};
  for (const auto& c : cases) {
    for (const FaceOpticsLine& faces : {FaceOpticsLine::Black(), mirror}) {
      VenetianBlindInputs blind = Blind(c.angle, faces);
      blind.slatWidth = c.width;
      blind.slatDistance = c.pitch;
      blind.rise = c.rise;
      const double least = MinimumDensity(BuildVenetianCell(blind));
      for (int theta = -75; theta <= 75; theta += 25) {
        SCOPED_TRACE(::testing::Message() << c.width << " at " << c.pitch << ", " << c.angle << " degrees, rise "
                                          << c.rise << (faces == mirror ? ", mirror" : ", black") << ", light at "
                                          << theta);
        const Vec3 towards = IncidenceDirection(static_cast<float>(theta), 90);
        const OpticalResult coarse = RunVenetianBlind(blind, towards, least, 7);
        const OpticalResult fine = RunVenetianBlind(blind, towards, 16 * least, 11);
        for (const auto& [line, converged] : {std::pair{coarse.front, fine.front}, std::pair{coarse.back, fine.back}}) {
          EXPECT_NEAR(line.tauDirect, converged.tauDirect, 0.01);
          EXPECT_NEAR(line.rhoDirect, converged.rhoDirect, 0.01);
        }
      }
    }
  }
}

// Narrow black slats near 90 degrees, and overlapping ones closed beyond the narrowest opening the
// tracer resolves, against the closed form of their own, stored geometry (the cell of
// slat_cell_reference.h: slats w wide at the pitch s, edges at (0, s), (w cos a, s - w sin a),
// (0, 0), (w cos a, -w sin a); a beam at the profile angle theta passes where their shadows,
// w |sin(a + theta)| / cos(theta) high, leave the aperture open, diffuse light by the crossed strings
// between the edges), at the least accepted density and 16 times it, light from -80 to 80 degrees:
// - slats narrower than the pitch whose cell between their edges is thinner than the tracer
//   resolves are traced at their own angle in a cell one pitch square: both edges of a shadow lie
//   inside the aperture, each placed within half a launch line;
// - overlapping slats are traced at the angle of the narrowest opening only where that changes the
//   closed form by less than 0.0005 (half of what it may change reflecting slats by), each shadow
//   edge within half a line;
// - and otherwise refused with their own opening.
TEST(VenetianModelTest, NarrowAndNearlyClosedBlackSlatsTransmitTheClosedFormOfTheirOwnAngle) {
  enum class Traced { OwnAngle, StandIn, Refused };
  const struct {
    double width, pitch, angle;
    Traced traced;
  } cases[] = {
      {1e-5, 0.02, 89, Traced::OwnAngle},      {1e-5, 0.01, 89, Traced::OwnAngle},
      {1e-3, 0.01, 89.9, Traced::OwnAngle},    {5e-5, 0.01, 89.9, Traced::OwnAngle},
      {1e-5, 0.02, -89, Traced::OwnAngle},     {1e-3, 0.01, -89.9, Traced::OwnAngle},
      {1e-5, 0.02, 30, Traced::OwnAngle},      {1e-5, 0.02, -60, Traced::OwnAngle},
      {0.005, 0.02, 89.99, Traced::OwnAngle},  {0.0199, 0.02, -89.999, Traced::OwnAngle},
      {0.025, 0.02, 89.98, Traced::StandIn},   {0.025, 0.02, -89.999, Traced::StandIn},
      {0.025, 0.01, 89.99, Traced::StandIn},   {0.01, 0.01, 89.946, Traced::StandIn},
      {0.01, 0.01, -89.95, Traced::Refused},   {0.01001, 0.01, 89.97, Traced::Refused},
      {0.025, 0.008, 89.99, Traced::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " at " << c.pitch << ", " << c.angle << " degrees");
    VenetianBlindInputs blind = Blind(c.angle, FaceOpticsLine::Black());
    blind.slatWidth = c.width;
    blind.slatDistance = c.pitch;
    if (c.traced == Traced::Refused) {
      try {
        BuildVenetianCell(blind);
        ADD_FAILURE() << "traced";
      } catch (const ShadingFailure& failure) {
        const std::string refusal = failure.what(), named = "the slats leave an opening of ";
        EXPECT_EQ(failure.Status(), ShadingStatus::BadGeometry);
        ASSERT_EQ(refusal.rfind(named, 0), 0u) << refusal;
        EXPECT_TRUE(refusal.ends_with(", less than the 1e-05 the ray tracer resolves")) << refusal;
        const double opening = std::min(c.width, c.pitch) * std::cos(c.angle * M_PI / 180);
        EXPECT_NEAR(std::stod(refusal.substr(named.size())), opening, 1e-5 * opening) << refusal;
      }
      continue;
    }
    const double standIn = c.traced == Traced::StandIn ? 0.0005 : 0;
    const double least = MinimumDensity(BuildVenetianCell(blind));
    for (const double density : {least, 16 * least}) {
      const double lines = static_cast<double>(LaunchFractions(Side::Front, c.pitch, 0.6, density).size());
      const double edges = c.traced == Traced::OwnAngle ? 1 / lines : 0.5 / lines;
      for (int theta = -80; theta <= 80; theta += 40) {
        const OpticalResult result = RunVenetianBlind(blind, IncidenceDirection(static_cast<float>(theta), 90), density, 9);
        for (const Side side : {Side::Front, Side::Back}) {
          const ResultLine& line = side == Side::Front ? result.front : result.back;
          EXPECT_NEAR(line.tauDirect, BlackFlatSlatTransmittance(c.angle, c.width, c.pitch, side, theta),
                      standIn + edges + 1e-9)
              << "density " << density << ", light at " << theta;
          const double diffuse = SlatSection{c.angle, c.width, c.pitch}.BlackDiffuseTransmittance();
          EXPECT_NEAR(line.tauDiffuse, diffuse, standIn + FourSigma(diffuse, std::floor(c.pitch * 0.6 * density)) + 1e-9)
              << "density " << density;
        }
      }
    }
  }
}

TEST(VenetianModelTest, MirrorSlatsAtZeroDegreesTransmitEverythingDirectly) {
  const FaceOpticsLine mirror{0, 0, 1, 0, 0, 1};
  for (const double theta : {0.0, 20.0, -45.0, 70.0}) {
    const OpticalResult result = RunVenetianBlind(Blind(0, mirror), IncidenceDirection(theta, 90), 2e5, 3);
    for (const ResultLine& line : {result.front, result.back}) {
      EXPECT_EQ(line.tauDirect, 1) << theta;
      EXPECT_EQ(line.tauDirectToDiffuse, 0);
      EXPECT_EQ(line.rhoDirect, 0);
      EXPECT_EQ(line.rhoDirectToDiffuse, 0);
    }
  }
}

// Slats that let half of the direct light through unchanged: a ray that crosses k slats gets
// through with probability 0.5^k. Where every ray crosses exactly one slat the blind transmits 0.5.
TEST(VenetianModelTest, RaysThroughASlatResumeInsideTheNeighbouringCell) {
  constexpr double kDepth = 0.02, kDensity = 1.51e7;
  const FaceOpticsLine halfClear{0.5f, 0, 0, 0, 0.5f, 0};
  const double oneSlatAtNormal = std::asin(kPitch / kWidth) * 180 / M_PI;                      // K = 1 at 0
  const double oneSlatAt45 = std::asin(kPitch / kWidth * std::cos(M_PI / 4)) * 180 / M_PI - 45;  // K = 1 at 45
  const struct {
    double angle, theta;
  } cases[] = {{oneSlatAtNormal, 0}, {oneSlatAt45, 45}, {45, 0}, {70, 10}};
  for (const auto& c : cases) {
    const OpticalResult result =
        RunVenetianBlind(Blind(c.angle, halfClear, kDepth), IncidenceDirection(c.theta, 90), kDensity, 7);
    const double k = kWidth / kPitch * std::sin((c.angle + c.theta) * M_PI / 180) / std::cos(c.theta * M_PI / 180);
    const std::vector<double> fractions = LaunchFractions(Side::Front, kPitch, kDepth, kDensity);
    double expected = 0;
    for (const double f : fractions) expected += std::pow(0.5, std::fabs(std::floor((1 - f) - k))) / fractions.size();
    EXPECT_NEAR(result.front.tauDirect, expected, FourSigma(0.5, LaunchCount(kDepth, kDensity)) + 1e-9)
        << c.angle << " " << c.theta;
    if (std::fabs(k - 1) < 1e-9) {
      EXPECT_NEAR(expected, 0.5, 1e-9);
    }
  }
}

TEST(VenetianModelTest, BlackSlatsTransmitDiffuseLightByTheCrossedStrings) {
  constexpr double kDensity = 2.1e6;
  for (const double angle : {0.0, 45.0, -30.0, 75.0}) {
    const OpticalResult result = RunVenetianBlind(Blind(angle, FaceOpticsLine::Black()), {1, 0, 0}, kDensity, 11);
    const double expected = SlatSection{angle, kWidth, kPitch}.BlackDiffuseTransmittance();
    const double tolerance = FourSigma(expected, LaunchCount(0.6, kDensity));
    EXPECT_NEAR(result.front.tauDiffuse, expected, tolerance) << angle;
    EXPECT_NEAR(result.back.tauDiffuse, expected, tolerance) << angle;
    EXPECT_EQ(result.front.rhoDiffuse, 0);
  }
}

// The direction of light at profile angle theta as the exchange files carry it: along the blind
// (+-90 degrees) exactly (0, +-1, 0).
Vec3 Towards(double theta) {
  if (std::fabs(theta) == 90) return {0, theta > 0 ? 1.0f : -1.0f, 0};
  return IncidenceDirection(static_cast<float>(theta), 90);
}

// Black curved slats, from a crown of 2 um to 3 mm: the direct transmittance is the share of the
// aperture that the arcs' shadows leave open, to within one launch row, at every angle; along the
// blind (90 degrees) the slat edges shadow the whole aperture and no ray is lost between them.
TEST(VenetianModelTest, CurvedBlackSlatsTransmitWhatTheArcsDoNotShadow) {
  constexpr double kDepth = 0.002, kDensity = 2.5e8;  // some 320 launch rows across the pitch
  const struct {
    double angle, rise;
  } cases[] = {{10, 1e-4}, {45, 2e-4}, {0, 2e-6}, {45, 1e-5}, {-30, 1e-4}, {45, 5e-4}, {60, 3e-3}, {-60, 2e-3}};
  for (const auto& c : cases) {
    VenetianBlindInputs blind = Blind(c.angle, FaceOpticsLine::Black(), kDepth);
    blind.rise = c.rise;
    CurvedSlatFile slat;
    slat.rise = c.rise;
    slat.slatAngle = c.angle;
    slat.chord = kWidth;
    slat.depth = kDepth;
    slat.distance = kPitch;
    const SlatArcFile arc = DeriveSlatArc(slat);
    for (const double theta : {0.0, 30.0, -50.0, 70.0, 90.0, -90.0}) {
      SCOPED_TRACE(::testing::Message() << c.angle << " degrees, rise " << c.rise << ", light at " << theta);
      const OpticalResult result = RunVenetianBlind(blind, Towards(theta), kDensity, 3);
      for (const Side side : {Side::Front, Side::Back}) {
        const ResultLine& line = side == Side::Front ? result.front : result.back;
        const double rows = static_cast<double>(LaunchFractions(side, kPitch, kDepth, kDensity).size());
        const double open = testing::ArcShadowTransmittance(arc.radius, arc.startAngle, arc.endAngle, kPitch, side, theta);
        EXPECT_NEAR(line.tauDirect, open, 1 / rows + 1e-9);
        EXPECT_EQ(line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse + line.rhoDiffuse, 0);
      }
    }
  }
}

// Slightly curved slats that reflect a little, at NumberOfRays 1e7 (in a cell 20 mm deep: 63 launch
// rows across the pitch, as in the calculation library's 0.6 m): light along the blind is
// calculated whatever the seed, every ray accounted for.
TEST(VenetianModelTest, SlightlyCurvedSlatsAreCalculatedAlongTheBlindWhateverTheSeed) {
  const struct {
    double angle, rise;
  } cases[] = {{10, 1e-4}, {0, 2e-6}, {-30, 1e-4}};
  for (const auto& c : cases) {
    VenetianBlindInputs blind = Blind(c.angle, FaceOpticsLine::Diffuse(0.05f, 0.02f), 0.02);
    blind.rise = c.rise;
    for (const double theta : {90.0, -90.0}) {
      for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(::testing::Message() << c.angle << " degrees, rise " << c.rise << ", light at " << theta
                                          << ", seed " << seed);
        const OpticalResult result = RunVenetianBlind(blind, Towards(theta), 1e7, seed);
        for (const ResultLine& line : {result.front, result.back})
          EXPECT_EQ(line.tauDirect + line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 0);
      }
    }
  }
}

// A slat material that transmits, partly straight through: diffuse light passes the slats as the
// material splits its transmittance, so that the diffuse values are the hemispherical integral of
// the blind's own direct values, flat or curved.
TEST(VenetianModelTest, DiffuseValuesAreTheHemisphericalIntegralOfTheDirectValues) {
  constexpr double kDepth = 0.02, kDensity = 1.5e7;  // 6000 launch points per run
  const struct {
    double angle, rise;
    FaceOpticsLine material;
  } cases[] = {{0, 0, {0, 0.6f, 0, 0.3f, 0.6f, 0.3f}},
               {45, 0, {0.1f, 0.5f, 0, 0.3f, 0.6f, 0.3f}},
               {30, 0.002, {0.2f, 0.3f, 0, 0.4f, 0.5f, 0.4f}}};
  for (const auto& c : cases) {
    VenetianBlindInputs blind = Blind(c.angle, c.material, kDepth);
    blind.rise = c.rise;
    const testing::HemisphericalTotals integral = testing::IntegrateDirectTotals(
        [&](const Vec3& towards, int node) { return RunVenetianBlind(blind, towards, kDensity, 100 + node); }, 24);
    const OpticalResult diffuse = RunVenetianBlind(blind, {1, 0, 0}, 4 * kDensity, 7);
    // Four standard deviations of the difference (of fractions over n rays at most 0.5 / sqrt(n)),
    // and what the quadrature of values with kinks leaves.
    const double n = LaunchCount(kDepth, kDensity);
    const double tolerance = 4 * 0.5 * std::sqrt(integral.squaredWeights / n + 1 / (4 * n)) + 0.003;
    for (const auto& [line, totals] : {std::pair{diffuse.front, integral.front}, std::pair{diffuse.back, integral.back}}) {
      EXPECT_NEAR(line.tauDiffuse, totals.transmitted, tolerance) << c.angle << " " << c.rise;
      EXPECT_NEAR(line.rhoDiffuse, totals.reflected, tolerance) << c.angle << " " << c.rise;
    }
  }
}

// Slats that absorb nothing: every ray leaves through one of the apertures, so the direct columns
// and the diffuse columns of each line each sum to 1.
TEST(VenetianModelTest, LosslessSlatsConserveEnergy) {
  const FaceOpticsLine upper{0.1f, 0.2f, 0.3f, 0.4f, 0.3f, 0.7f};
  const FaceOpticsLine lower = FaceOpticsLine::Diffuse(0.6f, 0.4f);
  for (const double rise : {0.0, 0.002}) {
    for (const double depth : {0.6, 0.02}) {
      VenetianBlindInputs blind = Blind(45, upper, depth);
      blind.secondFace = lower;
      blind.rise = rise;
      const OpticalResult result = RunVenetianBlind(blind, IncidenceDirection(30, 90), 4e5 * 0.6 / depth, 13);
      for (const ResultLine& line : {result.front, result.back}) {
        EXPECT_NEAR(line.tauDirect + line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 1, 1e-3)
            << rise << " " << depth;
        EXPECT_NEAR(line.tauDiffuse + line.rhoDiffuse, 1, 1e-3) << rise << " " << depth;
      }
    }
  }
}

// White Lambertian slats against a radiosity solution of the cross-section with fine segments;
// curved slats of a negligible rise (a hundredth of a millimetre) must give the same.
TEST(VenetianModelTest, WhiteSlatsAgreeWithRadiosity) {
  constexpr double kRho = 0.8, kDepth = 0.02, kDensity = 5.1e7;
  const double n = LaunchCount(kDepth, kDensity);
  const struct {
    double angle, theta, rise;
  } cases[] = {{0, 30, 0}, {45, 0, 0}, {45, 45, 0}, {0, 30, 1e-5}, {45, 0, 1e-5}};
  for (const auto& c : cases) {
    VenetianBlindInputs blind = Blind(c.angle, FaceOpticsLine::Diffuse(kRho), kDepth);
    blind.rise = c.rise;
    const OpticalResult result = RunVenetianBlind(blind, IncidenceDirection(c.theta, 90), kDensity, 17);
    const SlatRadiosity reference(SlatSection{c.angle, kWidth, kPitch}, kRho);
    for (const Side side : {Side::Front, Side::Back}) {
      const ResultLine& line = side == Side::Front ? result.front : result.back;
      const std::vector<double> rows = LaunchFractions(side, kPitch, kDepth, kDensity);
      const auto [through, direct] = reference.Direct(side, c.theta, rows);
      const SlatRadiosity::Split diffuse = reference.Diffuse(side);
      ::testing::Message where;
      where << (side == Side::Front ? "front " : "back ") << c.angle << " " << c.theta << " rise " << c.rise;
      // Curved slats may move a launch row across a slat edge.
      EXPECT_NEAR(line.tauDirect, through, c.rise == 0 ? 1e-12 : 1.0 / rows.size()) << where;
      EXPECT_NEAR(line.tauDirectToDiffuse, direct.transmitted, FourSigma(direct.transmitted, n)) << where;
      EXPECT_NEAR(line.rhoDirectToDiffuse, direct.reflected, FourSigma(direct.reflected, n)) << where;
      EXPECT_NEAR(line.tauDiffuse, diffuse.transmitted, FourSigma(diffuse.transmitted, n)) << where;
      EXPECT_NEAR(line.rhoDiffuse, diffuse.reflected, FourSigma(diffuse.reflected, n)) << where;
    }
  }
}

// Light almost parallel to the aperture between mirror slats would need some 12500 reflections
// to cross the blind; the rays end at the bound on their events, and since their light would be
// missing from every column the run fails rather than pass it off as absorbed.
TEST(VenetianModelTest, TrappedLightFailsTheRun) {
  try {
    RunVenetianBlind(Blind(0, {0, 0, 1, 0, 0, 1}, 0.02), {1e-4f, 1, 0}, 1e6, 19);
    FAIL() << "no failure";
  } catch (const ShadingFailure& failure) {
    EXPECT_EQ(failure.Status(), ShadingStatus::LostLight);
  }
}

// Slats that absorb nothing lose no light however far the blind is closed, down to the narrowest
// opening the tracer accepts (0.01 mm between 20 mm-pitch slats at 89.97 degrees), on both sides,
// for flat slats and curved ones; and a shallow cell that rays cross many times along the slats.
TEST(VenetianModelTest, LosslessSlatsConserveEnergyAtEveryAcceptedAngle) {
  const FaceOpticsLine upper{0.1f, 0.2f, 0.3f, 0.4f, 0.3f, 0.7f};
  const FaceOpticsLine lower = FaceOpticsLine::Diffuse(0.6f, 0.4f);
  const struct {
    double angle, rise, depth;
  } cases[] = {{-89.97, 0, 0.6}, {-60, 0, 0.6}, {0, 0, 0.6},     {45, 0, 0.02},  {80, 0, 0.6},
               {89.5, 0, 0.6},   {89.97, 0, 0.6}, {45, 0.002, 0.6}, {60, 0.002, 0.02}, {-45, 0.002, 0.6}};
  for (const auto& c : cases) {
    VenetianBlindInputs blind = Blind(c.angle, upper, c.depth);
    blind.secondFace = lower;
    blind.rise = c.rise;
    SCOPED_TRACE(::testing::Message() << c.angle << " " << c.rise << " " << c.depth);
    const OpticalResult result = RunVenetianBlind(blind, IncidenceDirection(30, 90), 1e6 * 0.6 / c.depth, 13);
    for (const ResultLine& line : {result.front, result.back}) {
      EXPECT_NEAR(line.tauDirect + line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 1, 1e-9)
          << c.angle << " " << c.rise << " " << c.depth;
      EXPECT_NEAR(line.tauDiffuse + line.rhoDiffuse, 1, 1e-9) << c.angle << " " << c.rise << " " << c.depth;
    }
  }
}

// Narrow slats traced at their own angle in a cell one pitch square, lossless: every ray leaves
// through an aperture, also those that pass a slat's edge close to the periodic boundaries
// (0.0199 m slats at a pitch of 0.02 m leave 0.05 mm between them and either boundary).
TEST(VenetianModelTest, LosslessSlatsInACellOnePitchSquareConserveEnergy) {
  const FaceOpticsLine upper{0.1f, 0.2f, 0.3f, 0.4f, 0.3f, 0.7f};
  const FaceOpticsLine lower = FaceOpticsLine::Diffuse(0.6f, 0.4f);
  const struct {
    double width, pitch, angle;
  } cases[] = {{1e-5, 0.02, 89}, {0.005, 0.02, 89.99}, {0.0199, 0.02, -89.999}, {1e-3, 0.01, 89.9}, {1e-5, 0.02, -30}};
  for (const auto& c : cases) {
    VenetianBlindInputs blind = Blind(c.angle, upper);
    blind.slatWidth = c.width;
    blind.slatDistance = c.pitch;
    blind.secondFace = lower;
    for (const double theta : {30.0, -80.0}) {
      const OpticalResult result = RunVenetianBlind(blind, IncidenceDirection(static_cast<float>(theta), 90), 2e6, 43);
      for (const ResultLine& line : {result.front, result.back}) {
        EXPECT_NEAR(line.tauDirect + line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 1, 1e-9)
            << c.width << " at " << c.pitch << ", " << c.angle << " degrees, light at " << theta;
        EXPECT_NEAR(line.tauDiffuse + line.rhoDiffuse, 1, 1e-9) << c.width << " at " << c.pitch << ", " << c.angle;
      }
    }
  }
}

// Curved slats steep enough that their front edges stand almost square on the aperture plane (3
// degrees off it for a 3 mm rise at 60 degrees, 6 for 1 mm at 80): a launch line just beside an
// edge lies a small share of its distance from the edge in front of the slat, 0.13 micrometres for
// a line 2.5 micrometres from it, and its rays must meet the slat there rather than pass it unseen
// and leave the cell through no aperture. Lossless slats, light along the normal, launch lines
// 5 micrometres apart (4000 lines of one launch point or of eleven) and 0.2 mm apart (the fewest
// lines a run has).
TEST(VenetianModelTest, CurvedSlatsAreMetJustBesideTheirEdges) {
  const FaceOpticsLine faces = FaceOpticsLine::Diffuse(0.4f, 0.6f);
  const struct {
    double angle, rise, density;
  } cases[] = {{60, 0.003, 1.1e9}, {60, 0.003, 1e8}, {80, 0.001, 1e8}, {60, 0.003, 0}, {80, 0.001, 0}};  // 0: the least
  for (const auto& c : cases) {
    VenetianBlindInputs blind = Blind(c.angle, faces, 0.002);
    blind.rise = c.rise;
    const double density = c.density > 0 ? c.density : MinimumDensity(BuildVenetianCell(blind));
    const OpticalResult result = RunVenetianBlind(blind, IncidenceDirection(0, 90), density, 31);
    for (const ResultLine& line : {result.front, result.back}) {
      EXPECT_NEAR(line.tauDirect + line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 1, 1e-9)
          << c.angle << " " << c.rise;
      EXPECT_NEAR(line.tauDiffuse + line.rhoDiffuse, 1, 1e-9) << c.angle << " " << c.rise;
    }
  }
}

// Light parallel to the blind (90 degrees, which the exchange files carry as exactly (0, +-1, 0))
// runs along the aperture planes through the slat edges, flat or curved: every launch point is
// shadowed by an edge, so no direct light enters, and no ray is lost there.
TEST(VenetianModelTest, LightAlongTheBlindMeetsTheSlatEdges) {
  const FaceOpticsLine upper{0.1f, 0.2f, 0.3f, 0.4f, 0.3f, 0.7f};
  const FaceOpticsLine lower = FaceOpticsLine::Diffuse(0.6f, 0.4f);
  for (const double rise : {0.0, 0.002}) {
    for (const Vec3& direction : {Vec3{0, 1, 0}, Vec3{0, -1, 0}}) {
      VenetianBlindInputs blind = Blind(45, upper);
      blind.secondFace = lower;
      blind.rise = rise;
      const OpticalResult result = RunVenetianBlind(blind, direction, 1e6, 29);
      for (const ResultLine& line : {result.front, result.back}) {
        EXPECT_EQ(line.tauDirect + line.tauDirectToDiffuse + line.rhoDirect + line.rhoDirectToDiffuse, 0)
            << rise << " " << direction.y;
        EXPECT_NEAR(line.tauDiffuse + line.rhoDiffuse, 1, 1e-9) << rise << " " << direction.y;
      }
    }
  }
}

// A blind of grey Lambertian slats closed to its narrowest resolved opening, closed further (traced
// at that opening) or closed (in one plane) is a grey wall: it reflects the slats' reflectance
// diffusely and transmits nothing.
TEST(VenetianModelTest, NearlyClosedGreySlatsReflectLikeTheSlats) {
  constexpr double kRho = 0.5, kDensity = 1e6;
  const double n = LaunchCount(0.6, kDensity);
  for (const double angle : {89.97, -89.97, 89.999, -89.999, 90.0, -90.0}) {
    const OpticalResult result =
        RunVenetianBlind(Blind(angle, FaceOpticsLine::Diffuse(kRho)), IncidenceDirection(30, 90), kDensity, 23);
    for (const ResultLine& line : {result.front, result.back}) {
      EXPECT_NEAR(line.rhoDirectToDiffuse, kRho, FourSigma(kRho, n)) << angle;
      EXPECT_NEAR(line.rhoDiffuse, kRho, FourSigma(kRho, n)) << angle;
      EXPECT_LT(line.tauDirect + line.tauDirectToDiffuse + line.tauDiffuse, 1e-3) << angle;
    }
  }
}

// Overlapping slats closed so far that the gap between them is narrower than the tracer resolves
// are traced at the narrowest opening it resolves: closing them further changes nothing.
TEST(VenetianModelTest, SlatsClosedBeyondTheNarrowestOpeningAreTracedAtIt) {
  const VenetianBlindInputs pairs[][2] = {
      {Blind(89.99, FaceOpticsLine::Diffuse(0.5f, 0.3f)), Blind(89.9999, FaceOpticsLine::Diffuse(0.5f, 0.3f))},
      {Blind(-89.99, FaceOpticsLine::Diffuse(0.5f, 0.3f)), Blind(-89.9999, FaceOpticsLine::Diffuse(0.5f, 0.3f))}};
  for (const auto& pair : pairs) {
    const OpticalResult closed = RunVenetianBlind(pair[0], IncidenceDirection(30, 90), 1e6, 5);
    const OpticalResult closer = RunVenetianBlind(pair[1], IncidenceDirection(30, 90), 1e6, 5);
    EXPECT_EQ(closed.front.Values(), closer.front.Values()) << pair[0].slatAngle;
    EXPECT_EQ(closed.back.Values(), closer.back.Values()) << pair[0].slatAngle;
  }
}

// Vertical slats form one plane (the layer of the view-factor routine at +-90 degrees): the open
// share of the pitch passes, the rest meets once the face that the slat angle turns to that side
// (+90 lowers the front edges: the upper sides face the front) and passes or returns as that face
// does. Slats 10 mm wide at a pitch of 20 mm leave half of it open; 6 launch lines across the
// pitch put 3 in the gap. 25 mm slats close it.
TEST(VenetianModelTest, VerticalSlatsPassTheOpenShareAndShowOneFaceToEachSide) {
  const FaceOpticsLine upper{0.1f, 0.2f, 0.05f, 0.3f, 0.3f, 0.4f};
  const FaceOpticsLine under{0, 0.1f, 0, 0.6f, 0.1f, 0.6f};
  constexpr double kDensity = 1e5;  // 1200 launch points, in 6 lines of 200
  for (const double width : {0.01, 0.025}) {
    const double open = width < kPitch ? 0.5 : 0;
    for (const double angle : {90.0, -90.0}) {
      VenetianBlindInputs blind = Blind(angle, upper);
      blind.slatWidth = width;
      blind.secondFace = under;
      const OpticalResult result = RunVenetianBlind(blind, IncidenceDirection(30, 90), kDensity, 41);
      for (const auto& [line, face] : {std::pair{result.front, angle > 0 ? upper : under},
                                       std::pair{result.back, angle > 0 ? under : upper}}) {
        SCOPED_TRACE(::testing::Message() << "width " << width << ", angle " << angle);
        const double n = LaunchCount(0.6, kDensity) * (1 - open);  // the rays that meet the slats
        const auto expect = [&](double value, double share, double extra) {
          EXPECT_NEAR(value, extra + (1 - open) * share, (1 - open) * FourSigma(share, n) + 1e-12);
        };
        expect(line.tauDirect, face.tauDirect, open);
        expect(line.tauDirectToDiffuse, face.tauDirectToDiffuse, 0);
        expect(line.rhoDirect, face.rhoDirect, 0);
        expect(line.rhoDirectToDiffuse, face.rhoDirectToDiffuse, 0);
        // Diffuse light meets the plane at random heights: the open share too is statistical.
        EXPECT_NEAR(line.tauDiffuse, open + (1 - open) * face.tauDiffuse, FourSigma(0.5, LaunchCount(0.6, kDensity)));
        EXPECT_NEAR(line.rhoDiffuse, (1 - open) * face.rhoDiffuse, FourSigma(0.5, LaunchCount(0.6, kDensity)));
      }
    }
  }
}

// Refused before any ray runs: curved slats steep enough for their arc to turn through a vertical
// tangent, where it reaches out of the cell (2 mm rise on 25 mm: beyond about 72 degrees either
// way), up to the vertical.
TEST(VenetianModelTest, SlatsTheTracerCannotFollowAreRefused) {
  VenetianBlindInputs steepCurved = Blind(80, FaceOpticsLine::Diffuse(0.5f));
  steepCurved.rise = 0.002;
  VenetianBlindInputs steepCurvedDown = steepCurved;
  steepCurvedDown.slatAngle = -75;
  VenetianBlindInputs verticalCurved = steepCurved;
  verticalCurved.slatAngle = 90;
  const VenetianBlindInputs blinds[] = {steepCurved, steepCurvedDown, verticalCurved};
  for (const VenetianBlindInputs& blind : blinds) {
    try {
      RunVenetianBlind(blind, IncidenceDirection(30, 90), 1e6, 1);
      ADD_FAILURE() << blind.slatAngle << " accepted";
    } catch (const ShadingFailure& failure) {
      EXPECT_EQ(failure.Status(), ShadingStatus::BadGeometry) << blind.slatAngle;
    }
  }
}

// A density whose launch count exceeds the bound is refused at once, not traced for hours.
TEST(VenetianModelTest, DensityBeyondTheLaunchBoundIsRefused) {
  try {
    RunVenetianBlind(Blind(45, FaceOpticsLine::Diffuse(0.5f)), {1, 0, 0}, 2147483647, 1);  // 2.6e7 per run
    FAIL() << "no failure";
  } catch (const ShadingFailure& failure) {
    EXPECT_EQ(failure.Status(), ShadingStatus::BadRayRequest);
  }
}

// A density that gives the lines across the pitch but fewer launch points than a venetian run needs
// (slats 300 mm apart) is refused in terms of launch points alone, with the least density that gives
// them on both entrances.
TEST(VenetianModelTest, DensityBelowTheFloorOfLaunchPointsIsRefusedWithTheLeastThatGivesThem) {
  VenetianBlindInputs blind = Blind(30, FaceOpticsLine::Black());
  blind.slatWidth = 0.1;
  blind.slatDistance = 0.3;
  const double least = MinimumDensity(BuildVenetianCell(blind));
  for (const Side side : {Side::Front, Side::Back}) {
    EXPECT_GE(LaunchFractions(side, 0.3, 0.6, least).size(), 100u);
  }
  EXPECT_LT(std::min(LaunchFractions(Side::Front, 0.3, 0.6, least - 1).size(),
                     LaunchFractions(Side::Back, 0.3, 0.6, least - 1).size()),
            100u);
  try {
    RunVenetianBlind(blind, {1, 0, 0}, 400, 1);  // 0.18 m2 at 400: 72 points, on 6 lines across the pitch
    FAIL() << "no failure";
  } catch (const ShadingFailure& failure) {
    EXPECT_EQ(failure.Status(), ShadingStatus::NoLaunchPoints);
    EXPECT_EQ(std::string(failure.what()),
              qor::fmt::Format("the ray density 400 gives 72 launch points per run, fewer than the 100 that resolve "
                               "the 0.3 period of the cell; a density of at least %.0f does",
                               least));
  }
}

TEST(VenetianModelTest, DensityWithoutLaunchPointsIsRefused) {
  try {
    RunVenetianBlind(Blind(45, FaceOpticsLine::Black()), {1, 0, 0}, 50, 1);  // 0.6 launch points
    FAIL() << "no failure";
  } catch (const ShadingFailure& failure) {
    EXPECT_EQ(failure.Status(), ShadingStatus::NoLaunchPoints);
  }
  EXPECT_THROW(RunVenetianBlind(Blind(45, FaceOpticsLine::Black()), {1, 0, 0}, 0, 1), ShadingFailure);
}

}  // namespace
}  // namespace qor::shading
