#include "optics/colour_rendering.h"

#include <gtest/gtest.h>

namespace qor::calc {

namespace {

void SetFlatSample(ColourRendering& colour, double value) {
  for (int k = 1; k <= 41; ++k) colour.SetSample(k, value);
}

TEST(ColourRendering, FlatTransmittanceRendersLikeD65) {
  StandardSpectra spectra;
  ASSERT_EQ(spectra.Load(), 1);
  ColourRendering colour(spectra);
  for (double level : {1.0, 0.8, 0.05}) {
    SetFlatSample(colour, level);
    EXPECT_EQ(colour.ComputeRa(), 100) << level;
    // CIE 13.3: a source of D65's own chromaticity renders each test colour as D65 does, so that the
    // colour differences are those of the rounding of the published reference colours (0.15).
    for (int j = 1; j <= 8; ++j) EXPECT_LT(colour.DeltaE(j), 0.15) << "test colour " << j;
  }
}

TEST(ColourRendering, TintedAndDarkSamples) {
  StandardSpectra spectra;
  ASSERT_EQ(spectra.Load(), 1);
  ColourRendering colour(spectra);
  // A red-passing filter shifts the colours far from the reference.
  for (int k = 1; k <= 41; ++k) colour.SetSample(k, k > 25 ? 0.9 : 0.05);
  const double tinted = colour.ComputeRa();
  EXPECT_LT(tinted, 80);
  EXPECT_EQ(tinted, ColourRendering::RoundRa(colour.RaGeneral()));
  const double general = colour.RaGeneral();

  // No luminance: 0, and the results of the last computation stay.
  SetFlatSample(colour, 0);
  EXPECT_EQ(colour.ComputeRa(), 0);
  EXPECT_EQ(colour.RaGeneral(), general);

  // Indices outside 1..41 are ignored.
  SetFlatSample(colour, 1);
  colour.SetSample(0, 0.01);
  colour.SetSample(42, 0.01);
  EXPECT_EQ(colour.ComputeRa(), 100);
}

TEST(ColourRendering, RoundingHalfUpTowardZero) {
  const struct {
    double ra, rounded;
  } cases[] = {{79.5, 80}, {79.49, 79}, {92.5, 93}, {92.4999, 92}, {-3.7, -3}, {100, 100}};
  for (const auto& c : cases) EXPECT_EQ(ColourRendering::RoundRa(c.ra), c.rounded) << c.ra;
}

TEST(ColourRendering, ChromaticityFormulas) {
  // Equal-energy white: u = 4/19, v = 6/19 in CIE 1960.
  EXPECT_DOUBLE_EQ(ColourRendering::U1960(1, 1, 1), 4.0 / 19.0);
  EXPECT_DOUBLE_EQ(ColourRendering::V1960(1, 1, 1), 6.0 / 19.0);
  // D65's adaptation coefficients from its chromaticity.
  EXPECT_NEAR(ColourRendering::AdaptC(0.1978, 0.3122), 2.1787, 1e-3);
  EXPECT_NEAR(ColourRendering::AdaptD(0.1978, 0.3122), 2.0636, 1e-3);
}

}  // namespace

}  // namespace qor::calc
