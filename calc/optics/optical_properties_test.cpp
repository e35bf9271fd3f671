/*
 * Checks the storage of the optical property set, its integration to band values and the colour
 * rendering index. Probe opens the matrices, so a value written through a named accessor can be
 * looked up by row and column and a mixed-up band or side shows at once. The integration tests
 * fill spectra whose band value is known beforehand and change the settings of the shared
 * calculation context, which their fixture resets. Values are stored as float, so many
 * expectations compare with the float nearest to the number written.
 */
#include "optics/optical_properties.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/library_state.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// Exposes the matrices, so that tests see which cell an accessor addresses.
class Probe : public OpticalProperties {
public:
  using OpticalPropertySet::Values;
};

constexpr int kSol = 56, kUv = 20, kVis = 41;
// The sums are 60 and 80, so the first UV wavelength is in row 61 and the first visual one in row
// 81.
constexpr int kUvRow0 = 4 + kSol, kVisRow0 = 4 + kSol + kUv;  // rows before wavelength 1 of UV, visual

TEST(OpticalPropertySet, InitShapesEveryMatrixForTheBandsInUse) {
  Probe set;
  set.Init(11, 0, 0, 41);
  for (PropertyMatrix m : {PropertyMatrix::Rout, PropertyMatrix::TinBD}) {
    // Bands that are not in use take no rows: 4 + 0 + 0 + 41 gives 45.
    EXPECT_EQ(set.Values(m).Rows(), 45);
    EXPECT_EQ(set.Values(m).Cols(), 11);
  }
  // Last column and last visual wavelength, which must land in the last cell, (45, 11).
  set.SetRinVisSpectral(11, 41, 0.5);
  EXPECT_EQ(set.Values(PropertyMatrix::Rin)(45, 11), 0.5f);
  EXPECT_EQ(set.NumColumns(), 11);
  EXPECT_EQ(set.NumVisual(), 41);
  EXPECT_EQ(set.NumSolar(), 0);
  EXPECT_EQ(set.Ra(11), 0);

  set.Init(1, kSol, kUv, kVis);  // a second Init replaces the storage
  EXPECT_EQ(set.Values(PropertyMatrix::Rin).Rows(), 4 + kSol + kUv + kVis);
  // Row 45 now belongs to solar wavelength 41, no longer to the visual band, and starts at zero.
  EXPECT_EQ(set.Values(PropertyMatrix::Rin)(45, 1), 0.0f);
}

TEST(OpticalPropertySet, SpectralAccessorsAddressTheirMatrixAndRow) {
  using Setter = void (OpticalPropertySet::*)(int, int, double);
  using Getter = double (OpticalPropertySet::*)(int, int) const;
  struct Case {
    Setter set;
    Getter get;
    PropertyMatrix matrix;
    int firstRow;  // row of wavelength 1
  };
  // Each row pairs a setter with its getter and the cell they should share. Between them the rows
  // visit all eight matrices, and each of the three bands at least twice.
  const Case cases[] = {
      {&OpticalPropertySet::SetRoutSolSpectral, &OpticalPropertySet::GetRoutSolSpectral, PropertyMatrix::Rout, 5},
      {&OpticalPropertySet::SetRinUVSpectral, &OpticalPropertySet::GetRinUVSpectral, PropertyMatrix::Rin, kUvRow0 + 1},
      {&OpticalPropertySet::SetToutVisSpectral, &OpticalPropertySet::GetToutVisSpectral, PropertyMatrix::Tout,
       kVisRow0 + 1},
      {&OpticalPropertySet::SetTinSolSpectral, &OpticalPropertySet::GetTinSolSpectral, PropertyMatrix::Tin, 5},
      {&OpticalPropertySet::SetRoutBDUVSpectral, &OpticalPropertySet::GetRoutBDUVSpectral, PropertyMatrix::RoutBD,
       kUvRow0 + 1},
      {&OpticalPropertySet::SetRinBDVisSpectral, &OpticalPropertySet::GetRinBDVisSpectral, PropertyMatrix::RinBD,
       kVisRow0 + 1},
      {&OpticalPropertySet::SetToutBDSolSpectral, &OpticalPropertySet::GetToutBDSolSpectral, PropertyMatrix::ToutBD,
       5},
      {&OpticalPropertySet::SetTinBDVisSpectral, &OpticalPropertySet::GetTinBDVisSpectral, PropertyMatrix::TinBD,
       kVisRow0 + 1},
  };
  for (const Case& c : cases) {
    Probe set;
    set.Init(11, kSol, kUv, kVis);
    (set.*c.set)(4, 3, 0.1);
    // Column 4, wavelength 3: two rows below the first one, so row 7 for solar, 63 for UV and 83
    // for visual. The matrix is indexed by row first, the accessor by column first.
    EXPECT_EQ(set.Values(c.matrix)(c.firstRow + 2, 4), 0.1f);  // stored as the nearest float
    // Reading back gives the stored float widened to double, which differs from the double 0.1;
    // hence the cast.
    EXPECT_EQ((set.*c.get)(4, 3), static_cast<double>(0.1f));
    (set.*c.set)(4, OpticalPropertySet::kBandRow, 0.25);  // wavelength index -1: the band row
    // The band rows are 1 for solar, 2 for UV and 3 for visual, found here from the first spectral
    // row of the case.
    const int bandRow = c.firstRow == 5 ? 1 : c.firstRow == kUvRow0 + 1 ? 2 : 3;
    EXPECT_EQ(set.Values(c.matrix)(bandRow, 4), 0.25f);
  }
}

TEST(OpticalPropertySet, BandAndVectorAccessors) {
  Probe set;
  set.Init(11, kSol, kUv, kVis);
  // Wavelength index -1 in the spectral setter and the plain band getter must reach the same cell.
  set.SetRoutSolSpectral(3, -1, 0.2);
  EXPECT_EQ(set.GetRoutSol(3), static_cast<double>(0.2f));
  set.SetTinUV(2, 0.3);
  EXPECT_EQ(set.Values(PropertyMatrix::Tin)(2, 2), 0.3f);
  set.SetToutBDVis(11, 0.4);
  EXPECT_EQ(set.Values(PropertyMatrix::ToutBD)(3, 11), 0.4f);

  set.SetRefractiveIndexVis(1.52);
  set.SetAbsorptionCoefficientUV(7.5);
  EXPECT_EQ(set.GetRefractiveIndexVis(), static_cast<double>(1.52f));
  // 7.5 has an exact float representation, so no cast is needed, unlike for 1.52 above.
  EXPECT_EQ(set.GetAbsorptionCoefficientUV(), 7.5);
  EXPECT_EQ(set.GetRefractiveIndexSol(), 0);
  set.SetRefractiveIndexSolSpectral(-1, 1.6);  // the band entry
  EXPECT_EQ(set.GetRefractiveIndexSol(), static_cast<double>(1.6f));
}

TEST(OpticalPropertySet, KindAndSideCodesOfSetReflectanceAndSetTransmittance) {
  struct Case {
    int kind, side;
    PropertyMatrix reflectance, transmittance;
    int row;  // of wavelength 5
  };
  // Kind 1 is solar, 2 visual and 3 UV. Side 1 selects the indoor matrices, while 0 and 2 both
  // select the outdoor ones. Wavelength 5 is therefore in row 9, 85 or 65.
  const Case cases[] = {
      {1, 1, PropertyMatrix::Rin, PropertyMatrix::Tin, 4 + 5},
      {1, 0, PropertyMatrix::Rout, PropertyMatrix::Tout, 4 + 5},
      {2, 1, PropertyMatrix::Rin, PropertyMatrix::Tin, kVisRow0 + 5},
      {2, 2, PropertyMatrix::Rout, PropertyMatrix::Tout, kVisRow0 + 5},
      {3, 0, PropertyMatrix::Rout, PropertyMatrix::Tout, kUvRow0 + 5},
      {3, 1, PropertyMatrix::Rin, PropertyMatrix::Tin, kUvRow0 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " side " << c.side);
    Probe set;
    set.Init(11, kSol, kUv, kVis);
    set.SetReflectance(c.kind, c.side, 1, 5, 0.5);
    set.SetTransmittance(c.kind, c.side, 1, 5, 0.75);
    EXPECT_EQ(set.Values(c.reflectance)(c.row, 1), 0.5f);
    EXPECT_EQ(set.Values(c.transmittance)(c.row, 1), 0.75f);
    set.SetReflectance(c.kind, c.side, 2, -1, 0.125);
    // The kinds do not follow the order of the band rows: kind 2, visual, goes to row 3 and kind
    // 3, UV, to row 2.
    EXPECT_EQ(set.Values(c.reflectance)(c.kind == 1 ? 1 : c.kind == 2 ? 3 : 2, 2), 0.125f);
  }
  // Kind 4 writes nothing anywhere.
  Probe set;
  set.Init(2, kSol, kUv, kVis);
  // Codes on either side of the valid range. The scan below reads every cell of the four matrices,
  // so a write to a wrong place would be noticed too.
  for (int kind : {0, 4}) {
    set.SetReflectance(kind, 0, 1, 5, 0.5);
    set.SetTransmittance(kind, 1, 1, 5, 0.5);
  }
  for (PropertyMatrix m : {PropertyMatrix::Rout, PropertyMatrix::Rin, PropertyMatrix::Tout, PropertyMatrix::Tin})
    for (int row = 1; row <= set.Values(m).Rows(); ++row)
      for (int column = 1; column <= 2; ++column) ASSERT_EQ(set.Values(m)(row, column), 0.0f);
}

TEST(OpticalPropertySet, SizedForTheGridInForce) {
  CalcContext grid;  // a grid of its own, so the library's grid stays at 10 angles
  OpticalPropertySet angular, normal;
  angular.Init(grid.Count() + 1, 0, 0, kVis);
  normal.Init(1, 0, 0, kVis);
  EXPECT_TRUE(angular.SizedFor(grid));
  // Now 19 angles, so 20 columns are needed and the set with 11 no longer fits. The single column
  // for normal incidence fits either grid.
  grid.Build(2);
  EXPECT_FALSE(angular.SizedFor(grid));
  EXPECT_TRUE(normal.SizedFor(grid));
  angular.Init(grid.Count() + 1, 0, 0, kVis);
  EXPECT_TRUE(angular.SizedFor(grid));
  angular.SetToutVisSpectral(20, 1, 0.5);  // the diffuse column of the 19-angle grid
}

TEST(OpticalPropertySetDeathTest, MisuseIsReported) {
  {
    qor::ui::ScopedRecordingPresenter boxes;
    OpticalPropertySet set;
    // Zero columns cannot be stored; the failure is reported in a box and the test goes on.
    set.Init(0, 0, 0, 0);
    ASSERT_EQ(boxes->Boxes().size(), 1u);
    EXPECT_EQ(boxes->Boxes()[0].text, "InitMatrix failed !");
    EXPECT_EQ(boxes->Boxes()[0].caption, "QOR-error");
  }
  OpticalPropertySet set;
  // Each of these calls runs in a child process that ends with code 3, so the test itself can
  // continue with the next misuse.
  EXPECT_EXIT(set.GetRoutSol(1), testing::ExitedWithCode(3), "");  // before Init
  set.Init(11, 0, 0, kVis);
  // One past the last column, 11, and in the next line one past the last visual wavelength, 41.
  EXPECT_EXIT(set.GetToutVis(12), testing::ExitedWithCode(3), "");
  EXPECT_EXIT(set.SetToutVisSpectral(1, 42, 0.5), testing::ExitedWithCode(3), "");
}

class BandIntegration : public testing::Test {
protected:
  // The context is shared by all tests, so the settings are put back to an empty row before and
  // after each one; otherwise an air mass chosen here would change the solar weights elsewhere.
  void SetUp() override { calcContext.StoreRow({}); }
  void TearDown() override { calcContext.StoreRow({}); }

  // Every spectral row of the four direct matrices gets value(wavelength) in every column.
  static void Fill(Probe& set, double (*value)(double)) {
    // Solar values go to all four matrices, UV and visual values only to Tout, so the tests can
    // judge those two bands by their transmittance alone.
    for (int c = 1; c <= set.NumColumns(); ++c) {
      for (int k = 1; k <= set.NumSolar(); ++k) {
        const double v = value(calcContext.SolWavelength(k));
        set.SetRoutSolSpectral(c, k, v);
        set.SetRinSolSpectral(c, k, v);
        set.SetToutSolSpectral(c, k, v);
        set.SetTinSolSpectral(c, k, v);
      }
      for (int k = 1; k <= set.UvCount(); ++k) set.SetToutUVSpectral(c, k, value(calcContext.UvWavelength(k)));
      for (int k = 1; k <= set.NumVisual(); ++k) set.SetToutVisSpectral(c, k, value(calcContext.VisWavelength(k)));
    }
  }
};

// A constant spectrum must return its own value if the weights of a band add up to 1. For the
// visual band the expected sum is 0.999999, which gives 0.7999992.
TEST_F(BandIntegration, ConstantSpectrumGivesItsValue) {
  Probe set;
  set.Init(11, kSol, kUv, kVis);
  Fill(set, [](double) { return 0.8; });
  set.IntegrateSolAll();
  set.IntegrateUvAll();
  set.IntegrateVisAll();
  for (int c = 1; c <= 11; ++c) {
    EXPECT_NEAR(set.GetRoutSol(c), 0.8, 1e-6) << c;
    EXPECT_NEAR(set.GetTinSol(c), 0.8, 1e-6) << c;
    EXPECT_NEAR(set.GetToutUV(c), 0.8, 1e-6) << c;
    EXPECT_NEAR(set.GetToutVis(c), 0.8 * 0.999999, 1e-6) << c;
  }
}

TEST_F(BandIntegration, StepSpectrumGivesTheSolarShareBelow780nmOfEachWeighting) {
  // Hand sums of the EN 410 weights from 300 to 780 nm: 6042 (air mass 1) and 6494 (air mass 2) in 1e-4.
  const struct {
    SettingsRow settings;
    // An empty settings row is expected to weight like air mass 2, and so is air mass 1.5; only
    // air mass 1 gives the smaller share.
    double expected;
  } cases[] = {{{.airmass1 = 1}, 0.6042}, {{.airmass15 = 1}, 0.6494}, {{.airmass2 = 1}, 0.6494}, {{}, 0.6494}};
  for (const auto& c : cases) {
    // The settings must be stored before integrating, because the weights are taken from the
    // context at that moment.
    calcContext.StoreRow(c.settings);
    Probe set;
    set.Init(1, kSol, 0, 0);
    // The step includes 780 nm itself, so the result is just the sum of the weights up to and
    // including that wavelength.
    Fill(set, [](double wavelength) { return wavelength <= 780 ? 1.0 : 0.0; });
    set.IntegrateSol(1);
    EXPECT_NEAR(set.GetToutSol(1), c.expected, 1e-6);
    EXPECT_NEAR(set.GetRoutSol(1), c.expected, 1e-6);
  }
}

TEST_F(BandIntegration, BandWithoutSpectralRowsKeepsItsValuesAndBeamToDiffuseIsNotIntegrated) {
  Probe set;
  set.Init(11, kSol, 0, kVis);
  // There are no UV rows, so this band value must outlive IntegrateUvAll.
  set.SetToutUV(5, 0.3);
  set.SetRoutBDSol(5, 0.7);
  // Gives the beam-to-diffuse matrix a spectral value as well; had it been integrated, the 0.7 in
  // its band row would have been replaced.
  set.SetRoutBDSolSpectral(5, 1, 0.2);
  set.IntegrateUvAll();
  set.IntegrateSolAll();
  EXPECT_EQ(set.GetToutUV(5), static_cast<double>(0.3f));
  EXPECT_EQ(set.Values(PropertyMatrix::RoutBD)(1, 5), 0.7f);
  EXPECT_EQ(set.GetToutSol(5), 0);  // recomputed from zero spectra
}

TEST_F(BandIntegration, ColourRenderingOfTheTransmittedLight) {
  qor::ui::ScopedRecordingPresenter boxes;
  // The colour calculation needs data that the context reads first; without them the expected 100
  // would mean nothing.
  ASSERT_EQ(calcContext.Read(), 1);
  Probe set;
  set.Init(11, 0, 0, kVis);
  // An equal share at every wavelength dims the light without changing its colour, so Ra must be
  // 100.
  Fill(set, [](double) { return 0.9; });
  set.SetToutVisSpectral(11, 1, 0.0);  // one column differs; Ra there is still a whole number
  set.CalcRaNormal();
  EXPECT_EQ(set.Ra(1), 100);
  for (int c = 2; c <= 11; ++c) set.CalcRaAtAngle(c);
  EXPECT_EQ(set.Ra(11), std::trunc(set.Ra(11)));

  Probe dark;  // zero luminance stores 0
  dark.Init(1, 0, 0, kVis);
  dark.CalcRaNormal();
  EXPECT_EQ(dark.Ra(1), 0);

  // Without visual rows nothing is calculated, and Ra keeps the 0 that Init gave it.
  Probe noVisual;
  noVisual.Init(1, kSol, 0, 0);
  noVisual.CalcRaNormal();
  EXPECT_EQ(noVisual.Ra(1), 0);
  EXPECT_TRUE(boxes->Boxes().empty());
}

}  // namespace

}  // namespace qor::calc
