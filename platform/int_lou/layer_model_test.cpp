/*
 * Checks LayerModel and ComputeProfileTable against results known without the model: closed
 * formulas for black, vertical and flat layers, energy conservation, reciprocity, mirror symmetry
 * and integration over the hemisphere. Slats and Pleats build the inputs, GeneralLayers supplies
 * the shared set of layers, and ExpectSameDirect compares whole direct results. Further tests
 * cover convergence with the number of segments, grazing light, rejected and clamped input, and
 * the order of the profile table. Most loops over the profile index run from 1 to 17, since the
 * two ends are grazing angles where a valid layer returns zeros.
 */
#include "int_lou/layer_model.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qor::int_lou {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Takes the slat length as a multiple of the pitch, so 1.25 becomes a length of 31.25 at pitch 25.
// Optics are absorptances, not reflectances.
LayerInput Slats(double length_over_pitch, double tilt, double absorptance_outdoor, double absorptance_indoor,
                 double transmittance, int segments = kDefaultSegments) {
  // A pitch other than 1 shows that only the ratio matters.
  return {Device::Slats, 25.0 * length_over_pitch, 25.0, tilt, absorptance_outdoor, absorptance_indoor,
          transmittance, segments};
}

LayerInput Pleats(double opening, double absorptance_outdoor, double absorptance_indoor, double transmittance,
                  int segments = kDefaultSegments) {
  // The facet length of 30 is arbitrary, since BuildCell does not pass it on for pleats. The zero
  // slat distance is accepted for this device only.
  return {Device::Pleats, 30.0, 0.0, opening, absorptance_outdoor, absorptance_indoor, transmittance, segments};
}

// Semi-transparent slats and pleats with unequal faces, the general case of most tests.
std::vector<LayerInput> GeneralLayers() {
  // In each layer absorptance plus transmittance stays below 1 on both faces, so no clamping takes
  // place; the first one reflects 0.6 outdoors and 0.3 indoors.
  return {Slats(1.0, 0.0, 0.3, 0.6, 0.1),   Slats(1.25, 45.0, 0.2, 0.5, 0.15), Slats(0.8, -30.0, 0.45, 0.1, 0.2),
          Slats(2.0, 75.0, 0.1, 0.35, 0.05), Pleats(60.0, 0.3, 0.2, 0.25),     Pleats(120.0, 0.5, 0.15, 0.1)};
}

// Labels failure messages. The ratio is left out for pleats, whose slat distance is 0 in these
// inputs.
std::string Describe(const LayerInput& in) {
  return (in.device == Device::Slats ? "slats L/s " + std::to_string(in.slat_length / in.slat_distance) : "pleats") +
         " angle " + std::to_string(in.angle);
}

// With absorptance 1 and transmittance 0 the slats scatter nothing, so the diffuse transmittance
// is purely the view from one opening to the other, and the same from both sides.
TEST(LayerModel, BlackSlatsTransmitTheCrossedStringsShareOfDiffuseLight) {
  struct Case { double length_over_pitch, tilt; };
  // The set includes both vertical tilts: length 0.5 at 90 degrees leaves half the plane open,
  // while length 1.5 at -90 degrees closes it and gives (0.5 + 2.5 - 3) / 2 = 0.
  for (const Case c : {Case{1.0, 0.0}, Case{0.8, 45.0}, Case{1.2, -30.0}, Case{0.5, 90.0}, Case{2.0, 60.0},
                       Case{1.5, -90.0}}) {
    const LayerModel model(Slats(c.length_over_pitch, c.tilt, 1.0, 1.0, 0.0));
    ASSERT_EQ(model.status(), Status::Ok);
    // Pitch s = 1: the diagonals of the parallelogram between two slats against the two slats.
    const double depth = c.length_over_pitch * std::cos(c.tilt * kDegree);
    const double drop = c.length_over_pitch * std::sin(c.tilt * kDegree);
    const double d1 = std::hypot(depth, 1.0 + drop);
    const double d2 = std::hypot(depth, 1.0 - drop);
    // Crossed strings minus uncrossed strings, over twice the opening of 1. For length 1 at tilt 0
    // both diagonals are sqrt(2), which gives (2.828 - 2) / 2 = 0.414.
    const double expected = (d1 + d2 - 2.0 * c.length_over_pitch) / 2.0;
    for (Side side : {Side::Front, Side::Back}) {
      const DiffuseResult diffuse = model.Diffuse(side);
      EXPECT_NEAR(diffuse.tau, expected, 1e-12) << c.length_over_pitch << " " << c.tilt;
      EXPECT_NEAR(diffuse.rho, 0.0, 1e-15);
      EXPECT_NEAR(diffuse.absorptance, 1.0 - expected, 1e-12);
    }
  }
  EXPECT_NEAR(LayerModel(Slats(1.0, 0.0, 1.0, 1.0, 0.0)).Diffuse(Side::Front).tau, std::sqrt(2.0) - 1.0, 1e-14);
}

TEST(LayerModel, DirectTransmittanceIsTheUnshadedGapAtEveryProfileAngle) {
  for (const LayerInput& in : GeneralLayers()) {
    // Pleats are left out because the formula below describes the gap between parallel slats.
    if (in.device != Device::Slats) continue;
    const LayerModel model(in);
    const double ratio = in.slat_length / in.slat_distance;
    for (int p = 1; p < kProfileCount - 1; ++p) {
      const double theta = ProfileAngle(p) * kDegree;
      const double a = in.angle * kDegree;
      // The quotient is the height a slat shades, measured along the opening in pitches; above 1
      // the slats hide the gap completely, hence the max. For length 0.8, tilt -30 and profile 30
      // the beam runs parallel to the slats from the front and the result is 1.
      const double front = std::max(0.0, 1.0 - ratio * std::fabs(std::sin(a + theta)) / std::cos(theta));
      // From the back the tilt counts with the opposite sign: the same layer and profile give 1 -
      // 0.8 * sin(60) / cos(30) = 0.2.
      const double back = std::max(0.0, 1.0 - ratio * std::fabs(std::sin(theta - a)) / std::cos(theta));
      EXPECT_NEAR(model.Direct(Side::Front, ProfileAngle(p)).tau_dd, front, 1e-12) << Describe(in) << " p " << p;
      EXPECT_NEAR(model.Direct(Side::Back, ProfileAngle(p)).tau_dd, back, 1e-12) << Describe(in) << " p " << p;
    }
  }
}

// Zero absorptance makes each face reflect 1 - transmittance, for example 0.7 at transmittance
// 0.3, so whatever enters must leave by one side or the other.
TEST(LayerModel, LosslessLayersConserveEnergyAtEveryAngle) {
  const std::vector<LayerInput> lossless = {Slats(1.0, 0.0, 0.0, 0.0, 0.0),  Slats(1.4, 50.0, 0.0, 0.0, 0.3),
                                            Slats(3.0, -80.0, 0.0, 0.0, 0.1), Slats(0.6, 90.0, 0.0, 0.0, 0.4),
                                            Pleats(45.0, 0.0, 0.0, 0.2),      Pleats(170.0, 0.0, 0.0, 0.0)};
  for (const LayerInput& in : lossless) {
    const LayerModel model(in);
    ASSERT_EQ(model.status(), Status::Ok);
    for (Side side : {Side::Front, Side::Back}) {
      for (int p = 1; p < kProfileCount - 1; ++p) {
        const DirectResult r = model.Direct(side, ProfileAngle(p));
        // The three fractions are summed directly because the model defines absorptance as their
        // remainder; a total that includes it would be 1 whatever the network returned.
        EXPECT_NEAR(r.tau_dd + r.tau_d_dif + r.rho_d_dif, 1.0, 1e-9) << Describe(in) << " p " << p;
      }
      const DiffuseResult d = model.Diffuse(side);
      EXPECT_NEAR(d.tau + d.rho, 1.0, 1e-9) << Describe(in);
    }
  }
}

// Reciprocity holds for the exact solution; the model meets it to its discretisation error, which
// falls with the square of the patch width. Equal faces make the cell symmetric, and it holds exactly.
TEST(LayerModel, DiffuseTransmittanceIsTheSameFromBothSides) {
  // Taken by value, since the body changes the segments and one absorptance before building the
  // next model.
  for (LayerInput in : GeneralLayers()) {
    const LayerModel coarse(in);
    EXPECT_NEAR(coarse.Diffuse(Side::Front).tau, coarse.Diffuse(Side::Back).tau, 2e-4) << Describe(in);
    in.segments = 80;
    const LayerModel fine(in);
    // Going from 5 to 80 segments narrows the patches 16 times, so an error falling with the
    // square shrinks about 256 times: 2e-4 becomes roughly 8e-7, just within this tolerance.
    EXPECT_NEAR(fine.Diffuse(Side::Front).tau, fine.Diffuse(Side::Back).tau, 1e-6) << Describe(in);
    in.segments = kDefaultSegments;
    in.absorptance_indoor_face = in.absorptance_outdoor_face;
    const LayerModel equal(in);
    EXPECT_NEAR(equal.Diffuse(Side::Front).tau, equal.Diffuse(Side::Back).tau, 1e-12) << Describe(in);
  }
}

// A tolerance of 0 demands equal values, which some callers use for results that must come out of
// identical calculations or constants.
void ExpectSameDirect(const DirectResult& a, const DirectResult& b, double tolerance, const std::string& what) {
  EXPECT_NEAR(a.tau_dd, b.tau_dd, tolerance) << what;
  EXPECT_NEAR(a.tau_d_dif, b.tau_d_dif, tolerance) << what;
  EXPECT_NEAR(a.rho_d_dif, b.rho_d_dif, tolerance) << what;
  EXPECT_NEAR(a.absorptance, b.absorptance, tolerance) << what;
}

// Mirroring the layer front to back turns a lowered front edge into a raised one but leaves upper
// sides on top. The tilt therefore changes sign while the two face absorptances stay where they
// are.
TEST(LayerModel, FrontAtATiltIsBackAtTheOppositeTilt) {
  for (LayerInput in : GeneralLayers()) {
    // Pleats have no counterpart here: a negated opening angle would be rejected as invalid
    // geometry.
    if (in.device != Device::Slats) continue;
    const LayerModel tilted(in);
    in.angle = -in.angle;
    const LayerModel mirrored(in);
    // Runs over all positions, the grazing ends included, because both models return zeros there.
    for (int p = 0; p < kProfileCount; ++p) {
      ExpectSameDirect(tilted.Direct(Side::Front, ProfileAngle(p)), mirrored.Direct(Side::Back, ProfileAngle(p)),
                       1e-12, Describe(in) + " p " + std::to_string(p));
    }
    EXPECT_NEAR(tilted.Diffuse(Side::Front).rho, mirrored.Diffuse(Side::Back).rho, 1e-12);
    EXPECT_NEAR(tilted.Diffuse(Side::Front).tau, mirrored.Diffuse(Side::Back).tau, 1e-12);
  }
}

// Lambertian light over a long layer arrives with profile angles weighted by cos(theta) / 2.
TEST(LayerModel, DirectResultsAveragedOverTheHemisphereGiveTheDiffuseResult) {
  // Simpson's rule needs an even number of intervals; 3600 gives steps of 0.05 degrees.
  const int intervals = 3600;
  const double step = 180.0 / intervals;
  for (const LayerInput& in : GeneralLayers()) {
    const LayerModel model(in);
    for (Side side : {Side::Front, Side::Back}) {
      double tau = 0.0, rho = 0.0;
      for (int i = 0; i <= intervals; ++i) {
        const double profile = -90.0 + i * step;
        // Simpson weights 1, 4, 2, ..., 4, 1. The ends contribute practically nothing, as the
        // cosine vanishes there and grazing light returns zeros.
        const double weight = (i == 0 || i == intervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        const double w = weight * std::cos(profile * kDegree) / 2.0 * (step * kDegree) / 3.0;
        const DirectResult r = model.Direct(side, profile);
        // Both parts are added because the diffuse tau also counts light that passes without
        // meeting a slat.
        tau += w * (r.tau_dd + r.tau_d_dif);
        rho += w * r.rho_d_dif;
      }
      EXPECT_NEAR(tau, model.Diffuse(side).tau, 2e-6) << Describe(in);
      EXPECT_NEAR(rho, model.Diffuse(side).rho, 2e-6) << Describe(in);
    }
  }
}

// Blinds of ordinary proportions. Strongly overlapping slats (L/s sin(a) well above 1) and narrow
// pleats (60 degrees and less, at grazing light) concentrate light near the edges and folds and
// differ by up to a few 1e-3.
TEST(LayerModel, FiveSegmentsAgreeWithEighty) {
  // Two members of GeneralLayers are missing on purpose: the slats of ratio 2 at 75 degrees, where
  // L/s sin(a) is 1.93, and the 60 degree pleats. Either could exceed the 1e-3 tolerance used
  // below.
  const std::vector<LayerInput> layers = {Slats(1.0, 0.0, 0.3, 0.6, 0.1),   Slats(1.25, 45.0, 0.2, 0.5, 0.15),
                                          Slats(0.8, -30.0, 0.45, 0.1, 0.2), Slats(1.2, 0.0, 0.2, 0.2, 0.0),
                                          Slats(1.0, 60.0, 0.2, 0.2, 0.0),   Pleats(90.0, 0.3, 0.2, 0.25), Pleats(120.0, 0.5, 0.15, 0.1)};
  for (LayerInput in : layers) {
    const LayerModel coarse(in);
    in.segments = 80;
    const LayerModel fine(in);
    for (Side side : {Side::Front, Side::Back}) {
      for (int p = 1; p < kProfileCount - 1; ++p) {
        ExpectSameDirect(coarse.Direct(side, ProfileAngle(p)), fine.Direct(side, ProfileAngle(p)), 1e-3,
                         Describe(in) + " p " + std::to_string(p));
      }
      EXPECT_NEAR(coarse.Diffuse(side).tau, fine.Diffuse(side).tau, 1e-3) << Describe(in);
      EXPECT_NEAR(coarse.Diffuse(side).rho, fine.Diffuse(side).rho, 1e-3) << Describe(in);
    }
  }
}

TEST(LayerModel, GrazingLightEntersNothing) {
  for (const LayerInput& in : GeneralLayers()) {
    const LayerModel model(in);
    for (Side side : {Side::Front, Side::Back}) {
      // Covers both exact limits, an angle beyond them and NaN, which must not reach the network
      // as a direction.
      for (double profile : {90.0, -90.0, 95.0, std::nan("")}) {
        const DirectResult r = model.Direct(side, profile);
        // Including the absorptance tells this case from an opaque layer, whose four fractions add
        // up to 1.
        EXPECT_EQ(r.tau_dd + r.tau_d_dif + r.rho_d_dif + r.absorptance, 0.0) << Describe(in) << " " << profile;
      }
    }
  }
}

// Vertical slats form one plane with gaps: the open share passes, the rest meets one face once.
TEST(LayerModel, VerticalSlatsShowTheFaceTheTiltTurnsOutwards) {
  // The slats cover 0.6 of the plane, so 0.6 * 0.2 = 0.12 of the light is transmitted diffusely,
  // and 0.6 * 0.5 = 0.3 or 0.6 * 0.1 = 0.06 is reflected, depending on the face that is hit.
  const double open = 0.4, tau = 0.2, rho_outdoor = 0.5, rho_indoor = 0.1;
  for (double tilt : {90.0, -90.0}) {
    // Tilt +90 lowers the front edge fully: the upper (outdoor-optics) sides face the front.
    const LayerModel model(Slats(1.0 - open, tilt, 1.0 - rho_outdoor - tau, 1.0 - rho_indoor - tau, tau));
    const double rho_front = tilt > 0 ? rho_outdoor : rho_indoor;
    const double rho_back = tilt > 0 ? rho_indoor : rho_outdoor;
    // The expected values do not depend on the profile angle: at tilt +-90 the shaded share is 0.6
    // * cos(theta) / cos(theta).
    for (int p = 1; p < kProfileCount - 1; ++p) {
      const DirectResult front = model.Direct(Side::Front, ProfileAngle(p));
      EXPECT_NEAR(front.tau_dd, open, 1e-9);
      EXPECT_NEAR(front.tau_d_dif, (1.0 - open) * tau, 1e-9);
      EXPECT_NEAR(front.rho_d_dif, (1.0 - open) * rho_front, 1e-9) << tilt << " p " << p;
      EXPECT_NEAR(model.Direct(Side::Back, ProfileAngle(p)).rho_d_dif, (1.0 - open) * rho_back, 1e-9);
    }
    // Open share plus transmitted share: 0.4 + 0.12 = 0.52.
    EXPECT_NEAR(model.Diffuse(Side::Front).tau, open + (1.0 - open) * tau, 1e-9);
    EXPECT_NEAR(model.Diffuse(Side::Front).rho, (1.0 - open) * rho_front, 1e-9);
    EXPECT_NEAR(model.Diffuse(Side::Back).rho, (1.0 - open) * rho_back, 1e-9);
  }
}

// Overlapping slats in one plane close the layer; the light trap between the overlaps gets no light,
// even with lossless faces and many patches.
TEST(LayerModel, ClosedLosslessSlatsReflectEverything) {
  for (int segments : {kDefaultSegments, kMaxSegments}) {
    const LayerModel model(Slats(2.0, 90.0, 0.0, 0.0, 0.0, segments));
    // This is a real check, not a formality: faces that reflect everything and exchange light only
    // among themselves have no unique radiosity, so the factorisation is at its most delicate
    // here.
    ASSERT_EQ(model.status(), Status::Ok) << segments;
    for (Side side : {Side::Front, Side::Back}) {
      for (int p = 1; p < kProfileCount - 1; ++p) {
        ExpectSameDirect(model.Direct(side, ProfileAngle(p)), {0.0, 0.0, 1.0, 0.0}, 1e-9, "p " + std::to_string(p));
      }
      EXPECT_NEAR(model.Diffuse(side).rho, 1.0, 1e-9);
    }
  }
}

// Both facets carry the same optics on matching sides, so flipping the layer upside down changes
// nothing and profiles +p and -p must agree.
TEST(LayerModel, PleatsPassNoDirectLightAndLookAlikeFromAboveAndBelow) {
  for (const LayerInput& in : GeneralLayers()) {
    if (in.device != Device::Pleats) continue;
    const LayerModel model(in);
    for (Side side : {Side::Front, Side::Back}) {
      for (int p = 1; p < kProfileCount - 1; ++p) {
        const DirectResult up = model.Direct(side, ProfileAngle(p));
        // Exact equality is intended: the facets form an unbroken zigzag, so the unscattered share
        // has to be a true zero and not a rounding remainder.
        EXPECT_EQ(up.tau_dd, 0.0);
        ExpectSameDirect(up, model.Direct(side, -ProfileAngle(p)), 1e-12, Describe(in) + " p " + std::to_string(p));
      }
    }
  }
}

// At 180 degrees the pleats are one flat sheet: its front shows the outdoor face and its back the indoor face.
TEST(LayerModel, PleatsOpenedFlatAreASheetOfTheMaterial) {
  // The remainders are the absorptances: 0.25 for the outdoor face and 0.55 for the indoor face.
  const double tau = 0.15, rho_outdoor = 0.6, rho_indoor = 0.3;
  const LayerInput flat = Pleats(180.0, 1.0 - rho_outdoor - tau, 1.0 - rho_indoor - tau, tau);
  const LayerModel sheet(flat);
  for (int p = 1; p < kProfileCount - 1; ++p) {
    ExpectSameDirect(sheet.Direct(Side::Front, ProfileAngle(p)), {0.0, tau, rho_outdoor, 1.0 - tau - rho_outdoor},
                     1e-9, "front p " + std::to_string(p));
    ExpectSameDirect(sheet.Direct(Side::Back, ProfileAngle(p)), {0.0, tau, rho_indoor, 1.0 - tau - rho_indoor},
                     1e-9, "back p " + std::to_string(p));
  }
  EXPECT_NEAR(sheet.Diffuse(Side::Front).rho, rho_outdoor, 1e-9);
  EXPECT_NEAR(sheet.Diffuse(Side::Back).rho, rho_indoor, 1e-9);
  EXPECT_NEAR(sheet.Diffuse(Side::Back).tau, tau, 1e-9);
  // Nearly flat pleats approach the sheet.
  LayerInput nearly = flat;
  // A tenth of a degree short of flat takes the ordinary pleat geometry close to its limit, so a
  // jump between 179.9 and 180 would show up here.
  nearly.angle = 179.9;
  const LayerModel almost(nearly);
  EXPECT_NEAR(almost.Diffuse(Side::Front).rho, rho_outdoor, 1e-3);
  EXPECT_NEAR(almost.Direct(Side::Back, 30.0).rho_d_dif, rho_indoor, 1e-3);
}

TEST(LayerModel, InvalidInputGivesAStatusAndAnOpaqueLayer) {
  struct Case { LayerInput input; Status status; };
  const double nan = std::nan("");
  // Each case breaks a single rule, so the expected status does not depend on the order of the
  // checks. The values 90.5, 180.5 and kMaxSegments + 1 lie just past their limits.
  const Case cases[] = {
      {Slats(0.0, 10.0, 0.3, 0.3, 0.0), Status::InvalidGeometry},
      {{Device::Slats, 20.0, 0.0, 10.0, 0.3, 0.3, 0.0, 5}, Status::InvalidGeometry},
      {{Device::Slats, 20.0, -16.0, 10.0, 0.3, 0.3, 0.0, 5}, Status::InvalidGeometry},
      {{Device::Slats, nan, 16.0, 10.0, 0.3, 0.3, 0.0, 5}, Status::InvalidGeometry},
      {Slats(1.0, 90.5, 0.3, 0.3, 0.0), Status::InvalidGeometry},
      {Slats(1.0, nan, 0.3, 0.3, 0.0), Status::InvalidGeometry},
      {Pleats(0.0, 0.3, 0.3, 0.0), Status::InvalidGeometry},
      {Pleats(180.5, 0.3, 0.3, 0.0), Status::InvalidGeometry},
      {{Device::Pleats, -3.0, 0.0, 90.0, 0.3, 0.3, 0.0, 5}, Status::InvalidGeometry},
      {Slats(1.0, 10.0, nan, 0.3, 0.0), Status::InvalidOptics},
      {Pleats(90.0, 0.3, 0.3, INFINITY), Status::InvalidOptics},
      {Slats(1.0, 10.0, 0.3, 0.3, 0.0, 0), Status::InvalidSegments},
      {Slats(1.0, 10.0, 0.3, 0.3, 0.0, kMaxSegments + 1), Status::InvalidSegments},
  };
  for (const Case& c : cases) {
    const LayerModel model(c.input);
    EXPECT_EQ(model.status(), c.status) << Describe(c.input);
    for (Side side : {Side::Front, Side::Back}) {
      // Profile 20 is well away from grazing, and zero tolerance asks for the opaque constants
      // themselves.
      ExpectSameDirect(model.Direct(side, 20.0), {0.0, 0.0, 0.0, 1.0}, 0.0, Describe(c.input));
      EXPECT_EQ(model.Diffuse(side).tau, 0.0);
      EXPECT_EQ(model.Diffuse(side).absorptance, 1.0);
    }
  }
  // Pleats do not use the slat distance.
  EXPECT_EQ(LayerModel({Device::Pleats, 20.0, -1.0, 90.0, 0.3, 0.3, 0.0, 5}).status(), Status::Ok);
}

TEST(LayerModel, OpticsOutsideThePhysicalRangeAreClamped) {
  // Compares an input with its clamped equivalent. A failed ASSERT leaves only this lambda, so the
  // remaining pairs are still compared.
  const auto Same = [](const LayerInput& a, const LayerInput& b) {
    const LayerModel ma(a), mb(b);
    ASSERT_EQ(ma.status(), Status::Ok);
    for (Side side : {Side::Front, Side::Back}) {
      ExpectSameDirect(ma.Direct(side, 20.0), mb.Direct(side, 20.0), 1e-15, Describe(a));
      EXPECT_NEAR(ma.Diffuse(side).rho, mb.Diffuse(side).rho, 1e-15);
    }
  };
  // Outdoor absorptance -0.2 counts as 0 and leaves a reflectance of 0.9; indoor 1.4 counts as 1,
  // and the transmittance of 0.1 then pushes the reflectance to -0.1, which is clamped to 0.
  Same(Slats(1.0, 30.0, -0.2, 1.4, 0.1), Slats(1.0, 30.0, 0.0, 1.0, 0.1));
  // A transmittance of -0.5 must count as 0 before the reflectance is formed, giving 0.7 and not
  // 1.
  Same(Slats(1.0, 30.0, 0.3, 0.3, -0.5), Slats(1.0, 30.0, 0.3, 0.3, 0.0));
  // Absorptance and transmittance above 1 together: the face reflects nothing.
  Same(Slats(1.0, 30.0, 0.9, 0.2, 0.4), Slats(1.0, 30.0, 0.6, 0.2, 0.4));
}

TEST(ProfileTable, FillsEveryProfilePositionInOrder) {
  const LayerInput in = Slats(1.1, 35.0, 0.3, 0.4, 0.1);
  const ProfileTable table = ComputeProfileTable(in);
  const LayerModel model(in);
  ASSERT_EQ(table.status, Status::Ok);
  // Pins the order of the table: index 0 is light from straight above, 9 is horizontal and 18 is
  // from straight below.
  EXPECT_EQ(ProfileAngle(0), 90.0);
  EXPECT_EQ(ProfileAngle(9), 0.0);
  EXPECT_EQ(ProfileAngle(18), -90.0);
  for (int p = 0; p < kProfileCount; ++p) {
    // Zero tolerance works because the table and this model evaluate the same calls on the same
    // input.
    ExpectSameDirect(table.front.direct[p], model.Direct(Side::Front, ProfileAngle(p)), 0.0, "p " + std::to_string(p));
    ExpectSameDirect(table.back.direct[p], model.Direct(Side::Back, ProfileAngle(p)), 0.0, "p " + std::to_string(p));
  }
  EXPECT_EQ(table.back.diffuse.rho, model.Diffuse(Side::Back).rho);
  // The negative length shows that a rejected input reaches the caller through the table's own
  // status.
  EXPECT_EQ(ComputeProfileTable(Slats(-1.0, 0.0, 0.3, 0.3, 0.0)).status, Status::InvalidGeometry);
}

}  // namespace
}  // namespace qor::int_lou
