// The pane kinds on records made in memory: the slab, cubic and estimation models against their
// worked numbers and against closed forms of an absorption-free slab, the guards of the slab
// inversion, the kind selection, and the fit of the spectral kinds band by band.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "optics/pane_estimated.h"
#include "optics/pane_multi.h"
#include "optics/pane_single.h"
#include "optics/pane_table.h"
#include "optics/spectral_pane_estimated.h"
#include "optics/spectral_pane_film.h"
#include "optics/spectral_pane_multi.h"
#include "optics/spectral_pane_single.h"
#include "data/library_state.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// An angle record with the same outdoor and indoor values in each band (rIn differs where given).
Data_record_int AngleRecord(int angle, double r, double t, double rIn = -1) {
  // A negative indoor reflectance stands for "same as outdoor", so a real value of 0 can still be
  // passed.
  if (rIn < 0) rIn = r;
  return Data_record_int(nullptr, 1, angle, {r, rIn, t, t, r, rIn, t, t, r, rIn, t, t});
}

// Thickness and records must be set before Prepare, which reads the records and sizes the matrix.
// The pane holds plain pointers to the records, so the caller's local records must outlive it.
template <typename PaneType>
std::unique_ptr<PaneType> PreparedPane(double thickness, std::vector<Data_record_int*> records) {
  auto pane = std::make_unique<PaneType>();
  pane->thickness = thickness;
  pane->SetAngleRecords(std::move(records));
  pane->Prepare();
  return pane;
}

// At 0 degrees the numbers can be checked by hand: n 1.520 gives a face reflectance of
// (0.52/2.52)^2 = 0.0426, and alpha 0.0100 per mm over 4 mm lets exp(-0.04) = 0.961 through. Then
// T = 0.9574^2 * 0.961 / (1 - 0.0426^2 * 0.961^2) = 0.882.
TEST(UncoatedPane, WorkedNumbersOfTheFourMillimetrePane) {
  Data_record_int record = AngleRecord(0, 0.0787, 0.8822);
  auto pane = PreparedPane<PaneSingle>(4, {&record});
  pane->Calculate(1, 0);
  EXPECT_NEAR(pane->GetRefractiveIndexSol(), 1.520, 5e-4);
  EXPECT_NEAR(pane->GetAbsorptionCoefficientSol(), 0.0100, 5e-5);
  struct Case {
    int column;  // 10-angle grid: 30 degrees is column 4; 11 is hemispherical
    double r, t;
  };
  // Column 7 is 60 degrees. The face reflectance, averaged over both polarisations before the slab
  // formula, is 0.0925 and the longer path lets 0.9525 through, so T = 0.9075^2 * 0.9525 / (1 -
  // 0.0925^2 * 0.9525^2) = 0.7906. Averaging the two slab results instead would give about 0.802
  // and fail.
  const Case cases[] = {{1, 0.0787, 0.8822}, {4, 0.0813, 0.8773}, {7, 0.1621, 0.7906},
                        {9, 0.5423, 0.4081}, {10, 1, 0},          {11, 0.1546, 0.8011}};
  for (const Case& c : cases) {
    // The record has equal values in each band and on both faces, so one expected number serves
    // for outdoor, indoor, solar and visual alike.
    for (double r : {pane->GetRoutSol(c.column), pane->GetRinSol(c.column), pane->GetRoutVis(c.column)})
      EXPECT_NEAR(r, c.r, 2e-4) << c.column;
    for (double t : {pane->GetToutSol(c.column), pane->GetTinUV(c.column)}) EXPECT_NEAR(t, c.t, 2e-4) << c.column;
  }
}

TEST(UncoatedPane, AbsorptionFreeSlabFollowsTheClosedForm) {
  // Without absorption a slab of face reflectance r transmits (1 - r)/(1 + r) and reflects 2r/(1 + r).
  for (double n : {1.3, 1.5, 1.9, 2.4}) {
    // For n = 1.5 the face reflectance is (0.5/2.5)^2 = 0.04, so t = 0.96/1.04 = 0.9231 and rho =
    // 0.08/1.04 = 0.0769, which add up to 1.
    const double r = std::pow((n - 1) / (n + 1), 2);
    const double t = (1 - r) / (1 + r), rho = 2 * r / (1 + r);
    const Pane::SlabConstant c = Pane::SlabConstants(t, rho, 4);
    EXPECT_NEAR(c.n, n, 1e-6 * n) << n;
    EXPECT_NEAR(c.alpha, 0, 1e-6) << n;
    PaneSingle pane;
    // SlabConstants takes the thickness as an argument but SlabAtAngle does not, so the pane must
    // carry the same 4 mm. Neither needs Prepare.
    pane.thickness = 4;
    const RT normal = pane.SlabAtAngle(0, c.n, c.alpha);
    EXPECT_NEAR(normal.T, t, 1e-6);
    EXPECT_NEAR(normal.R, rho, 1e-6);
    // Energy is conserved at every angle.
    for (double angle : {20.0, 50.0, 75.0}) {
      const RT v = pane.SlabAtAngle(angle, c.n, c.alpha);
      EXPECT_NEAR(v.R + v.T, 1, 1e-9) << angle;
    }
  }
}

TEST(UncoatedPane, TheInversionReproducesTheMeasuredValuesAtNormalIncidence) {
  // Each row is T, R, thickness: transmittance comes first, the reverse of AngleRecord. The rows
  // run from a clear pane to one that absorbs 0.65 of the light (0.05 + 0.30 leaves 0.65).
  const double cases[][3] = {{0.8822, 0.0787, 4}, {0.40, 0.05, 6}, {0.05, 0.30, 10}, {0.70, 0.20, 2}};
  for (const auto& c : cases) {
    PaneSingle pane;
    pane.thickness = c[2];
    const Pane::SlabConstant constants = Pane::SlabConstants(c[0], c[1], c[2]);
    const RT v = pane.SlabAtAngle(0, constants.n, constants.alpha);
    EXPECT_NEAR(v.T, c[0], 1e-6);
    EXPECT_NEAR(v.R, c[1], 1e-6);
  }
}

TEST(UncoatedPane, OutOfRangeInputsGiveFiniteFractions) {
  // These inputs have no exact slab behind them or sit on the limits of the inversion. The test
  // asks for usable results, not particular ones: finite constants, and fractions between 0 and 1
  // at each angle.
  const double cases[][3] = {
      {0.6, 0.5, 4},   // R + T > 1
      {0.5, 0.3, 0},   // no thickness
      {5e-7, 0.1, 4},  // nearly opaque
      {0, 0, 4},      {1, 1, 4}, {0, 1, 4}, {1.02, 0.05, 4}, {-0.1, -0.1, 4}, {1, 0, 0}};
  PaneSingle pane;
  for (const auto& c : cases) {
    pane.thickness = c[2];
    const Pane::SlabConstant constants = Pane::SlabConstants(c[0], c[1], c[2]);
    // An assertion, because a non-finite constant would make the checks at the angles below fail
    // with it and hide the cause.
    ASSERT_TRUE(std::isfinite(constants.n) && std::isfinite(constants.alpha)) << c[0] << " " << c[1] << " " << c[2];
    for (double angle : {0.0, 30.0, 60.0, 80.0, 90.0, -30.0}) {
      const RT v = pane.SlabAtAngle(angle, constants.n, constants.alpha);
      EXPECT_TRUE(v.R >= 0 && v.R <= 1 + 1e-9 && v.T >= 0 && v.T <= 1 + 1e-9) << angle << " " << c[0] << " " << c[1];
    }
    const RT h = pane.SlabHemispherical(constants.n, constants.alpha);
    EXPECT_TRUE(std::isfinite(h.R) && std::isfinite(h.T));
  }
  // A nearly opaque pane transmits nothing at any angle.
  pane.thickness = 4;
  // The comparison is with exactly 0: a transmittance of 5e-7 must be cut off, not merely come out
  // very small.
  const Pane::SlabConstant opaque = Pane::SlabConstants(5e-7, 0.1, 4);
  EXPECT_EQ(pane.SlabAtAngle(30, opaque.n, opaque.alpha).T, 0);
}

TEST(UncoatedPane, MeasuredTAboveOneIsLimitedOnlyForTheModel) {
  Data_record_int record = AngleRecord(0, 0.05, 1.02);
  auto pane = PreparedPane<PaneSingle>(4, {&record});
  pane->Calculate(1, 0);
  // SlabBand writes from column 2 on, so column 1 still shows the measured 1.02, while column 4
  // comes from the model and stays within 1.
  EXPECT_NEAR(pane->GetToutSol(1), 1.02, 1e-6);
  EXPECT_TRUE(pane->GetToutSol(4) <= 1.0);
}

TEST(UncoatedPane, WithoutARecordAtZeroDegreesNothingIsComputed) {
  // Prepare accepts a first record within 1e-6 of 0 degrees. With 30 degrees it sets no flags and
  // makes a single column, so SlabBand returns at once although Calculate asks for angles.
  Data_record_int record = AngleRecord(30, 0.1, 0.8);
  auto pane = PreparedPane<PaneSingle>(4, {&record});
  pane->Calculate(1, 1);
  EXPECT_EQ(pane->NumColumns(), 1);
  EXPECT_EQ(pane->SolAngular + pane->VisAngular + pane->UvAngular, 0);
}

TEST(MultiLayerPane, CubicThroughTheThreeMeasurements) {
  Data_record_int r0 = AngleRecord(0, 0.10, 0.75), r30 = AngleRecord(30, 0.11, 0.73), r60 = AngleRecord(60, 0.18, 0.62);
  auto pane = PreparedPane<PaneMulti>(4, {&r0, &r30, &r60});
  pane->Calculate(1, 0);
  // The curve is a cubic in the cosine of the angle, through the three measurements and through R
  // = 1, T = 0 at 90 degrees. At 80 degrees (column 9) the weights of the four points are 0.586,
  // -1.103, 1.086 and 0.431, so R = 0.0586 - 0.1213 + 0.1954 + 0.431 = 0.564. A cubic in the angle
  // itself would give 0.139 instead of 0.102 at 10 degrees.
  const double cases[][3] = {{2, 0.1020, 0.7476}, {3, 0.1063, 0.7408}, {5, 0.1140, 0.7128}, {6, 0.1290, 0.6814},
                             {8, 0.3080, 0.5048}, {9, 0.5640, 0.3075}, {10, 1, 0},         {11, 0.1774, 0.6502},
                             {1, 0.10, 0.75},     {4, 0.11, 0.73},     {7, 0.18, 0.62}};
  for (const auto& c : cases) {
    const int column = static_cast<int>(c[0]);
    EXPECT_NEAR(pane->GetRoutSol(column), c[1], 2e-4) << column;
    EXPECT_NEAR(pane->GetToutSol(column), c[2], 2e-4) << column;
    EXPECT_EQ(pane->GetTinSol(column), pane->GetToutSol(column));
  }
}

TEST(MultiLayerPane, OnlyRecordsAtZeroThirtyAndSixtyDegreesAreTheMeasurements) {
  // 45 degrees in place of 30 leaves the cubic one point short. The angular flags stay 0, but the
  // 0-degree values are still stored and usable.
  Data_record_int r0 = AngleRecord(0, 0.10, 0.75), r45 = AngleRecord(45, 0.12, 0.70), r60 = AngleRecord(60, 0.18, 0.62);
  auto pane = PreparedPane<PaneMulti>(4, {&r0, &r45, &r60});
  EXPECT_EQ(pane->SolAngular + pane->UvAngular + pane->VisAngular, 0);
  EXPECT_EQ(pane->NumColumns(), 1);
  EXPECT_NEAR(pane->GetToutSol(1), 0.75, 1e-6);
  EXPECT_EQ(pane->SolNormal, 1);
}

TEST(EstimatedPane, WorkedNumbersOfTheSixMillimetrePane) {
  Data_record_int record = AngleRecord(0, 0.05, 0.60, 0.20);
  auto pane = PreparedPane<PaneEstimated>(6, {&record});
  pane->Calculate(1, 0);
  // The two faces reflect differently, so each gets its own slab from the shared transmittance and
  // its own reflectance.
  const Pane::SlabConstant outdoor = Pane::SlabConstants(0.60, 0.05, 6), indoor = Pane::SlabConstants(0.60, 0.20, 6);
  EXPECT_NEAR(outdoor.n, 1.469, 1e-3);
  EXPECT_NEAR(outdoor.alpha, 0.0730, 1e-4);
  EXPECT_NEAR(indoor.n, 2.165, 1e-3);
  EXPECT_NEAR(indoor.alpha, 0.0385, 1e-4);
  const int c60 = calcContext.Find(60);
  EXPECT_NEAR(pane->GetRoutSol(c60), 0.1078, 2e-4);
  EXPECT_NEAR(pane->GetRinSol(c60), 0.2569, 2e-4);
  EXPECT_NEAR(pane->GetRoutVis(c60), 0.1078, 2e-4);
  // At 60 degrees the outdoor slab transmits 0.489 and the indoor slab 0.531. The solar band takes
  // their mean, 0.510; the visual band takes the indoor slab alone.
  EXPECT_NEAR(pane->GetToutSol(c60), 0.5098, 2e-4);
  EXPECT_NEAR(pane->GetToutVis(c60), 0.5306, 2e-4);
}

TEST(EstimatedPane, EqualFacesGiveTheUncoatedPane) {
  Data_record_int record = AngleRecord(0, 0.0787, 0.8822);
  auto estimated = PreparedPane<PaneEstimated>(4, {&record});
  auto single = PreparedPane<PaneSingle>(4, {&record});
  estimated->Calculate(1, 0);
  single->Calculate(1, 0);
  // With equal faces both slabs are the same, so their mean and the indoor value agree with the
  // single pane, up to the hemispherical column 11.
  for (int column = 1; column <= 11; ++column) {
    EXPECT_NEAR(estimated->GetRoutVis(column), single->GetRoutVis(column), 1e-6) << column;
    EXPECT_NEAR(estimated->GetToutSol(column), single->GetToutSol(column), 1e-6) << column;
  }
}

TEST(FullGrid, NegativeAnglesMirrorThePositiveOnes) {
  // The grid is shared state. Both panes must be prepared and calculated, and the columns looked
  // up, while the full grid is in place; Build(1) then restores the 10-angle grid that the fixed
  // column numbers of other tests rely on.
  calcContext.Build(2);
  Data_record_int record = AngleRecord(0, 0.0787, 0.8822);
  auto single = PreparedPane<PaneSingle>(4, {&record});
  single->Calculate(1, 0);
  Data_record_int r0 = AngleRecord(0, 0.10, 0.75), r30 = AngleRecord(30, 0.11, 0.73), r60 = AngleRecord(60, 0.18, 0.62);
  auto multi = PreparedPane<PaneMulti>(4, {&r0, &r30, &r60});
  multi->Calculate(1, 0);
  const int minus30 = calcContext.Find(-30), minus10 = calcContext.Find(-10), minus90 = calcContext.Find(-90);
  calcContext.Build(1);
  // 19 angles from -90 to 90 in steps of 10, plus the hemispherical column. Column 4 is still 30
  // degrees.
  EXPECT_EQ(single->NumColumns(), 20);
  EXPECT_NEAR(single->GetToutSol(minus30), single->GetToutSol(4), 1e-7);
  EXPECT_NEAR(single->GetRoutSol(minus30), single->GetRoutSol(4), 1e-7);
  EXPECT_NEAR(multi->GetToutSol(minus10), multi->GetToutSol(2), 1e-7);
  EXPECT_EQ(multi->GetRoutSol(minus90), 1);
  EXPECT_EQ(multi->GetToutSol(minus90), 0);
}

TEST(PaneKind, SelectedByTheFourFlags) {
  struct Case {
    int single, spectral, film, estimation;
    PaneKind kind;
  };
  // A flag counts as set when it is not 0, hence the -1 entries. The rows fix the precedence:
  // single layer beats estimation, estimation beats film, and film has no effect without spectral
  // data.
  const Case cases[] = {{1, 0, 0, 1, PaneKind::Single},          {-1, 0, 0, 0, PaneKind::Single},
                        {0, 0, 1, 0, PaneKind::Multi},           {0, 0, 0, -1, PaneKind::Estimated},
                        {-1, 1, 1, 1, PaneKind::SpectralSingle}, {0, 1, 0, 0, PaneKind::SpectralMulti},
                        {0, 1, 1, 0, PaneKind::SpectralFilm},    {0, 1, 1, 1, PaneKind::SpectralEstimated}};
  for (const Case& c : cases) {
    EXPECT_EQ(SelectPaneKind(c.single, c.spectral, c.film, c.estimation), c.kind);
    EXPECT_EQ(MakePane(c.kind)->Kind(), c.kind);
  }
}

TEST(PaneBase, ThermalResistanceAndTheLayerQuestions) {
  // Records the message boxes, so the test can read their text.
  qor::ui::ScopedRecordingPresenter boxes;
  PaneSingle pane;
  pane.thickness = 4;
  pane.conduction = 1.0;
  // Thickness is in mm: 4 / 1000 / 1.0 = 0.004. With zero conduction the result is 0 and a
  // message, not a division by zero.
  EXPECT_DOUBLE_EQ(pane.ThermalResistance(), 0.004);
  pane.conduction = 0;
  EXPECT_EQ(pane.ThermalResistance(), 0);
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "Conduction of pane is too small");
  pane.single_layer = -1;
  EXPECT_EQ(pane.IsNotSingleLayer(), 1);
  EXPECT_EQ(pane.UsesEstimation(), 0);
  EXPECT_EQ(MakePane(PaneKind::SpectralEstimated)->UsesEstimation(), 1);
}

// Spectral rows of one pane from first to last nm every step nm at the angle.
std::vector<Data_record> Spectrum(double angle, double first, double last, double step, double r, double t) {
  std::vector<Data_record> rows;
  // The small allowance keeps the last wavelength when a fractional step adds up to slightly more
  // than it. From 280 to 2500 by 5 gives 445 rows.
  for (double w = first; w <= last + 1e-9; w += step) rows.emplace_back(nullptr, 1, angle, w, Data_record::Values{r, r, t, 0, 0});
  return rows;
}

template <typename PaneType>
std::unique_ptr<PaneType> SpectralPane(std::vector<Data_record>& rows, std::vector<Data_record_int*> angleRecords) {
  // Follows the order of PaneTable::LinkRecord: angle records, then spectral rows, then Prepare,
  // which needs both in place.
  auto pane = std::make_unique<PaneType>();
  pane->thickness = 4;
  PaneSpectrum spectrum{1, {}};
  for (const Data_record& row : rows)
    spectrum.rows.push_back({row.Angle(), row.Wavelength(), row.ReflectionOutdoor(), row.ReflectionIndoor(),
                             row.TransmissionOutdoor(), nullptr});
  pane->SetAngleRecords(std::move(angleRecords));
  pane->SetSpectralRecords(spectrum);
  pane->Prepare();
  return pane;
}

TEST(SpectralPane, RecordsAtTheEdgeOfTheWindowAreFitted) {
  // Rows measured at 5 degrees still count as normal incidence. The spectrum is flat, so the
  // weighted band average must return the same 0.85 and 0.08.
  std::vector<Data_record> rows = Spectrum(5, 280, 2500, 5, 0.08, 0.85);
  auto pane = SpectralPane<SpectralPaneSingle>(rows, {});
  ASSERT_EQ(pane->NumSolar(), 56);
  pane->Calculate(0, 1);
  EXPECT_NEAR(pane->GetToutSol(1), 0.85, 1e-5);
  EXPECT_NEAR(pane->GetRinVis(1), 0.08, 1e-5);
}

TEST(SpectralPane, EachBandIsFittedOnItsOwnAndOnlyIntegratedBandsAreWritten) {
  qor::ui::ScopedRecordingPresenter boxes;
  // A gap in the near infrared fails the solar band.
  std::vector<Data_record> rows = Spectrum(0, 280, 800, 5, 0.08, 0.85);
  // No rows lie between 800 and 1500 nm. The UV and visual bands end before the gap and are still
  // fitted.
  for (const Data_record& row : Spectrum(0, 1500, 2500, 10, 0.08, 0.85)) rows.push_back(row);
  Data_record_int at30 = AngleRecord(30, 0.5, 0.5), at0 = AngleRecord(0, 0.5, 0.5);
  // The 0-degree record is passed second, so the write-back has to find it by its angle and not by
  // its place.
  auto pane = SpectralPane<SpectralPaneSingle>(rows, {&at30, &at0});
  EXPECT_EQ(pane->NumSolar(), 0);
  EXPECT_EQ(pane->UvCount(), 20);
  EXPECT_EQ(pane->NumVisual(), 41);
  ASSERT_FALSE(boxes->Boxes().empty());
  EXPECT_EQ(boxes->Boxes()[0].text, "Spectral data Spectral Pane not sufficient for fitting ");
  pane->Calculate(0, 1);
  EXPECT_NEAR(pane->GetToutVis(1), 0.85, 1e-5);
  EXPECT_NEAR(pane->GetToutUV(1), 0.85, 1e-5);
  // Returnn writes the integrated values back to the angle record, so it has to follow Calculate.
  pane->Returnn();
  EXPECT_NEAR(at0.TransmissionVisualOutdoor(), 0.85, 1e-5);
  EXPECT_NEAR(at0.ReflectionUvIndoor(), 0.08, 1e-5);
  EXPECT_EQ(at0.TransmissionSolarOutdoor(), 0.5);  // not integrated: not written
  EXPECT_EQ(at30.TransmissionVisualOutdoor(), 0.5);  // not the 0-degree record
}

TEST(SpectralPane, WithoutAZeroDegreeRecordNothingIsWrittenAndANoteSaysSo) {
  qor::ui::ScopedRecordingPresenter boxes;
  std::vector<Data_record> rows = Spectrum(0, 280, 2500, 5, 0.08, 0.85);
  Data_record_int at30 = AngleRecord(30, 0.5, 0.5);
  auto pane = SpectralPane<SpectralPaneSingle>(rows, {&at30});
  // The band values are computed as usual; it is the write-back that finds no target, leaves the
  // 30-degree record alone and shows one message.
  pane->Calculate(0, 1);
  pane->Returnn();
  EXPECT_EQ(at30.TransmissionSolarOutdoor(), 0.5);
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].caption, "QOR message");
}

TEST(SpectralPane, TheSlabModelRunsWavelengthByWavelength) {
  std::vector<Data_record> rows = Spectrum(0, 280, 2500, 5, 0.0787, 0.8822);
  auto pane = SpectralPane<SpectralPaneSingle>(rows, {});
  pane->Calculate(1, 1);
  // The arguments are the angle column and the wavelength index. Thickness, R and T equal those of
  // the 4 mm pane above, so its numbers at 60 degrees and hemispherical return at each wavelength.
  EXPECT_NEAR(pane->GetToutSolSpectral(7, 10), 0.7906, 2e-4);
  EXPECT_NEAR(pane->GetRoutVisSpectral(11, 3), 0.1546, 2e-4);
  EXPECT_NEAR(pane->GetToutSol(7), 0.7906, 2e-4);  // band rows from the band-value model
}

TEST(SpectralPane, TheFilmPaneHasAPropertySetWithoutData) {
  qor::ui::ScopedRecordingPresenter boxes;
  std::vector<Data_record> rows = Spectrum(0, 280, 2500, 5, 0.08, 0.85);
  Data_record_int at0 = AngleRecord(0, 0.5, 0.5);
  auto pane = SpectralPane<SpectralPaneFilm>(rows, {&at0});
  EXPECT_EQ(pane->NumColumns(), 1);
  pane->Calculate(0, 1);
  // Called directly with the angular argument set, to show that the band methods also cope with a
  // pane that has no data.
  pane->CalcUv(1, 1);
  pane->CalcVis(1, 1);
  pane->Returnn();
  EXPECT_EQ(pane->GetToutSol(1), 0);
  // The record keeps its 0.5: a write-back of the pane's zeros would destroy measured values.
  EXPECT_EQ(at0.TransmissionSolarOutdoor(), 0.5);
  EXPECT_TRUE(boxes->Boxes().empty());
}

TEST(SpectralPane, TheMultiLayerKindAppliesTheCubicWavelengthByWavelength) {
  std::vector<Data_record> rows;
  const double measured[][3] = {{0, 0.10, 0.75}, {30, 0.11, 0.73}, {60, 0.18, 0.62}};
  for (const auto& m : measured)
    for (const Data_record& row : Spectrum(m[0], 280, 2500, 5, m[1], m[2])) rows.push_back(row);
  auto pane = SpectralPane<SpectralPaneMulti>(rows, {});
  ASSERT_EQ(pane->NumColumns(), 11);
  ASSERT_EQ(pane->SolAngularSpectral, 1);
  pane->Calculate(1, 1);
  // Flat spectra: every wavelength and the integrated band follow the cubic of the band values.
  const RT at10 = PaneMulti::CubicAtAngle(10, 0.10, 0.75, 0.11, 0.73, 0.18, 0.62);
  EXPECT_NEAR(pane->GetToutSolSpectral(2, 20), at10.T, 1e-5);
  EXPECT_NEAR(pane->GetToutVis(2), at10.T, 1e-4);
  EXPECT_NEAR(pane->GetRoutUV(2), at10.R, 1e-4);
  // Column 10 is 90 degrees, where the cubic ends at T = 0.
  EXPECT_EQ(pane->GetToutSol(10), 0);
}

TEST(SpectralPane, TheEstimatedKindIntegratesTheEstimatedSpectra) {
  std::vector<Data_record> rows;
  // The first value is the indoor reflectance, 0.20, and the second the outdoor one, 0.05, as the
  // expected indoor result below shows.
  for (double w = 280; w <= 2500; w += 5) rows.emplace_back(nullptr, 1, 0, w, Data_record::Values{0.20, 0.05, 0.60, 0, 0});
  auto pane = SpectralPane<SpectralPaneEstimated>(rows, {});
  pane->Calculate(1, 1);
  const int c60 = calcContext.Find(60);
  // Spectral values take the indoor-face transmittance, also in the solar band.
  const Pane::SlabConstant indoor = Pane::SlabConstants(0.60, 0.20, 4);
  const RT expected = pane->SlabAtAngle(60, indoor.n, indoor.alpha);
  EXPECT_NEAR(pane->GetToutSol(c60), expected.T, 1e-4);
  EXPECT_NEAR(pane->GetRinVis(c60), expected.R, 1e-4);
}

TEST(PaneTable, KeysUpdateValuesAndTheRecordText) {
  // Keys, statement and text need no database, so null pointers will do for the owner and both
  // record tables.
  PaneTable table(nullptr, nullptr, nullptr);
  PaneSingle pane;
  pane.table = &table;
  pane.PaneID = 12;
  pane.name = "Float";
  pane.Ra = 97;
  pane.single_layer = -1;
  // A positive count pads the key with zeros to that length; -1 returns the bare key.
  EXPECT_EQ(table.ID(pane, 3), (std::vector<int>{12, 0, 0}));
  EXPECT_EQ(table.ID(pane, -1), (std::vector<int>{12}));
  EXPECT_EQ(table.UpdateStatement(), "UPDATE PaneQ2 SET Ra = %f WHERE PaneID = %d;");
  std::vector<qor::ado::Variant> values;
  table.UpdateBuffer(values, table.UpdateStatement(), pane);
  // Values are bound in the order of the placeholders: Ra for the %f first, then PaneID for the
  // %d. Ra is the one column marked as written.
  EXPECT_EQ(values, (std::vector<qor::ado::Variant>{97.0, 12}));
  const std::string text = pane.RecordText();
  // Finding the text at position 0 is a starts-with check. Fields are separated by a carriage
  // return.
  EXPECT_EQ(text.rfind("PaneID = 12\rname = 'Float'\rthickness = 0.000000\r", 0), 0u);
  // use_estimation is a column that is not read into the pane, yet it still appears in the text,
  // as zero.
  EXPECT_NE(text.find("Ra = 97.000000\ruse_estimation = 0.000000"), std::string::npos);
}

}  // namespace

}  // namespace qor::calc
