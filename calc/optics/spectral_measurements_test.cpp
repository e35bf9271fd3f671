#include "optics/spectral_measurements.h"

#include <gtest/gtest.h>

#include "data/library_state.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// Rows of one pane at normal incidence from first to last nm every step nm, with one reflectance
// and one transmittance throughout.
PaneSpectrum Flat(double first, double last, double step, double r, double t) {
  PaneSpectrum spectrum{1, {}};
  for (double w = first; w <= last + 1e-9; w += step) spectrum.rows.push_back({0.0, w, r, r, t, nullptr});
  return spectrum;
}

// A band is fitted once per window, and the fit says what share of the band's weight the points
// cover; new points are fitted afresh.
TEST(SpectralMeasurements, EachBandIsFittedOncePerWindowAndAfreshForNewPoints) {
  qor::ui::ScopedRecordingPresenter boxes;
  calcContext.StoreRow({});
  SpectralMeasurements measured;
  measured.SetSpectralRecords(Flat(280, 2500, 5, 0.08, 0.85));
  const BandFit& solar = measured.FitBand(Band::Sol, 0, 5);
  // Every interval of the band holds a point: all the weight but that of its last wavelength, the
  // weights of a band adding up to 1.
  EXPECT_NEAR(solar.coverage, 1 - BandWeight(calcContext, Band::Sol, BandSize(calcContext, Band::Sol)), 1e-9);
  ASSERT_TRUE(solar.spectrum);
  EXPECT_NEAR(solar.spectrum->t.at(20), 0.85, 1e-12);
  EXPECT_EQ(measured.AvailableCount(Band::Vis, 0, 5), BandSize(calcContext, Band::Vis));
  EXPECT_EQ(measured.AvailableCount(Band::Sol, 30, 2), 0);  // no points there
  EXPECT_EQ(&measured.FitBand(Band::Sol, 0, 5), &solar);  // the fit made before, where it was
  EXPECT_NEAR(solar.spectrum->t.at(20), 0.85, 1e-12);

  // Other points, in the same windows: the fits of the earlier points are gone.
  measured.SetSpectralRecords(Flat(280, 2500, 5, 0.1, 0.5));
  ASSERT_TRUE(measured.FitBand(Band::Sol, 0, 5).spectrum);
  EXPECT_NEAR(measured.FitBand(Band::Sol, 0, 5).spectrum->t.at(20), 0.5, 1e-12);
  measured.SetSpectralRecords(Flat(1500, 2500, 5, 0.1, 0.5));
  EXPECT_FALSE(measured.FitBand(Band::Vis, 0, 5).spectrum);
  EXPECT_EQ(measured.FitBand(Band::Vis, 0, 5).coverage, 0);
  EXPECT_EQ(measured.AvailableCount(Band::Sol, 0, 5), 0);
  EXPECT_TRUE(boxes->Boxes().empty());
}

}  // namespace
}  // namespace qor::calc
