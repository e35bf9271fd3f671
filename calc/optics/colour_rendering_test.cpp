#include "optics/colour_rendering.h"

#include <gtest/gtest.h>

#include <string>

#include "records/scoped_spectra_folder_for_tests.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

std::string Pairs(int count, double firstWavelength, double step, const char* separator = "\n") {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::to_string(firstWavelength + step * i) + " " + std::to_string(0.01 * (i + 1)) + separator;
  return text;
}

void SetFlatSample(ColourRendering& colour, double value) {
  for (int k = 1; k <= 41; ++k) colour.SetSample(k, value);
}

TEST(ColourRendering, FlatTransmittanceRendersLikeD65) {
  ColourRendering colour;
  colour.Init();
  ASSERT_EQ(colour.Load(), 1);
  for (double level : {1.0, 0.8, 0.05}) {
    SetFlatSample(colour, level);
    EXPECT_EQ(colour.ComputeRa(), 100) << level;
    // The built-in reference colours are D65's own, so every difference is close to zero.
    for (int j = 1; j <= 8; ++j) EXPECT_LT(colour.DeltaE(j), 0.5) << j;
  }
}

TEST(ColourRendering, TintedAndDarkSamples) {
  ColourRendering colour;
  colour.Init();
  ASSERT_EQ(colour.Load(), 1);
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

TEST(ColourRenderingFiles, BadFilesFailTheLoadWithTheirName) {
  struct Case {
    const char* name;
    const char* file;
    std::string content;  // empty: the file is removed
  };
  const Case cases[] = {
      {"40 pairs", "y_lambda.dat", Pairs(40, 380, 10)},
      {"5 nm grid", "x_lambda.dat", Pairs(41, 380, 5)},
      {"starts at 390 nm", "s_d65.dat", Pairs(41, 390, 10)},
      {"text instead of a value", "beta_2.dat", "380 0.1\n390 abc\n" + Pairs(39, 400, 10)},
      {"missing", "beta_5.dat", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qor::ui::ScopedRecordingPresenter boxes;
    ScopedSpectraFolder folder;
    if (c.content.empty()) folder.Remove(c.file);
    else folder.Write(c.file, c.content);
    ColourRendering colour;
    colour.Init();
    EXPECT_EQ(colour.Load(), 0);
    const auto shown = boxes->Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::string("Cannot open file ") + c.file);
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].style, qor::ui::MB_OK);
  }
}

TEST(ColourRenderingFiles, LoadStopsAtTheFirstFailure) {
  qor::ui::ScopedRecordingPresenter boxes;
  ColourRendering colour;
  colour.Init();
  {
    ScopedSpectraFolder folder;
    folder.Write("y_lambda.dat", Pairs(40, 380, 10));
    EXPECT_EQ(colour.Load(), 0);
    EXPECT_NE(colour.XBar()[20], 0);  // read before the failure
    EXPECT_EQ(colour.YBar()[20], 0);  // the short file is not taken in part
    EXPECT_EQ(colour.ZBar()[20], 0);  // not read
    EXPECT_TRUE(colour.TestColour(1).empty());
  }
  {
    ScopedSpectraFolder folder;
    folder.Remove("beta_5.dat");
    EXPECT_EQ(colour.Load(), 0);
    for (int j = 1; j <= 4; ++j) {
      ASSERT_EQ(colour.TestColour(j).size(), 41u) << j;
      EXPECT_NE(colour.TestColour(j)[0], 0) << j;
    }
    EXPECT_TRUE(colour.TestColour(6).empty());
  }
}

TEST(ColourRenderingFiles, LayoutOfThePairsDoesNotMatter) {
  ScopedSpectraFolder folder;
  ColourRendering colour;
  colour.Init();
  folder.Write("beta_1.dat", Pairs(41, 380, 10, " "));           // 82 numbers on one line
  folder.Write("beta_2.dat", Pairs(41, 380, 10) + "790 9.9\n");  // a 42nd pair is not read
  ASSERT_EQ(colour.Load(), 1);
  for (int j : {1, 2})
    for (int i = 0; i < 41; ++i) EXPECT_NEAR(colour.TestColour(j)[i], 0.01 * (i + 1), 1e-9);
}

}  // namespace

}  // namespace qor::calc
