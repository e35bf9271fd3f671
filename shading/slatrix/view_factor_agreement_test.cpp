// The two models of a venetian blind, the Monte Carlo ray tracer and the view-factor (radiosity)
// routine, describe the same blind with the same conventions; for white Lambertian flat slats they
// must agree to 0.01 in every fraction.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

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

// A layer of flat slats: its tilt, the slat width, the diffuse reflectances of the outdoor (upper)
// and indoor faces and the slats' diffuse transmittance.
struct SlatLayer {
  double tilt, width, outdoorReflectance, indoorReflectance, transmittance;
};

// Both sides at the incidences, each traced with a seed of its own.
void ExpectAgreementAt(std::initializer_list<double> incidences, const SlatLayer& layer, std::uint32_t& seed) {
  VenetianBlindInputs blind;
  blind.slatAngle = layer.tilt;
  blind.slatWidth = layer.width;
  blind.slatDistance = kPitch;
  blind.depth = kDepth;
  const auto tau = static_cast<float>(layer.transmittance);
  blind.firstFace = FaceOpticsLine::Diffuse(static_cast<float>(layer.outdoorReflectance), tau);
  blind.secondFace = FaceOpticsLine::Diffuse(static_cast<float>(layer.indoorReflectance), tau);
  const int_lou::LayerModel model({int_lou::Device::Slats, layer.width, kPitch, layer.tilt,
                                   1 - layer.outdoorReflectance - layer.transmittance,
                                   1 - layer.indoorReflectance - layer.transmittance, layer.transmittance, 5});
  ASSERT_EQ(model.status(), int_lou::Status::Ok);
  for (const double theta : incidences) {
    const OpticalResult traced = RunVenetianBlind(blind, IncidenceDirection(static_cast<float>(theta), 90), kDensity, seed++);
    ExpectAgreement(FromRayTracer(traced.front), FromViewFactors(model, int_lou::Side::Front, theta), "front",
                    blind.slatAngle, theta);
    ExpectAgreement(FromRayTracer(traced.back), FromViewFactors(model, int_lou::Side::Back, theta), "back",
                    blind.slatAngle, theta);
  }
}

TEST(ViewFactorAgreementTest, WhiteDiffuseFlatSlatsAgreeWithTheRadiosityModel) {
  std::uint32_t seed = 1;
  for (const double tilt : {0.0, 45.0}) ExpectAgreementAt({0, 30, 60}, {tilt, kWidth, kReflectance, kReflectance, 0}, seed);
}

// Vertical slats (+-90 degrees), both methods' one-plane layer: slats 15 mm wide at a pitch of 20 mm
// leave a quarter open, and faces of different reflectance with a transmittance show which face
// each side sees.
TEST(ViewFactorAgreementTest, VerticalSlatsAgreeWithTheRadiosityModel) {
  std::uint32_t seed = 101;
  for (const double tilt : {90.0, -90.0}) ExpectAgreementAt({0, 30, 60}, {tilt, 0.015, 0.7, 0.3, 0.2}, seed);
}

// Slats of a material that transmits diffusely (reflectance 0.3, transmittance 0.6, as the
// view-factor routine takes a slat): light passes a slat as the material says whether it arrives as
// a beam or already scattered, so both methods agree at every incidence, up to the grazing one.
TEST(ViewFactorAgreementTest, TransmittingSlatsAgreeWithTheRadiosityModel) {
  std::uint32_t seed = 201;
  for (const double tilt : {0.0, 45.0}) ExpectAgreementAt({30, 80, -80}, {tilt, kWidth, 0.3, 0.3, 0.6}, seed);
}

}  // namespace
}  // namespace qor::shading
