// The two models of a venetian blind, the Monte Carlo ray tracer and the view-factor (radiosity)
// routine, describe the same blind with the same conventions; for white Lambertian flat slats they
// must agree to 0.01 in every fraction.

#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/incidence_direction.h"
#include "int_lou/layer_model.h"
#include "slatrix/venetian_model.h"

namespace qor::shading {
namespace {

constexpr double kWidth = 0.025, kPitch = 0.02, kReflectance = 0.8;
// The beam lies in the x-y plane, so the depth only shapes the launch grid: a square aperture gives
// 400 rows across the pitch (tau_dd within 1/400), and diffuse rays wrap along z only a few times.
constexpr double kDepth = kPitch;
// 1.6e5 rays per run: four standard deviations of any fraction stay below 2 / sqrt(1.6e5) = 0.005.
constexpr double kRaysPerRun = 1.6e5;
constexpr double kDensity = kRaysPerRun / (kPitch * kDepth);
constexpr double kTolerance = 0.01;

struct SideValues {
  double tauDirect, tauDirectToDiffuse, rhoDirectToDiffuse, tauDiffuse, rhoDiffuse;
};

SideValues FromRayTracer(const ResultLine& line) {
  return {line.tauDirect, line.tauDirectToDiffuse, line.rhoDirectToDiffuse, line.tauDiffuse, line.rhoDiffuse};
}

SideValues FromViewFactors(const int_lou::LayerModel& model, int_lou::Side side, double theta) {
  const int_lou::DirectResult direct = model.Direct(side, theta);
  const int_lou::DiffuseResult diffuse = model.Diffuse(side);
  return {direct.tau_dd, direct.tau_d_dif, direct.rho_d_dif, diffuse.tau, diffuse.rho};
}

void ExpectAgreement(const SideValues& traced, const SideValues& radiosity, const char* side, double tilt,
                     double theta) {
  const auto where = [&] { return ::testing::Message() << side << " side, tilt " << tilt << ", incidence " << theta; };
  EXPECT_NEAR(traced.tauDirect, radiosity.tauDirect, kTolerance) << where();
  EXPECT_NEAR(traced.tauDirectToDiffuse, radiosity.tauDirectToDiffuse, kTolerance) << where();
  EXPECT_NEAR(traced.rhoDirectToDiffuse, radiosity.rhoDirectToDiffuse, kTolerance) << where();
  EXPECT_NEAR(traced.tauDiffuse, radiosity.tauDiffuse, kTolerance) << where();
  EXPECT_NEAR(traced.rhoDiffuse, radiosity.rhoDiffuse, kTolerance) << where();
}

// Both sides at 0, 30 and 60 degrees, each traced with a seed of its own.
void ExpectAgreementAtThreeIncidences(const VenetianBlindInputs& blind, const int_lou::LayerModel& model,
                                      std::uint32_t& seed) {
  for (const double theta : {0.0, 30.0, 60.0}) {
    const OpticalResult traced = RunVenetianBlind(blind, IncidenceDirection(static_cast<float>(theta), 90), kDensity, seed++);
    ExpectAgreement(FromRayTracer(traced.front), FromViewFactors(model, int_lou::Side::Front, theta), "front",
                    blind.slatAngle, theta);
    ExpectAgreement(FromRayTracer(traced.back), FromViewFactors(model, int_lou::Side::Back, theta), "back",
                    blind.slatAngle, theta);
  }
}

TEST(ViewFactorAgreementTest, WhiteDiffuseFlatSlatsAgreeWithTheRadiosityModel) {
  std::uint32_t seed = 1;
  for (const double tilt : {0.0, 45.0}) {
    VenetianBlindInputs blind;
    blind.slatAngle = tilt;
    blind.slatWidth = kWidth;
    blind.slatDistance = kPitch;
    blind.depth = kDepth;
    blind.firstFace = blind.secondFace = FaceOpticsLine::Diffuse(static_cast<float>(kReflectance));
    const int_lou::LayerModel model(
        {int_lou::Device::Slats, kWidth, kPitch, tilt, 1 - kReflectance, 1 - kReflectance, 0.0, 5});
    ASSERT_EQ(model.status(), int_lou::Status::Ok);
    ExpectAgreementAtThreeIncidences(blind, model, seed);
  }
}

// Vertical slats (+-90 degrees), both methods' one-plane layer: slats 15 mm wide at a pitch of 20 mm
// leave a quarter open, and faces of different reflectance with a transmittance show which face
// each side sees.
TEST(ViewFactorAgreementTest, VerticalSlatsAgreeWithTheRadiosityModel) {
  constexpr double kNarrow = 0.015, kOutdoor = 0.7, kIndoor = 0.3, kTau = 0.2;
  std::uint32_t seed = 101;
  for (const double tilt : {90.0, -90.0}) {
    VenetianBlindInputs blind;
    blind.slatAngle = tilt;
    blind.slatWidth = kNarrow;
    blind.slatDistance = kPitch;
    blind.depth = kDepth;
    blind.firstFace = FaceOpticsLine::Diffuse(static_cast<float>(kOutdoor), static_cast<float>(kTau));
    blind.secondFace = FaceOpticsLine::Diffuse(static_cast<float>(kIndoor), static_cast<float>(kTau));
    const int_lou::LayerModel model(
        {int_lou::Device::Slats, kNarrow, kPitch, tilt, 1 - kOutdoor - kTau, 1 - kIndoor - kTau, kTau, 5});
    ASSERT_EQ(model.status(), int_lou::Status::Ok);
    ExpectAgreementAtThreeIncidences(blind, model, seed);
  }
}

}  // namespace
}  // namespace qor::shading
