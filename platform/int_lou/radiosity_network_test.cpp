/*
 * Checks how beams enter the network: inside the cell their power must be fully accounted for, and
 * a beam pointing outwards must yield nothing. The cells range from open slats and pleats to flat
 * ones with all edges in one line.
 */
#include "int_lou/radiosity_network.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qor::int_lou {
namespace {

// The front aperture lies at the larger x, so light entering there travels towards negative x;
// positive profile angles point downwards.
Vec2 Travel(Aperture from, double profile_deg) {
  const double theta = profile_deg * std::numbers::pi / 180.0;
  return {from == Aperture::Front ? -std::cos(theta) : std::cos(theta), -std::sin(theta)};
}

// In a convex cell every ray of a beam meets exactly one other edge: the landings and the unscattered
// part account for the whole beam.
TEST(RadiosityNetwork, BeamLandsOnceInConvexCells) {
  const FaceReflectances faces{0.5, 0.5};
  const std::vector<ShadingCell> cells = {BuildSlatCell(1.0, 0.0, 5, faces, 0.1),
                                          BuildSlatCell(1.7, -55.0, 7, faces, 0.1),
                                          BuildSlatCell(0.4, 90.0, 3, faces, 0.1),
                                          BuildPleatCell(40.0, 5, faces, 0.1), BuildPleatCell(180.0, 4, faces, 0.1)};
  for (const ShadingCell& cell : cells) {
    const RadiosityNetwork network(cell);
    ASSERT_TRUE(network.ok());
    for (Aperture from : {Aperture::Front, Aperture::Back}) {
      for (double profile = -85.0; profile <= 85.0; profile += 17.0) {
        double total = -1.0;
        // BeamLanding overwrites the -1 before the body first runs, so the sum starts from the
        // unscattered part. For the 0.4 slat at 90 degrees and profile 0 from the front, that is
        // 0.6, and the lower slat's patches add 0.4.
        for (const auto& lit : network.BeamLanding(from, Travel(from, profile), &total)) {
          EXPECT_TRUE(0.0 <= lit.from && lit.from < lit.to && lit.to <= 1.0);
          total += lit.power;
        }
        EXPECT_NEAR(total, 1.0, 1e-12) << profile;
      }
    }
  }
}

TEST(RadiosityNetwork, BeamLeavingThroughItsEntranceBringsNothing) {
  const RadiosityNetwork network(BuildSlatCell(1.0, 20.0, 5, {0.6, 0.6}, 0.2));
  // The front aperture's inward normal is (-1, 0), so its dot product with this direction is -1
  // and no stretch is lit.
  const Transfer outward = network.Beam(Aperture::Front, {1.0, 0.0});
  EXPECT_EQ(outward.unscattered + outward.scattered_front + outward.scattered_back, 0.0);
}

}  // namespace
}  // namespace qor::int_lou
