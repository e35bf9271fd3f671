// The layer: gap heat transfer against the closed forms and worked values of EN 673, thermal
// resistance, the optics it hands out for panes and gaps, and the report paragraph.

#include "system/layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>

#include "optics/pane_table.h"
#include "optics/shading_table.h"
#include "data/gas.h"
#include "data/library_state.h"
#include "system/testing/layer_test_support.h"
#include "data/testing/table_test_support.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// EN 673: Nu = A (Gr Pr)^n, not below 1, Gr = 9.81 s^3 dT rho^2 / (mu^2 Tm), Pr = mu cp / lambda,
// h_g = Nu lambda / s, with the gas properties at the mean temperature.
double En673Conductance(const En673Gas& g, double s, double dT, double tm, double A, double n) {
  return std::max(1.0, A * std::pow(En673Rayleigh(g, s, dT, tm), n)) * g.lambda / s;
}

TEST(GapConductance, ReproducesTheWorkedValuesOfEn673UnderTheCenConditions) {
  struct Case {
    const char* gas;
    double width;  // mm
    double hg;
    double nusselt;
  };
  // Mean 283 K and 15 K across the gap: 2.5 and 17.5 degrees Celsius at the two surfaces.
  const Case cases[] = {{"Air", 16, 1.6136, 1.0344}, {"Argon", 16, 1.1597, 0}, {"Krypton", 12, 0.9580, 0},
                        {"Air", 12, 2.0800, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gas) + " " + std::to_string(c.width));
    Gas gas = MakeEn673Gas(c.gas);
    Layer gap = MakeGap(&gas, c.width);
    const double hg = gap.GapConductance(2.5, 17.5, 0);
    EXPECT_NEAR(hg, c.hg, 1e-4 * c.hg);
    const En673Gas& g = En673At10(c.gas);
    EXPECT_NEAR(hg, En673Conductance(g, c.width * 1e-3, 15, 283, 0.035, 0.38), 1e-9 * hg);
    double nu = 0, pr = 0, gr = 0;
    ASSERT_EQ(gap.GapNumbers(nu, pr, gr), 1);
    if (c.nusselt > 0) {
      EXPECT_NEAR(nu, c.nusselt, 1e-4 * c.nusselt);
    }
    EXPECT_NEAR(pr, g.mu * g.cp / g.lambda, 1e-12);
  }
}

TEST(GapConductance, TiltTableGivesTheCoefficientsOfEn673AndIsContinuous) {
  struct Case {
    double tilt, A, n;
  };
  for (const Case& c : {Case{0, 0.035, 0.38}, Case{45, 0.10, 0.31}, Case{90, 0.16, 0.28}, Case{120, 0.16, 0.28}}) {
    const GapCorrelation k = TiltCorrelation(c.tilt);
    EXPECT_DOUBLE_EQ(k.A, c.A) << c.tilt;
    EXPECT_DOUBLE_EQ(k.n, c.n) << c.tilt;
  }
  // Linear in between: the midpoints of both branches, and no step at 45 degrees.
  EXPECT_NEAR(TiltCorrelation(22.5).A, (0.035 + 0.10) / 2, 1e-12);
  EXPECT_NEAR(TiltCorrelation(67.5).n, (0.31 + 0.28) / 2, 1e-12);
  EXPECT_NEAR(TiltCorrelation(45 - 1e-9).A, TiltCorrelation(45 + 1e-9).A, 1e-9);

  // A horizontal gap heated from below uses A 0.16, n 0.28.
  Gas gas = MakeEn673Gas("Air");
  Layer gap = MakeGap(&gas, 20);
  EXPECT_NEAR(gap.GapConductance(2.5, 17.5, 90), En673Conductance(En673At10("Air"), 0.02, 15, 283, 0.16, 0.28),
              1e-9);
}

TEST(GapConductance, ConductionOnlyLimits) {
  Gas gas = MakeEn673Gas("Argon");
  Layer gap = MakeGap(&gas, 16);
  // Equal surfaces: no buoyancy, Nu 1, h = lambda / s at the surface temperature.
  EXPECT_NEAR(gap.GapConductance(10, 10, 0), 1.684e-2 / 0.016, 1e-12);
  double nu = 0, pr = 0, gr = 0;
  gap.GapNumbers(nu, pr, gr);
  EXPECT_EQ(gr, 0);
  EXPECT_EQ(nu, 1);
  // Lying flat with its warm side above, a gap conducts only: Nu 1, with the Grashof and Prandtl
  // numbers of this calculation (mean 283 K, 20 K across).
  EXPECT_NEAR(gap.GapConductance(0, 20, -90), 1.684e-2 / 0.016, 1e-12);
  gap.GapNumbers(nu, pr, gr);
  EXPECT_EQ(nu, 1);
  const En673Gas& argon = En673At10("Argon");
  EXPECT_NEAR(gr, 9.81 * std::pow(0.016, 3) * 20 * argon.rho * argon.rho / (argon.mu * argon.mu * 283), 1e-9 * gr);
  EXPECT_NEAR(pr, argon.mu * argon.cp / argon.lambda, 1e-12);
}

// 20 mm of argon between 2.5 and 17.5 degrees, where convection raises the vertical Nusselt number to
// about 1.4; a hand calculation takes the gas at 10 degrees, 15 K across and a mean of 283 K.
class ArgonGapAtTilts : public ::testing::Test {
protected:
  Gas gas = MakeEn673Gas("Argon");
  Layer gap = MakeGap(&gas, 20);
  const En673Gas& g = En673At10("Argon");
  const double s = 0.02;
  const double rayleigh = En673Rayleigh(g, s, 15, 283);
  double H(double tilt) { return gap.GapConductance(2.5, 17.5, tilt); }
};

// At every tilt the Nusselt number and h_g = Nu lambda / s of the hand calculation.
TEST_F(ArgonGapAtTilts, EveryTiltFollowsEn673WithTheHeatUpAndTheCavityHeatedFromAboveWithItDown) {
  const double vertical = 0.035 * std::pow(rayleigh, 0.38);
  ASSERT_GT(vertical, 1.3);
  for (const HandTilt& t : HandTilts()) {
    SCOPED_TRACE(t.tilt);
    const double nusselt = HandNusselt(t, rayleigh);
    EXPECT_NEAR(H(t.tilt), nusselt * g.lambda / s, 1e-12 * nusselt * g.lambda / s);
    double nu = 0, pr = 0, gr = 0;
    gap.GapNumbers(nu, pr, gr);
    EXPECT_NEAR(nu, nusselt, 1e-12 * nusselt);
    EXPECT_NEAR(gr * pr, rayleigh, 1e-12 * rayleigh);
  }
  EXPECT_DOUBLE_EQ(H(0), vertical * g.lambda / s);
  EXPECT_DOUBLE_EQ(H(-90), g.lambda / s);
}

// Swept from -180 to 180 degrees in hundredths of a degree: turned over the gap is itself, and no step
// exceeds what the correlations change over a hundredth of a degree at their steepest. That is, per
// degree, (Nu_v - 1) pi / 180 for the heat flowing down, and Ra^n (A' + A n' ln Ra) on each linear
// stretch of EN 673's A and n.
TEST_F(ArgonGapAtTilts, IsContinuousInTheTiltAndTheSameForTheGlazingTurnedOver) {
  const double lnRa = std::log(rayleigh);
  double steepest = (0.035 * std::pow(rayleigh, 0.38) - 1) * std::numbers::pi / 180;
  struct Stretch {
    double A, n, dA, dn;  // A and n at the start, their change per degree
  };
  for (const Stretch& st : {Stretch{0.035, 0.38, 0.065 / 45, -0.07 / 45}, Stretch{0.10, 0.31, 0.06 / 45, -0.03 / 45}})
    for (double d = 0; d <= 45; d += 0.01) {
      const double A = st.A + st.dA * d, n = st.n + st.dn * d;
      steepest = std::max(steepest, std::fabs(std::pow(rayleigh, n) * (st.dA + A * st.dn * lnRa)));
    }
  const double largestStep = 1.01 * 0.01 * steepest * g.lambda / s;
  double previous = H(-180);
  for (int i = 1; i <= 36000; ++i) {
    const double tilt = -180 + 0.01 * i;
    const double h = H(tilt);
    ASSERT_LE(std::fabs(h - previous), largestStep) << tilt;
    ASSERT_NEAR(H(TurnedOver(tilt)), h, 1e-12 * h) << tilt;
    previous = h;
  }
}

TEST(GapConductance, UnderOnlyCenTheGasIsAtTenDegreesButGrashofUsesTheSurfaces) {
  ScopedSettings cen({.OnlyCen = 1});
  Gas gas = MakeEn673Gas("Air");
  Layer gap = MakeGap(&gas, 16);
  const En673Gas& g = En673At10("Air");
  // Surfaces at 20 and 40 degrees: mean 303 K for Gr, properties of 10 degrees.
  EXPECT_NEAR(gap.GapConductance(20, 40, 0), En673Conductance(g, 0.016, 20, 303, 0.035, 0.38), 1e-9);
}

TEST(GapConductance, TwoGapsSharingOneGasEachUseTheirOwnTemperature) {
  Gas gas = MakeEn673Gas("Air");
  Layer cold = MakeGap(&gas, 16);
  Layer warm = MakeGap(&gas, 16);
  cold.GapConductance(-10, -10, 0);
  warm.GapConductance(20, 20, 0);
  // The shared record now holds the values of 20 degrees; the cold gap still reads its own.
  EXPECT_DOUBLE_EQ(cold.GasViscosity(), 1.661e-5);
  EXPECT_DOUBLE_EQ(warm.GasViscosity(), 1.811e-5);
  EXPECT_DOUBLE_EQ(cold.GasViscosity(), 1.661e-5);
}

TEST(ThermalResistance, GapIsTheInverseConductancePaneItsOwnAndOthersZeroWithOneBox) {
  qor::ui::ScopedRecordingPresenter boxes;
  Gas gas = MakeEn673Gas("Krypton");
  Layer gap = MakeGap(&gas, 12);
  EXPECT_NEAR(gap.ThermalResistance(2.5, 17.5, 0), 1 / 0.9580, 1e-4);

  TestPane glass(4.0, 1.0);
  Layer pane = MakePaneLayer(glass.get());
  EXPECT_DOUBLE_EQ(pane.ThermalResistance(0, 10, 0), 0.004);

  Layer unknown;
  unknown.type = "Pane";  // its pane was not found
  EXPECT_EQ(unknown.ThermalResistance(0, 10, 0), 0);
  EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>{"Unknown layer type"});
}

TEST(ThermalResistance, GasWithoutConductionIsReportedOncePerLayer) {
  qor::ui::ScopedRecordingPresenter boxes;
  Gas empty(nullptr, 9, "Empty", {}, {1, 1, 1, 1}, {1e-5, 1e-5, 1e-5, 1e-5}, {1000, 1000, 1000, 1000});
  Layer gap = MakeGap(&empty, 16);
  for (int pass = 0; pass < 200; ++pass) EXPECT_EQ(gap.ThermalResistance(0, 10, 0), 0);
  EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>{"Conduction of gas is too small"});
  EXPECT_EQ(boxes->Boxes()[0].caption, "Error");
}

TEST(LayerOptics, PaneGivesItsOutdoorTransmittanceBothWaysAndFlipsSides) {
  TestPane glass(4.0, 1.0);
  const int diffuse = calcContext.Count() + 1;
  glass->SetRoutSol(1, 0.10);
  glass->SetRinSol(1, 0.20);
  glass->SetToutSol(1, 0.70);
  glass->SetTinSol(1, 0.50);  // not consulted for direct values
  glass->SetRoutSol(diffuse, 0.15);
  glass->SetRinSol(diffuse, 0.25);
  glass->SetToutSol(diffuse, 0.60);
  glass->SetTinSol(diffuse, 0.55);
  Layer pane = MakePaneLayer(glass.get());

  LayerValues v;
  pane.GetSol(1, v);
  EXPECT_NEAR(v.rOutdoor, 0.10, 1e-7);
  EXPECT_NEAR(v.rIndoor, 0.20, 1e-7);
  EXPECT_NEAR(v.tOutdoor, 0.70, 1e-7);
  EXPECT_NEAR(v.tIndoor, 0.70, 1e-7);
  LayerValues scattered{9, 9, 9, 9}, atDiffuse;
  pane.GetSolDiffuse(1, scattered, atDiffuse);
  EXPECT_EQ(scattered.rOutdoor + scattered.rIndoor + scattered.tOutdoor + scattered.tIndoor, 0);
  EXPECT_NEAR(atDiffuse.tIndoor, 0.55, 1e-7);  // the pane's own indoor value at diffuse incidence

  pane.flipped = 1;
  pane.GetSol(1, v);
  EXPECT_NEAR(v.rOutdoor, 0.20, 1e-7);
  EXPECT_NEAR(v.rIndoor, 0.10, 1e-7);
  EXPECT_NEAR(v.tOutdoor, 0.70, 1e-7);
  EXPECT_NEAR(v.tIndoor, 0.70, 1e-7);
  pane.GetSolDiffuse(1, scattered, atDiffuse);
  EXPECT_NEAR(atDiffuse.rOutdoor, 0.25, 1e-7);
  EXPECT_NEAR(atDiffuse.tOutdoor, 0.55, 1e-7);
  EXPECT_NEAR(atDiffuse.tIndoor, 0.60, 1e-7);

  glass->emission_IR_outdoor = 0.84;
  glass->emission_IR_indoor = 0.04;
  glass->transmission_IR_outdoor = 0.01;
  LayerIr ir;
  pane.IrProperties(ir);
  EXPECT_EQ(ir.emissivityOutdoor, 0.04);
  EXPECT_EQ(ir.emissivityIndoor, 0.84);
  EXPECT_EQ(ir.transmittanceIndoor, 0.01);
}

TEST(LayerOptics, ShadingGivesItsFourValuesAndScatteredPartsAndFlipsBoth) {
  auto blind = MakeShading(ShadingKind::Measured);
  const int columns = calcContext.Count() + 1;
  blind->Init(columns, 0, 0, 0);
  blind->scattered.Init(columns, 0, 0, 0);
  blind->SetRoutVis(1, 0.10);
  blind->SetRinVis(1, 0.30);
  blind->SetToutVis(1, 0.20);
  blind->SetTinVis(1, 0.25);
  blind->scattered.SetRoutVis(1, 0.05);
  blind->scattered.SetRinVis(1, 0.07);
  blind->scattered.SetToutVis(1, 0.11);
  blind->scattered.SetTinVis(1, 0.13);
  blind->SetTinVis(columns, 0.4);
  blind->thickness = 1;
  blind->conduction = 0.2;
  blind->measured = 1;
  blind->angle = 45.9;
  Layer layer;
  layer.type = layer.declaredType = "Shading";
  layer.shading = blind.get();

  LayerValues v;
  layer.GetVis(1, v);
  EXPECT_NEAR(v.tIndoor, 0.25, 1e-7);  // a shading's own indoor transmittance
  layer.flipped = 1;
  layer.GetVis(1, v);
  EXPECT_NEAR(v.rOutdoor, 0.30, 1e-7);
  EXPECT_NEAR(v.rIndoor, 0.10, 1e-7);
  EXPECT_NEAR(v.tOutdoor, 0.25, 1e-7);
  EXPECT_NEAR(v.tIndoor, 0.20, 1e-7);
  LayerValues scattered, diffuse;
  layer.GetVisDiffuse(1, scattered, diffuse);
  EXPECT_NEAR(scattered.rOutdoor, 0.07, 1e-7);
  EXPECT_NEAR(scattered.tOutdoor, 0.13, 1e-7);
  EXPECT_NEAR(scattered.tIndoor, 0.11, 1e-7);
  EXPECT_NEAR(diffuse.tOutdoor, 0.4, 1e-7);

  LayerAvailability flags;
  layer.CheckSolaProperties(flags);
  EXPECT_EQ(flags.shading, 1);
  EXPECT_EQ(layer.SlatAngle(), 1000);
  blind->measured = 0;
  EXPECT_EQ(layer.SlatAngle(), 45);
  EXPECT_DOUBLE_EQ(layer.ThermalResistance(0, 10, 0), 0.005);
  EXPECT_EQ(layer.Thickness(), 1);
}

TEST(LayerOptics, GapIsTransparentAndHasEveryDataFlag) {
  Gas gas = MakeEn673Gas("Air");
  Layer gap = MakeGap(&gas, 16);
  gap.flipped = 1;
  LayerValues v{5, 5, 5, 5};
  gap.GetVisSpectral(3, 7, v);
  EXPECT_EQ(v.rOutdoor, 0);
  EXPECT_EQ(v.rIndoor, 0);
  EXPECT_EQ(v.tOutdoor, 1);
  EXPECT_EQ(v.tIndoor, 1);
  LayerValues scattered{5, 5, 5, 5}, diffuse;
  gap.GetUvSpectralDiffuse(2, 1, scattered, diffuse);
  EXPECT_EQ(scattered.tOutdoor, 0);
  EXPECT_EQ(diffuse.tIndoor, 1);
  LayerIr ir;
  gap.IrProperties(ir);
  EXPECT_EQ(ir.emissivityOutdoor + ir.emissivityIndoor, 0);
  EXPECT_EQ(ir.transmittanceOutdoor * ir.transmittanceIndoor, 1);
  LayerAvailability flags;
  gap.CheckUvProperties(flags);
  EXPECT_EQ(flags.normal + flags.angular + flags.spectral + flags.angularSpectral, 4);
  EXPECT_EQ(flags.shading, 0);
  EXPECT_EQ(gap.GetName(), "Air");
  EXPECT_EQ(gap.Thickness(), 16);
}

TEST(LayerOptics, PaneFlagsComeFromItsPropertySet) {
  TestPane glass(4.0, 1.0);
  glass->SolNormal = 1;
  glass->SolAngular = 0;
  glass->VisAngular = 1;
  Layer pane = MakePaneLayer(glass.get());
  LayerAvailability sol, vis;
  pane.CheckSolaProperties(sol);
  pane.CheckVisualProperties(vis);
  EXPECT_EQ(sol.normal, 1);
  EXPECT_EQ(sol.angular, 0);
  EXPECT_EQ(sol.spectral, 0);
  EXPECT_EQ(vis.angular, 1);
  EXPECT_EQ(vis.shading, 0);
}

TEST(LayerOptics, UnresolvedLayerShowsItsBoxAndLeavesOutputs) {
  qor::ui::ScopedRecordingPresenter boxes;
  Layer lost;  // a layer whose element was not found has an empty type
  LayerValues v{7, 7, 7, 7};
  lost.GetSolSpectral(1, 1, v);
  LayerIr ir{3, 3, 3, 3};
  lost.IrProperties(ir);
  LayerAvailability flags{4, 4, 4, 4, 4};
  lost.CheckVisualProperties(flags);
  EXPECT_EQ(lost.GetName(), "");
  EXPECT_EQ(lost.Thickness(), 0);
  EXPECT_FALSE(lost.IsResolved());
  EXPECT_EQ(v.tIndoor, 7);
  EXPECT_EQ(ir.emissivityOutdoor, 3);
  EXPECT_EQ(flags.shading, 4);
  EXPECT_EQ(Texts(boxes->Boxes()),
            (std::vector<std::string>{"Unknown type in Layer::GetSol", "Unknown type in Layer::GetSol",
                                      "Unknown type in Layer::CheckVisualProperties", "Unknown type in Layer::GetName"}));
  for (const auto& box : boxes->Boxes()) EXPECT_EQ(box.caption, "QORError");
}

TEST(VentilationKind, OpeningsWinOverTheFlux) {
  struct Case {
    double top, side, bottom, flux;
    int kind;
  };
  const Case cases[] = {{0, 0, 0, 2, 1}, {10, 0, 10, 2, 2}, {0, 10, 0, 0, 0}, {0, 0, 0, 0, 0},
                        {10, 5, 0, 0, 2}, {0, 0, 10, -3, 0}};
  Gas gas = MakeEn673Gas("Air");
  for (const Case& c : cases) {
    Layer gap = MakeGap(&gas, 16);
    gap.width_opening_top = c.top;
    gap.width_opening_side = c.side;
    gap.width_opening_bottom = c.bottom;
    gap.flux = c.flux;
    EXPECT_EQ(gap.VentilationKind(), c.kind) << c.top << " " << c.side << " " << c.bottom << " " << c.flux;
  }
  TestPane glass(4.0, 1.0);
  Layer pane = MakePaneLayer(glass.get());
  pane.flux = 5;
  EXPECT_EQ(pane.VentilationKind(), 0);
}

TEST(LayerReport, GapParagraphNamesTheGasAndWidthAndAFlippedPaneSaysSo) {
  Gas gas = MakeEn673Gas("Argon");
  Layer gap = MakeGap(&gas, 16);
  std::ostringstream gapText;
  gap.WriteReport(gapText);
  std::ostringstream table;
  gas.Report(table);
  EXPECT_EQ(gapText.str(), " name                      : Argon\n gap width                 : 16  [mm] \n" + table.str() +
                               "\n\n");

  TestPane glass(4.0, 1.0);
  Layer pane = MakePaneLayer(glass.get());
  for (int flipped : {0, 1, 2}) {
    pane.flipped = flipped;
    std::ostringstream text;
    pane.WriteReport(text);
    EXPECT_EQ(text.str().find(" flipped                     : yes \n") != std::string::npos, flipped == 1);
    EXPECT_TRUE(text.str().ends_with("\n\n\n\n"));
  }
}

}  // namespace

}  // namespace qor::calc
