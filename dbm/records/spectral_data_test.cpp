/*
 * Exercises the pane spectrum through its public methods, from allocation and refused writes to
 * unit conversion, the infrared test and cloning, then the clones of a glazing structure and an
 * availability record. Each test builds its own objects, so no state passes from one to the next.
 * Failures are checked by handing Raises a lambda and the expected error; reading the object again
 * afterwards shows whether the refused call left it unchanged.
 */
#include "spectral_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "availability.h"
#include "glazing_codes.h"
#include "glazing_data.h"
#include "glazing_structure.h"
#include "testing/expected_errors.h"

namespace qor::dbm {
namespace {

using automation::Raises;
using testing::kInvalidArgument;
using testing::kNaN;
using testing::kOutOfRange;

TEST(PaneSpectrum, AllocateMakesZeroedPointsAnew) {
  SpectralData s;
  EXPECT_TRUE(Raises([&] { s.count(); }, kOutOfRange));
  EXPECT_TRUE(Raises([&] { s.HasIRData(); }, kOutOfRange));
  EXPECT_TRUE(Raises([&] { s.ShallowClone(); }, kOutOfRange));
  // The argument is the highest index, not a count, so 0 makes one point.
  s.Allocate(0);
  EXPECT_EQ(s.count(), 1u);
  // Stored values cannot be negative, so a sum of 0 means that all five are 0.
  EXPECT_EQ(s.wl(0) + s.Tf(0) + s.Tb(0) + s.Rf(0) + s.Rb(0), 0.0f);
  s.SetWavelengthUnit(GlazingWavelengthUnit::Nanometres);
  s.SetTf(0, 0.8f);
  // The unit and the 0.8 set just before tell apart what a second Allocate keeps (the unit) and
  // what it resets (the values).
  s.Allocate(99);
  EXPECT_EQ(s.count(), 100u);
  EXPECT_EQ(s.Tf(0), 0.0f);
  EXPECT_EQ(s.WavelengthUnit(), GlazingWavelengthUnit::Nanometres);
  EXPECT_TRUE(Raises([&] { s.Allocate(-1); }, kOutOfRange));
  EXPECT_EQ(s.count(), 100u);
}

TEST(PaneSpectrum, RefusesNegativeValuesAndIndexesOutsideItsPoints) {
  SpectralData s;
  s.Allocate(4);
  s.SetTf(3, 1.2f);  // no upper limit
  EXPECT_EQ(s.Tf(3), 1.2f);
  EXPECT_TRUE(Raises([&] { s.SetTf(3, -0.001f); }, kInvalidArgument));
  EXPECT_TRUE(Raises([&] { s.SetRb(3, kNaN); }, kInvalidArgument));
  // Still 1.2: the refused -0.001 did not reach the point.
  EXPECT_EQ(s.Tf(3), 1.2f);
  // Allocate(4) made the indexes 0 to 4, so 5 is the first one outside.
  EXPECT_TRUE(Raises([&] { s.Setwl(5, 1.0f); }, kOutOfRange));
  EXPECT_TRUE(Raises([&] { s.wl(-1); }, kOutOfRange));
}

TEST(PaneSpectrum, ConvertsWavelengthsBetweenNanometresAndMicrometres) {
  SpectralData nm;
  nm.SetWavelengthUnit(GlazingWavelengthUnit::Nanometres);
  nm.Allocate(0);
  nm.Setwl(0, 2500);
  EXPECT_FLOAT_EQ(nm.ConvertedWl(0, GlazingWavelengthUnit::Micrometres), 2.5f);
  EXPECT_EQ(nm.ConvertedWl(0, GlazingWavelengthUnit::Nanometres), 2500.0f);
  // Neither conversion applies to this pair of units, so the stored number comes back as it is.
  EXPECT_EQ(nm.ConvertedWl(0, GlazingWavelengthUnit::Wavenumber), 2500.0f);

  SpectralData um;
  // The unit is not set here: um keeps the initial 0, which the expectations below take as
  // micrometres.
  um.Allocate(1);
  um.Setwl(0, 0.3f);
  um.Setwl(1, 0.5f);
  um.SetTf(1, 0.7f);
  EXPECT_EQ(um.ConvertedWl(0, GlazingWavelengthUnit::Nanometres), static_cast<float>(0.3f / 0.001));
  for (const float micrometres : {2.005f, 0.305f, 12.345f, 99.99f}) {  // the decimal, not its binary neighbour
    SpectralData one;
    one.Allocate(0);
    one.Setwl(0, micrometres);
    // An exact comparison: 2.005f has to come out as 2005 and 12.345f as 12345, without a trace of
    // the binary error of the float.
    EXPECT_EQ(one.ConvertedWl(0, GlazingWavelengthUnit::Nanometres), std::round(micrometres * 1000.0)) << micrometres;
  }

  // The arrays have three elements for two points, and the -1 makes an element that was not
  // written recognisable.
  std::vector<float> wl(3, -1), tf(3, -1), tb(3), rf(3), rb(3);
  um.GetDataArrays(GlazingWavelengthUnit::Nanometres, wl, tf, tb, rf, rb);
  EXPECT_FLOAT_EQ(wl[1], 500.0f);
  EXPECT_EQ(tf[1], 0.7f);
  EXPECT_EQ(wl[2], -1.0f);  // beyond the spectrum: left as it was
  std::vector<double> dwl(2), dtf(2), dtb(2), drf(2), drb(2);
  um.GetDataArraysAsDoubles(GlazingWavelengthUnit::Micrometres, dwl, dtf, dtb, drf, drb);
  // The double is the widened float, which differs from the decimal 0.3.
  EXPECT_EQ(dwl[0], static_cast<double>(0.3f));
  EXPECT_EQ(dtf[1], static_cast<double>(0.7f));
  // Only the wavelength array is too short, one element for two points, so a single short array is
  // enough for the refusal.
  std::vector<float> shortArray(1);
  EXPECT_TRUE(Raises([&] { um.GetDataArrays(0, shortArray, tf, tb, rf, rb); }, kOutOfRange));
}

TEST(PaneSpectrum, HasIRDataLooksAtTheLargestWavelength) {
  struct Case {
    std::vector<float> wavelengths;
    std::int32_t unit;
    bool ir;
  };
  // The rows around 5000 nm fix the limit as exclusive, and the row starting with 25 fails if only
  // the last point is looked at.
  const Case cases[] = {
      {{300, 2500}, GlazingWavelengthUnit::Nanometres, false},
      {{300, 5000.1f}, GlazingWavelengthUnit::Nanometres, true},
      {{300, 5000}, GlazingWavelengthUnit::Nanometres, false},
      {{25, 0.3f}, GlazingWavelengthUnit::Micrometres, true},  // descending order
      {{0.3f, 5}, GlazingWavelengthUnit::Micrometres, false},
  };
  for (const Case& c : cases) {
    SpectralData s;
    s.SetWavelengthUnit(c.unit);
    // Two wavelengths need the upper bound 1.
    s.Allocate(static_cast<std::ptrdiff_t>(c.wavelengths.size()) - 1);
    for (std::size_t i = 0; i < c.wavelengths.size(); ++i) s.Setwl(static_cast<std::ptrdiff_t>(i), c.wavelengths[i]);
    EXPECT_EQ(s.HasIRData(), c.ir) << c.wavelengths.front() << " " << c.wavelengths.back();
  }
}

TEST(PaneSpectrum, ShallowCloneCopiesUnitAndPoints) {
  SpectralData s;
  s.SetWavelengthUnit(GlazingWavelengthUnit::Nanometres);
  s.Allocate(1);
  s.Setwl(1, 400);
  s.SetRb(1, 0.25f);
  const auto clone = s.ShallowClone();
  // Changed after the clone was made: the clone still reads 0.25 below, so it has points of its
  // own.
  s.SetRb(1, 0.5f);
  EXPECT_EQ(clone->WavelengthUnit(), GlazingWavelengthUnit::Nanometres);
  EXPECT_EQ(clone->count(), 2u);
  EXPECT_EQ(clone->wl(1), 400.0f);
  EXPECT_EQ(clone->Rb(1), 0.25f);
}

// The clone copies the plain values but shares the GlazingData record: a product name set through
// the clone is read back through the original. A refused thickness of -1 leaves the 6 in place.
TEST(GlazingStructure, ThicknessCheckAndSharedRecordInClones) {
  GlazingStructure layer;
  EXPECT_FALSE(layer.HasReference());
  layer.SetThickness(6);
  EXPECT_TRUE(Raises([&] { layer.SetThickness(-1); }, kInvalidArgument));
  EXPECT_EQ(layer.Thickness(), 6.0f);
  layer.Setfilename("clear6.txt");
  layer.SetFlipped(true);
  layer.SetFileGlazingData(std::make_shared<GlazingData>());
  EXPECT_TRUE(layer.HasReference());
  const auto clone = layer.ShallowClone();
  EXPECT_EQ(clone->filename(), "clear6.txt");
  EXPECT_EQ(clone->Thickness(), 6.0f);
  EXPECT_TRUE(clone->Flipped());
  clone->FileGlazingData()->Setproductname("seen by both");
  EXPECT_EQ(layer.FileGlazingData()->productname(), "seen by both");
}

TEST(Availability, ShallowCloneCopiesBothTexts) {
  Availability a;
  a.SetRegion("EU");
  a.SetAlternateProductName("Clear");
  const auto clone = a.ShallowClone();
  // The clone must keep "EU", which shows that it does not share the text with the original.
  a.SetRegion("US");
  EXPECT_EQ(clone->Region(), "EU");
  EXPECT_EQ(clone->AlternateProductName(), "Clear");
}

}  // namespace
}  // namespace qor::dbm
