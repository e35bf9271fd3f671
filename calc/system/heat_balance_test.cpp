// The heat balance of stacks built in memory (4 mm panes of conductivity 1, gaps of the EN 673 gases,
// absorbed fractions written into the absorption store): U against the closed form of EN 673, g
// against EN 410 and against the node balances of a single pane, the conservation of energy, and
// the results that cannot be computed.

#include "system/heat_balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "data/library_state.h"
#include "data/testing/table_test_support.h"
#include "matrix/matrix_error.h"
#include "system/testing/heat_balance_references.h"
#include "system/testing/layer_test_support.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

constexpr double kPaneResistance = 0.004;  // 4 mm at 1 W/(m.K)

// Panes and gaps, outdoor first.
class Stack {
public:
  Stack& Pane(double emissivityOutdoor, double emissivityIndoor, double thickness = 4.0, double irTransmittance = 0) {
    TestPane& pane = panes_.emplace_back(thickness, 1.0);
    pane->emission_IR_outdoor = emissivityOutdoor;
    pane->emission_IR_indoor = emissivityIndoor;
    pane->transmission_IR_outdoor = pane->transmission_IR_indoor = irTransmittance;
    return Add(MakePaneLayer(pane.get()));
  }
  Stack& Gap(const std::string& gas, double widthMm) {
    return Add(MakeGap(&gases_.emplace_back(MakeEn673Gas(gas)), widthMm));
  }
  std::vector<Layer*>& Layers() { return pointers_; }
  Layer& At(int k) { return *pointers_[static_cast<std::size_t>(k) - 1]; }
  int NodeCount() const { return 2 * static_cast<int>(pointers_.size()) + 4; }

private:
  Stack& Add(Layer layer) {
    pointers_.push_back(&layers_.emplace_back(std::move(layer)));
    return *this;
  }
  std::deque<TestPane> panes_;
  std::deque<Gas> gases_;
  std::deque<Layer> layers_;
  std::vector<Layer*> pointers_;
};

// One row of the absorption store: the fraction absorbed in each layer (outdoor first), reflected to
// outdoors and transmitted to the room.
struct Absorbed {
  std::vector<double> layers;
  double reflected = 0, transmitted = 0;
};

AbsMatrix AbsorptionStore(int nodes, const std::vector<Absorbed>& rows) {
  AbsMatrix store;
  store.InitAbsMatrix(static_cast<int>(rows.size()), nodes);
  for (std::size_t c = 0; c < rows.size(); ++c) {
    Vector v(nodes);
    for (std::size_t k = 0; k < rows[c].layers.size(); ++k)
      v(2 * static_cast<int>(k) + 2) = static_cast<float>(rows[c].layers[k]);
    v(nodes - 1) = static_cast<float>(rows[c].reflected);
    v(nodes) = static_cast<float>(rows[c].transmitted);
    store.PutAbsVec(static_cast<int>(c) + 1, v);
  }
  return store;
}

// Outdoor 0, indoor 20 degrees Celsius, convection 20 and 3.6 W/(m2.K).
Environment OwnEnvironment(double irradiance, double convectionOutdoor = 20) {
  EnvironmentValues values;
  values.temperatureOutdoorAir = values.temperatureOutdoorRadiant = 0;
  values.temperatureIndoorAir = values.temperatureIndoorRadiant = 20;
  values.radiationSolarDirect = irradiance;
  values.convectionOutdoor = convectionOutdoor;
  values.convectionIndoor = 3.6;
  return Environment(nullptr, 10, "own", values);
}

HeatBalanceConditions Conditions(bool solarData = true, int iterationLimit = 200, double tilt = 0) {
  return {"in memory", tilt, 1.0, 1.0, solarData, iterationLimit};
}

// The dark heat transfer coefficients balance: what enters from the room leaves outdoors or with the
// gap air.
double DarkImbalance(const HeatBalanceResults& r) {
  return r.hConvIndoor + r.hIrIndoor - r.hConvOutdoor - r.hIrOutdoor - r.hVent;
}

// Two equal panes of solar transmittance t and reflectance r: EN 410's transmittance of the pair and
// the absorptances of its outer and inner pane.
struct DoubleGlazingOptics {
  double tau, ae1, ae2, reflected;
};
DoubleGlazingOptics En410Optics(double t, double r) {
  const double a = 1 - t - r, cavity = 1 - r * r;
  return {t * t / cavity, a + a * t * r / cavity, a * t / cavity, r + t * t * r / cavity};
}

class HeatBalanceTest : public ::testing::Test {
protected:
  qor::ui::ScopedRecordingPresenter boxes_;
};

TEST_F(HeatBalanceTest, CenUValuesFollowTheClosedFormOfEn673) {
  ScopedSettings cen({.OnlyCen = 1});
  struct Case {
    const char* name;
    double lowE;  // emissivity of the outer pane's face towards the gap
    const char* gas;
    double width;
    double roomFace = 0.837;  // emissivity of the inner pane's face towards the room
  };
  const Case cases[] = {
      {"4-16-4 air", 0.837, "Air", 16},         {"4-16-4 argon", 0.837, "Argon", 16},
      {"low-e 0.10 air", 0.10, "Air", 16},      {"low-e 0.10 argon", 0.10, "Argon", 16},
      {"low-e 0.05 air", 0.05, "Air", 16},      {"low-e 0.05 argon", 0.05, "Argon", 16},
      {"4-12-4 air", 0.837, "Air", 12},         {"4-16-4 krypton", 0.837, "Krypton", 16},
      // A low-e coating on the room side, face 4: h_i = 3.6 + 4.4 * 0.10 / 0.837.
      {"low-e 0.10 on face 4, air", 0.837, "Air", 16, 0.10},
  };
  for (const Case& c : cases) {
    Stack stack;
    stack.Pane(0.837, c.lowE).Gap(c.gas, c.width).Pane(0.837, c.roomFace);
    Environment env = Environment::PrEN673(nullptr);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{}});
    const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcCen();
    ASSERT_TRUE(r.uComputed) << c.name;
    EXPECT_NEAR(r.u_value, En673DoubleGlazing(En673At10(c.gas), c.width, c.lowE, c.roomFace), 0.010) << c.name;
    EXPECT_NEAR(r.uConv + r.uIr + r.uVent, r.u_value, 1e-6) << c.name;
    EXPECT_DOUBLE_EQ(r.uVent, 0.0) << c.name;
    const double hi = En673IndoorCoefficient(c.roomFace);
    EXPECT_NEAR(r.f_value, 1 - r.u_value / hi, 1e-9) << c.name;
    EXPECT_NEAR(DarkImbalance(r), 0.0, 1e-6) << c.name;
    // EN 673: the indoor coefficient splits into 3.6 of convection and the rest of radiation.
    EXPECT_NEAR(r.uConv / r.uIr, 3.6 / (hi - 3.6), 1e-9) << c.name;
  }
  // A single pane: 1/U = 1/23 + d/lambda + 1/8.
  Stack single;
  single.Pane(0.837, 0.837);
  Environment env = Environment::PrEN673(nullptr);
  AbsMatrix store = AbsorptionStore(single.NodeCount(), {{}});
  const HeatBalanceResults r = HeatBalance(single.Layers(), env, store, Conditions()).CalcCen();
  EXPECT_NEAR(r.u_value, 1 / (1 / 23.0 + kPaneResistance + 1 / En673IndoorCoefficient(0.837)), 0.005);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  EXPECT_EQ(r.failure, HeatBalanceFailure::None);
}

// A low-e double glazing 4-20-4 argon at tilts on every side of vertical, its gap convecting as the
// hand calculation of each tilt says: EN 673 with the heat flowing up, the cavity heated from above
// with it flowing down, the glazing turned over as itself.
TEST_F(HeatBalanceTest, CenUValuesAtEveryTiltFollowTheClosedFormOfEn673) {
  ScopedSettings cen({.OnlyCen = 1});
  for (const HandTilt& t : HandTilts()) {
    SCOPED_TRACE(t.tilt);
    Stack stack;
    stack.Pane(0.837, 0.05).Gap("Argon", 20).Pane(0.837, 0.837);
    Environment env = Environment::PrEN673(nullptr);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{}});
    const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions(true, 200, t.tilt)).CalcCen();
    ASSERT_TRUE(r.uComputed);
    EXPECT_NEAR(r.u_value, En673DoubleGlazing(En673At10("Argon"), 20, 0.05, 0.837, t), 0.010);
  }
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
}

// A low-e double glazing 8-20-4 argon, coated on face 3, in its own winter environment, tilted from
// -180 to 180 degrees: turned over it has its own U-value, the more its heat flows up the more its gap
// convects, and where the correlations meet (vertical, flat, vertical again) U steps over a hundredth
// of a degree no more than a hundredth of its steepest change per degree, beyond the single-precision
// rounding of the network.
TEST_F(HeatBalanceTest, TheUValueIsContinuousInTheTiltAndTheSameForTheGlazingTurnedOver) {
  ScopedSettings general({.PreverablyCen = 1});
  const auto u = [](double tilt) {
    Stack stack;
    stack.Pane(0.837, 0.837, 8.0).Gap("Argon", 20).Pane(0.05, 0.837, 4.0);
    Environment env = OwnEnvironment(0);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{}});
    const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions(false, 200, tilt)).CalcGeneral(0);
    EXPECT_TRUE(r.uComputed) << tilt;
    return r.u_value;
  };
  double steepest = 0;
  double previous = u(-180);
  for (int tilt = -179; tilt <= 180; ++tilt) {
    const double value = u(tilt);
    steepest = std::max(steepest, std::fabs(value - previous));
    EXPECT_NEAR(u(TurnedOver(tilt)), value, 1e-6 * value) << tilt;
    previous = value;
  }
  const double rounding = 1e-6 * u(0);
  for (const double junction : {-180.0, -90.0, 0.0, 90.0, 180.0}) {
    SCOPED_TRACE(junction);
    const double at = u(junction);
    for (const double side : {-0.01, 0.01}) {
      const double near = junction + side;
      if (near >= -180 && near <= 180) {
        EXPECT_LE(std::fabs(u(near) - at), 1.5 * 0.01 * steepest + rounding) << near;
      }
    }
  }
  EXPECT_LT(u(-90), u(-45));
  EXPECT_LT(u(-45), u(0));
  EXPECT_LT(u(0), u(45));
  EXPECT_LT(u(45), u(90));
}

TEST_F(HeatBalanceTest, CenGValueFollowsEn410PerRowAndTheAbsorbedHeatLeavesTheStack) {
  ScopedSettings cen({.OnlyCen = 1});
  Stack stack;
  stack.Pane(0.837, 0.837).Gap("Air", 16).Pane(0.837, 0.837);
  // Normal incidence and a row that absorbs more and passes less.
  const DoubleGlazingOptics rows[] = {En410Optics(0.830, 0.075), En410Optics(0.60, 0.15)};
  std::vector<Absorbed> absorbed;
  for (const DoubleGlazingOptics& o : rows) absorbed.push_back({{o.ae1, 0, o.ae2}, o.reflected, o.tau});
  Environment env = Environment::PrEN673(nullptr);
  AbsMatrix store = AbsorptionStore(stack.NodeCount(), absorbed);
  const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcCen();
  ASSERT_TRUE(r.gComputed);
  ASSERT_EQ(r.g.size(), 2u);
  const double lambda = En673GapCoefficient(En673At10("Air"), 16, 0.837, 0.837);
  for (int c = 1; c <= 2; ++c) {
    const DoubleGlazingOptics& o = rows[c - 1];
    const double g = r.G(GValue::g_value, c);
    EXPECT_NEAR(g, o.tau + En410SecondaryHeatTransfer(o.ae1, o.ae2, 23, 8, lambda), 0.002) << c;
    EXPECT_NEAR(r.G(GValue::g_value_conv, c) + r.G(GValue::g_value_ir, c), g - o.tau, 1e-5) << c;
    EXPECT_DOUBLE_EQ(r.G(GValue::g_value_vent, c), 0.0) << c;
    // What is absorbed and not released to the room goes outdoors.
    EXPECT_NEAR(r.G(GValue::g_value_outdoor, c), o.ae1 + o.ae2 - (g - o.tau), 1e-3) << c;
  }
  EXPECT_NEAR(ReleasedSolarHeat(r), rows[0].ae1 + rows[0].ae2, 1e-3);
  // Only the dark state has node temperatures; they are the ones left for the report, and the
  // environment shows the air temperatures beyond the surface resistances of EN 673.
  ASSERT_EQ(r.TemperatureRows(), 1);
  for (int node = 1; node <= stack.NodeCount(); ++node)
    EXPECT_FLOAT_EQ(r.nodeTemperatures(node), r.angleTemperatures[0](node)) << node;
  const double q = r.u_value * 15;
  EXPECT_NEAR(env.TemperatureOutdoorAir(), 2.5 - q / 23, 1e-4);
  EXPECT_NEAR(env.TemperatureIndoorAir(), 17.5 + q / 8, 1e-4);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
}

// EN 410 with the absorbed heat at the centre of each pane: the secondary heat transfer of a double
// glazing whose gap conducts hs, each pane adding half its resistance r to either side.
double En410WithPaneResistance(double ae1, double ae2, double hs, double hi, double r) {
  return En410SecondaryHeatTransfer(ae1, ae2, 1 / (1 / 23.0 + r / 2), 1 / (1 / hi + r / 2), 1 / (r + 1 / hs));
}

// The g-value of EN 410 is a property of the glazing, not of the numbers that compute it: against the
// closed form to 1e-4 (a gap between faces of emissivity 0 conducts hs = lambda/s exactly, Nu = 1),
// conserving the absorbed heat, and for the demo triple glazing unmoved to 1e-4 when its gaps change by
// 1e-5 mm.
TEST_F(HeatBalanceTest, CenGValueFollowsTheClosedFormAndIsStable) {
  ScopedSettings cen({.OnlyCen = 1});
  const DoubleGlazingOptics rows[] = {En410Optics(0.830, 0.075), En410Optics(0.60, 0.15)};
  std::vector<Absorbed> absorbed;
  for (const DoubleGlazingOptics& o : rows) absorbed.push_back({{o.ae1, 0, o.ae2}, o.reflected, o.tau});
  {
    Stack stack;
    stack.Pane(0.837, 0).Gap("Air", 12).Pane(0, 0.837);
    Environment env = Environment::PrEN673(nullptr);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), absorbed);
    const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcCen();
    ASSERT_TRUE(r.gComputed);
    const double hs = En673At10("Air").lambda / 0.012;
    for (int c = 1; c <= 2; ++c) {
      const DoubleGlazingOptics& o = rows[c - 1];
      EXPECT_NEAR(r.G(GValue::g_value, c), o.tau + En410WithPaneResistance(o.ae1, o.ae2, hs, 8, kPaneResistance),
                  1e-4)
          << c;
      // Every absorbed watt leaves, to the room or outdoors.
      EXPECT_NEAR(r.G(GValue::g_value, c) - o.tau + r.G(GValue::g_value_outdoor, c), o.ae1 + o.ae2, 1e-5) << c;
    }
  }
  // The demo triple glazing 4-12-4-12-4 air, its gaps moved by steps of 1e-5 mm.
  double gLow = 1, gHigh = 0, uLow = 10, uHigh = 0;
  for (int step = 0; step <= 10; ++step) {
    Stack stack;
    const double width = 12 + step * 1e-5;
    stack.Pane(0.837, 0.837).Gap("Air", width).Pane(0.837, 0.837).Gap("Air", width).Pane(0.837, 0.837);
    Environment env = Environment::PrEN673(nullptr);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{{0.09, 0, 0.06, 0, 0.04}, 0.15, 0.66}});
    const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcCen();
    ASSERT_TRUE(r.gComputed);
    gLow = std::min(gLow, r.G(GValue::g_value, 1));
    gHigh = std::max(gHigh, r.G(GValue::g_value, 1));
    uLow = std::min(uLow, r.u_value);
    uHigh = std::max(uHigh, r.u_value);
  }
  EXPECT_LT(gHigh - gLow, 1e-4);
  EXPECT_LT(uHigh - uLow, 1e-4);
  EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
}

// A face of emissivity 0 (a perfect low-e coating on an IR-opaque pane) exchanges no long-wave
// radiation with any other face: across its gap only the gas conducts (EN 673: h_s = h_g), and on the
// indoor face only convection remains. The gaps are narrow enough for Nu = 1 at the temperature
// differences they see.
TEST_F(HeatBalanceTest, FacesOfEmissivityZeroLeaveConvectionAndConductionAlone) {
  ScopedSettings cen({.OnlyCen = 1});
  const En673Gas& air = En673At10("Air");
  const double hg = air.lambda / 0.012;  // 12 mm of air at 10 degrees Celsius, Nu = 1
  struct Case {
    const char* name;
    double e1, e2, e3, e4;  // the four faces, outdoor first
    double hs, hi;          // the gap's coefficient and the indoor one of EN 673
    double tolerance;       // single precision; EN 673 linearises the radiation of a radiating gap
  };
  const double hr = En673GapCoefficient(air, 12, 0.837, 0.837) - hg;
  const Case cases[] = {
      {"both gap faces 0", 0.837, 0, 0, 0.837, hg, 8, 5e-5},
      {"one gap face 0", 0.837, 0, 0.837, 0.837, hg, 8, 5e-5},
      {"indoor face 0", 0.837, 0.837, 0.837, 0, hg + hr, 3.6, 1e-3},
      {"every face 0", 0, 0, 0, 0, hg, 3.6, 5e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_->Clear();
    ResetMatrixMessages();
    Stack stack;
    stack.Pane(c.e1, c.e2).Gap("Air", 12).Pane(c.e3, c.e4);
    Environment env = Environment::PrEN673(nullptr);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{}});
    const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcCen();
    ASSERT_TRUE(r.uComputed);
    EXPECT_NEAR(r.u_value, 1 / (1 / 23.0 + 2 * kPaneResistance + 1 / c.hs + 1 / c.hi), c.tolerance);
    EXPECT_NEAR(r.f_value, 1 - r.u_value / c.hi, 1e-9);
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  }

  // In its own environment a pane without emissivity loses its heat by convection and conduction
  // alone: 1/U = 1/h_e + d/lambda + 1/h_i, to the tolerance of the iteration (1e-4 of the flow).
  ScopedSettings general({.PreverablyCen = 1});
  boxes_->Clear();
  ResetMatrixMessages();
  Stack single;
  single.Pane(0, 0);
  Environment own = OwnEnvironment(0);
  AbsMatrix store = AbsorptionStore(single.NodeCount(), {{}});
  const HeatBalanceResults r = HeatBalance(single.Layers(), own, store, Conditions()).CalcGeneral(0);
  ASSERT_TRUE(r.uComputed);
  EXPECT_NEAR(r.u_value, 1 / (1 / 20.0 + kPaneResistance + 1 / 3.6), 5e-4);
  EXPECT_NEAR(r.uIr, 0.0, 1e-6);
  EXPECT_EQ(Texts(boxes_->Boxes()),
            std::vector<std::string>{
                "Transparent System in memory: the environment has no solar radiation, the g-value is not computed"});
}

// A single clear pane in its own environment, against the node balances solved with the full
// Stefan-Boltzmann law.
TEST_F(HeatBalanceTest, GeneralBranchSinglePaneFollowsItsNodeBalances) {
  ScopedSettings general({.PreverablyCen = 1});
  const double t = 0.830, reflected = 0.075, a = 1 - t - reflected, irradiance = 500;
  SinglePane pane{0, 20, 20, 3.6, 0.837, 0.837, kPaneResistance, 0};
  const SinglePaneState dark = SolveSinglePane(pane);
  for (const int angular : {0, 1}) {
    SCOPED_TRACE(angular);
    boxes_->Clear();
    Stack stack;
    stack.Pane(0.837, 0.837);
    Environment env = OwnEnvironment(irradiance);
    // Normal incidence, and a row that absorbs twice as much.
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{{a}, reflected, t}, {{2 * a}, reflected, t - a}});
    const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcGeneral(angular);
    ASSERT_TRUE(r.uComputed);
    EXPECT_NEAR(r.u_value, dark.indoorFlow / 20, 0.005);
    EXPECT_NEAR(r.f_value, dark.centre / 20, 0.002);
    EXPECT_NEAR(r.uConv + r.uIr + r.uVent, r.u_value, 1e-9);
    EXPECT_NEAR(DarkImbalance(r), 0.0, 0.01);

    ASSERT_TRUE(r.gComputed);
    const int rows = angular == 1 ? 2 : 1;
    for (int c = 1; c <= rows; ++c) {
      const double absorbedFraction = c * a, transmitted = c == 1 ? t : t - a;
      pane.source = absorbedFraction * irradiance;
      const SinglePaneState sun = SolveSinglePane(pane);
      const double g = r.G(GValue::g_value, c);
      EXPECT_NEAR(g, transmitted + (dark.indoorFlow - sun.indoorFlow) / irradiance, 0.002) << c;
      // The secondary heat gain is what the room gets by convection and IR; the rest of the absorbed
      // heat leaves outdoors the same two ways.
      EXPECT_NEAR(r.G(GValue::g_value_conv, c) + r.G(GValue::g_value_ir, c) + r.G(GValue::g_value_vent, c),
                  g - transmitted, 1e-4) << c;
      EXPECT_NEAR(r.G(GValue::g_value_conv_outdoor, c) + r.G(GValue::g_value_ir_outdoor, c),
                  absorbedFraction - (g - transmitted), 2e-3) << c;
    }
    pane.source = 0;
    EXPECT_NEAR(ReleasedSolarHeat(r), a, 2e-3);
    EXPECT_DOUBLE_EQ(r.aGapVent, 0.0);
    // Without angles only normal incidence is computed; the temperatures left are those of normal
    // incidence either way.
    EXPECT_EQ(r.TemperatureRows(), rows);
    if (angular == 0) {
      EXPECT_DOUBLE_EQ(r.G(GValue::g_value, 2), 0.0);
    }
    for (int node = 1; node <= 3; ++node) EXPECT_FLOAT_EQ(r.nodeTemperatures(node), r.angleTemperatures[0](node));
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{});
  }
}

// The iteration stops when no node moves by more than 1e-5 of the state's largest temperature
// difference; the state it then solves is the solution of its node balances to that part. A single
// thin pane in still air on both sides (1 W/(m2.K)), 110 K across, where radiation carries most of the
// heat and its coefficients move most with the temperatures: U against the pane's three node balances,
// solved with the Stefan-Boltzmann law as the calculation takes it (5.6703e-8, kelvin as t + 273) until
// each balances within 1e-9 of the flow.
TEST_F(HeatBalanceTest, TheGeneralBranchBalancesAStateWithinItsStatedTolerance) {
  ScopedSettings general({.PreverablyCen = 1});
  const SinglePane pane{-50, 60, 1, 1, 0.837, 0.837, 0.001, 0, 5.6703e-8};
  const SinglePaneState s = SolveSinglePane(pane);
  const auto radiated = [&](double e, double from, double to) {
    const double a = from + 273, b = to + 273;
    return e * pane.stefanBoltzmann * (a * a * a * a - b * b * b * b);
  };
  const double g = 2 / pane.resistance;
  const double outdoorFace = pane.convectionOutdoor * (pane.tOut - s.outdoorFace) +
                             radiated(pane.emissivityOutdoor, pane.tOut, s.outdoorFace) + g * (s.centre - s.outdoorFace);
  const double centre = g * (s.outdoorFace - s.centre) + g * (s.indoorFace - s.centre) + pane.source;
  const double indoorFace = g * (s.centre - s.indoorFace) + s.indoorFlow;
  for (const double balance : {outdoorFace, centre, indoorFace}) EXPECT_LT(std::fabs(balance), 1e-9 * s.indoorFlow);
  const double u = s.indoorFlow / (pane.tIn - pane.tOut);

  Stack stack;
  stack.Pane(pane.emissivityOutdoor, pane.emissivityIndoor, 1.0);
  EnvironmentValues values{pane.tOut, pane.tOut, pane.tIn, pane.tIn, 0, pane.convectionOutdoor, pane.convectionIndoor};
  Environment env(nullptr, 2, "still air", values);
  AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{}});
  const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcGeneral(0);
  ASSERT_TRUE(r.uComputed);
  EXPECT_NEAR(r.u_value, u, 1e-5 * u);
}

// The same temperature indoors and outdoors: the dark state carries no heat, so there is no U-value
// (its stored value stays, with the message), but the sun on the demo float pane still gives a g-value,
// against the pane's node balances (0.891). A difference of at most 1e-5 K counts as none. Just apart, both
// are computed and nothing warns.
TEST_F(HeatBalanceTest, EqualTemperaturesIndoorsAndOutdoorsConvergeAndGiveTheGValue) {
  ScopedSettings general({.PreverablyCen = 1});
  const double t = 0.8822, reflected = 0.0787, a = 1 - t - reflected;  // the demo's float 4 mm
  struct Case {
    double outdoor, indoor, irradiance;
    bool uComputed;
    std::vector<std::string> texts;
  };
  const std::string equal = "Transparent System in memory: the indoor and outdoor temperatures are equal, the "
                            "U-value is not computed";
  const std::string noSun =
      "Transparent System in memory: the environment has no solar radiation, the g-value is not computed";
  const Case cases[] = {
      {20, 20, 500, false, {equal}},  {24, 24, 500, false, {equal}}, {20, 20, 0, false, {equal}},
      {20 - 1e-6, 20, 0, false, {equal}},
      {19.99, 20, 0, true, {noSun}},  {19.99, 20, 500, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outdoor << "/" << c.indoor << ", sun " << c.irradiance);
    boxes_->Clear();
    Stack stack;
    stack.Pane(0.837, 0.837);
    EnvironmentValues values{c.outdoor, c.outdoor, c.indoor, c.indoor, c.irradiance, 20, 3};
    Environment env(nullptr, 4, "equal", values);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{{a}, reflected, t}});
    const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcGeneral(0);
    EXPECT_EQ(Texts(boxes_->Boxes()), c.texts);
    SinglePane pane{c.outdoor, c.indoor, 20, 3, 0.837, 0.837, kPaneResistance, 0};
    const SinglePaneState dark = SolveSinglePane(pane);
    EXPECT_EQ(r.uComputed, c.uComputed);
    if (c.uComputed) {
      // To the tolerance of the iteration, 1e-4 of the flow.
      EXPECT_NEAR(r.u_value, dark.indoorFlow / (c.indoor - c.outdoor), 2e-4 * r.u_value);
    } else {
      EXPECT_DOUBLE_EQ(r.u_value, 0.0);
    }
    EXPECT_EQ(r.gComputed, c.irradiance > 0);
    if (c.irradiance == 0) continue;
    pane.source = a * c.irradiance;
    const double g = t + (dark.indoorFlow - SolveSinglePane(pane).indoorFlow) / c.irradiance;
    EXPECT_NEAR(r.G(GValue::g_value, 1), g, 1e-4);
    if (c.outdoor == 20) {
      EXPECT_NEAR(g, 0.891, 0.001);
    }
  }
}

// A difference of 1e-4 K carries a ten-thousandth of the flows of 1 K but has the same U: as the
// difference goes to 0 the coefficients go smoothly to their limits (the gap only conducts; a radiative
// coefficient goes as the cube of its faces' mean temperature in kelvin, which moves by half the
// difference). So U at 1e-4, 1e-3 and 1e-2 K, outdoors colder or warmer, is the U at 1 K colder or
// warmer to that first order, 1.5 K / 294 K, and the U of the small differences agree with each other
// to the iteration's tolerance (1e-4 of the flow, twice) beside that first order over 0.02 K. A single
// pane follows its node balances at the small difference itself.
TEST_F(HeatBalanceTest, ADifferenceFarBelowAKelvinGivesTheUValueOfTheLimit) {
  ScopedSettings general({.PreverablyCen = 1});
  const double indoor = 21;  // the ISO 15099 winter environment's room, convection 26 and 3.6
  const auto run = [&](Stack& stack, double outdoor) {
    EnvironmentValues values{outdoor, outdoor, indoor, indoor, 0, 26, 3.6};
    Environment env(nullptr, 2, "winter", values);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{}});
    return HeatBalance(stack.Layers(), env, store, Conditions()).CalcGeneral(0);
  };
  const double firstOrder = 1.5 / (indoor + 273);  // per kelvin
  const double iteration = 2e-4, spread = iteration + 0.02 * firstOrder;
  Stack glazing;
  glazing.Pane(0.837, 0.837).Gap("Air", 16).Pane(0.837, 0.837);
  const HeatBalanceResults colder = run(glazing, indoor - 1), warmer = run(glazing, indoor + 1);
  ASSERT_TRUE(colder.uComputed && warmer.uComputed);
  std::vector<double> small;
  for (const double difference : {1e-4, 1e-3, 1e-2}) {
    for (const double side : {-1.0, 1.0}) {
      SCOPED_TRACE(testing::Message() << "outdoor " << indoor << " + " << side * difference);
      boxes_->Clear();
      const HeatBalanceResults r = run(glazing, indoor + side * difference);
      ASSERT_TRUE(r.uComputed);
      for (const HeatBalanceResults* kelvin : {&colder, &warmer}) {
        EXPECT_NEAR(r.u_value, kelvin->u_value, firstOrder * kelvin->u_value);
        // f is a ratio of sums of such coefficients.
        EXPECT_NEAR(r.f_value, kelvin->f_value, 2 * firstOrder * kelvin->f_value);
      }
      EXPECT_NEAR(r.uConv + r.uIr + r.uVent, r.u_value, 1e-6 * r.u_value);
      EXPECT_NEAR(DarkImbalance(r), 0.0, iteration * r.u_value);
      small.push_back(r.u_value);

      Stack single;
      single.Pane(0.837, 0.837);
      const HeatBalanceResults pane = run(single, indoor + side * difference);
      const SinglePaneState balances =
          SolveSinglePane({indoor + side * difference, indoor, 26, 3.6, 0.837, 0.837, kPaneResistance, 0});
      ASSERT_TRUE(pane.uComputed);
      EXPECT_NEAR(pane.u_value, balances.indoorFlow / (-side * difference), iteration * pane.u_value);
      const std::string noSun =
          "Transparent System in memory: the environment has no solar radiation, the g-value is not computed";
      EXPECT_EQ(Texts(boxes_->Boxes()), (std::vector<std::string>{noSun, noSun}));
    }
  }
  const auto [lowest, highest] = std::minmax_element(small.begin(), small.end());
  EXPECT_LT(*highest - *lowest, spread * *lowest);
}

// A pane clear to long-wave radiation lets the room radiate straight to the sky (the closed form of the
// references). Under a sky far colder than warm outdoor air the room loses by radiation what it gains
// from the pane, while the outdoor reference temperature lies near the room's or above it: U and f lose
// their meaning (f beyond 1, U below 0), are not stored, and the message names the first. Under a sky
// as warm as the air both follow the closed form.
TEST_F(HeatBalanceTest, AUValueOrFOutsideTheirLimitsIsNamedAndLeftOut) {
  ScopedSettings general({.PreverablyCen = 1});
  const double indoor = 21, he = 26, hi = 3.6;
  struct Case {
    double air, sky;
    const char* fault;  // none: computed
  };
  const Case cases[] = {{30, 30, nullptr}, {30, -80, "f_value"}, {50, -80, "u_value"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "air " << c.air << ", sky " << c.sky);
    boxes_->Clear();
    Stack clear;
    clear.Pane(0, 0, 4.0, 1.0);
    EnvironmentValues values{c.air, c.sky, indoor, indoor, 0, he, hi};
    Environment env(nullptr, 2, "sky", values);
    AbsMatrix store = AbsorptionStore(clear.NodeCount(), {{}});
    const HeatBalanceResults r = HeatBalance(clear.Layers(), env, store, Conditions()).CalcGeneral(0);
    const IrClearPaneState expected = SolveIrClearPane(c.air, c.sky, indoor, he, hi, kPaneResistance);
    if (!c.fault) {
      ASSERT_TRUE(r.uComputed);
      EXPECT_NEAR(r.u_value, expected.u, 1e-3 * expected.u);
      EXPECT_NEAR(r.f_value, expected.f, 1e-3 * expected.f);
      EXPECT_EQ(Texts(boxes_->Boxes()),
                std::vector<std::string>{"Transparent System in memory: the environment has no solar radiation, "
                                         "the g-value is not computed"});
      continue;
    }
    EXPECT_FALSE(r.uComputed);
    EXPECT_EQ(r.failure, HeatBalanceFailure::OutsideLimits);
    EXPECT_DOUBLE_EQ(r.u_value, 0.0);
    EXPECT_DOUBLE_EQ(r.f_value, 0.0);
    const bool uBelowZero = std::string(c.fault) == "u_value";
    EXPECT_EQ(uBelowZero, expected.u < 0);
    EXPECT_EQ(!uBelowZero, expected.f > 1);
    char shown[64];
    std::snprintf(shown, sizeof shown, uBelowZero ? "u_value %.3g is below 0" : "f_value %.3g lies outside 0 to 1",
                  uBelowZero ? expected.u : expected.f);
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{"Transparent System in memory: " + std::string(shown) +
                                                               ", the U-value is not computed"});
  }
}

// Outdoor air blown through the gap of a double glazing and back outdoors: the heat from the room
// leaves through the outer pane or with the air, and the air leaves warmer than it came.
TEST_F(HeatBalanceTest, AVentilatedGapTakesUpTheHeatThatDoesNotLeaveThroughTheOuterPane) {
  ScopedSettings general({.PreverablyCen = 1});
  Stack stack;
  stack.Pane(0.837, 0.837).Gap("Air", 50).Pane(0.837, 0.837);
  Layer& gap = stack.At(2);
  gap.flux = 10;  // dm3/s per m width
  gap.from_outdoor = 1;
  Environment env = OwnEnvironment(0);
  AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{}});
  const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcGeneral(0);
  ASSERT_TRUE(r.uComputed);
  EXPECT_GT(r.hVent, 0.0);
  EXPECT_NEAR(DarkImbalance(r), 0.0, 0.01);
  EXPECT_DOUBLE_EQ(r.uVent, 0.0);  // the air does not enter the room
  ASSERT_EQ(r.gaps.size(), 1u);
  EXPECT_EQ(r.Gap(2), &r.gaps[0]);
  EXPECT_EQ(r.Gap(1), nullptr);
  const double faces = (r.nodeTemperatures(3) + r.nodeTemperatures(5)) / 2;
  EXPECT_GT(r.gaps[0].exitTemperature, 0.0);
  EXPECT_LT(r.gaps[0].exitTemperature, faces);
  EXPECT_NEAR(r.gaps[0].airSpeed, 10e-3 / 50e-3, 1e-12);  // the flow through the gap's cross-section
  EXPECT_EQ(Texts(boxes_->Boxes()),
            std::vector<std::string>{
                "Transparent System in memory: the environment has no solar radiation, the g-value is not computed"});
}

TEST_F(HeatBalanceTest, AResultThatCannotBeComputedIsNamedOnceAndLeftOut) {
  struct Case {
    const char* name;
    bool onlyCen;
    double irradiance;
    bool solarData;
    int iterationLimit;
    HeatBalanceFailure failure;
    bool uComputed, gComputed;
    std::string text;
    double thickness = 4.0;          // of the inner pane [mm]
    double convectionOutdoor = 20;   // of the environment of the general branch
  };
  const std::string iterationError =
      "Iteration error ! Please increase thickness or decrease conductance  of highly conductant element (e.g. "
      "shading component)";
  const Case cases[] = {
      {"CEN, one iteration", true, 0, true, 1, HeatBalanceFailure::IterationError, false, false, iterationError},
      {"general, one iteration", false, 500, true, 1, HeatBalanceFailure::IterationError, false, false,
       iterationError},
      {"CEN, no solar data", true, 0, false, 200, HeatBalanceFailure::NoSolarData, true, false,
       "Transparent System in memory: no solar data at normal incidence, the g-value is not computed"},
      {"general, no solar data", false, 500, false, 200, HeatBalanceFailure::NoSolarData, true, false,
       "Transparent System in memory: no solar data at normal incidence, the g-value is not computed"},
      {"general, no sun", false, 0, true, 200, HeatBalanceFailure::NoSolarRadiation, true, false,
       "Transparent System in memory: the environment has no solar radiation, the g-value is not computed"},
      // A pane whose conductance is below the single-precision range leaves its centre node joined to
      // nothing: the network is singular and nothing at all is computed.
      {"CEN, singular network", true, 0, true, 200, HeatBalanceFailure::Unsolvable, false, false,
       "Transparent System in memory: the thermal network is singular, the system is not computed", 1e300},
      {"general, singular network", false, 500, true, 200, HeatBalanceFailure::Unsolvable, false, false,
       "Transparent System in memory: the thermal network is singular, the system is not computed", 1e300},
      // Values the single-precision network cannot hold lose the results of the states they enter,
      // named with the value; a sun of 1e300 leaves the U-value of the dark state.
      {"general, convection 1e300", false, 500, true, 200, HeatBalanceFailure::NotFinite, false, false,
       "Transparent System in memory: convection_outdoor 1e+300 of environment 10 (own) is beyond the range of "
       "the calculation, the U-value and the g-value are not computed",
       4.0, 1e300},
      {"general, sun 1e300", false, 1e300, true, 200, HeatBalanceFailure::NotFinite, true, false,
       "Transparent System in memory: radiation_solar_direct 1e+300 of environment 10 (own) is beyond the range "
       "of the calculation, the g-value is not computed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedSettings settings(c.onlyCen ? SettingsRow{.OnlyCen = 1} : SettingsRow{.PreverablyCen = 1});
    boxes_->Clear();
    Stack stack;
    stack.Pane(0.837, 0.837).Gap("Air", 16).Pane(0.837, 0.837, c.thickness);
    Environment env = c.onlyCen ? Environment::PrEN673(nullptr) : OwnEnvironment(c.irradiance, c.convectionOutdoor);
    const DoubleGlazingOptics o = En410Optics(0.830, 0.075);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{{o.ae1, 0, o.ae2}, o.reflected, o.tau}});
    HeatBalance balance(stack.Layers(), env, store, Conditions(c.solarData, c.iterationLimit));
    const HeatBalanceResults r = c.onlyCen ? balance.CalcCen() : balance.CalcGeneral(0);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.uComputed, c.uComputed);
    EXPECT_EQ(r.gComputed, c.gComputed);
    if (!c.uComputed) {
      EXPECT_DOUBLE_EQ(r.u_value, 0.0);
    }
    if (!c.gComputed) {
      EXPECT_DOUBLE_EQ(r.G(GValue::g_value, 1), 0.0);
    }
    EXPECT_EQ(Texts(boxes_->Boxes()), std::vector<std::string>{c.text});
  }
}

// What the system stores of g lies within 0 to 1: a g or a part of it beyond is left out with one
// message, one within the last digit of a limit is that limit. The single pane of absorption stores
// that no stack has (the optics never give them) shows the rule of the heat balance itself; a sun
// that heats the stack beyond the temperatures the calculation holds valid gives no g either.
TEST_F(HeatBalanceTest, WhatIsStoredOfGLiesWithinZeroToOne) {
  struct Case {
    const char* name;
    bool onlyCen;
    double irradiance;
    Absorbed absorbed;
    bool gComputed;
    std::string textStart, textEnd;  // of the one box; both empty: none
    double g = 0;                    // when computed
  };
  const std::string notComputed = " lies outside 0 to 1, the g-value is not computed";
  const std::string beyondRange = " degrees, beyond the range of the calculation (-100 to 100 degrees), the g-value is "
                                  "not computed";
  const std::string system = "Transparent System in memory: ";
  const Case cases[] = {
      {"general, more transmitted than arrives", false, 500, {{0}, 0, 1.5}, false, system + "g_value 1.5", notComputed},
      {"CEN, more transmitted than arrives", true, 0, {{0}, 0, 1.5}, false, system + "g_value 1.5", notComputed},
      {"general, a pane that the sun cools", false, 500, {{-0.3}, 0, 0.5}, false, system + "g_value_conv -",
       notComputed},
      {"general, within the last digit of 1", false, 500, {{0}, 0, 1 + 5e-7}, true, "", "", 1.0},
      {"CEN, within the last digit of 1", true, 0, {{0}, 0, 1 + 5e-7}, true, "", "", 1.0},
      {"general, a sun of 1e6 W/m2", false, 1e6, {{0.5}, 0, 0.4}, false, system + "a sun of 1e+06 W/m2 heats the stack to ",
       beyondRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedSettings settings(c.onlyCen ? SettingsRow{.OnlyCen = 1} : SettingsRow{.PreverablyCen = 1});
    boxes_->Clear();
    Stack stack;
    stack.Pane(0.837, 0.837);
    Environment env = c.onlyCen ? Environment::PrEN673(nullptr) : OwnEnvironment(c.irradiance);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {c.absorbed});
    HeatBalance balance(stack.Layers(), env, store, Conditions());
    const HeatBalanceResults r = c.onlyCen ? balance.CalcCen() : balance.CalcGeneral(0);
    EXPECT_TRUE(r.uComputed);
    EXPECT_EQ(r.gComputed, c.gComputed);
    EXPECT_EQ(r.G(GValue::g_value, 1), c.g);
    const std::vector<std::string> texts = Texts(boxes_->Boxes());
    if (c.textStart.empty()) {
      EXPECT_EQ(texts, std::vector<std::string>{});
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with(c.textStart)) << texts[0];
    EXPECT_TRUE(texts[0].ends_with(c.textEnd)) << texts[0];
    EXPECT_EQ(r.failure, HeatBalanceFailure::OutsideLimits);
  }
}

// The triple glazing of the demo's float 4 mm, clear 3 mm and coated 6 mm panes with 9.7 and 12.2 mm of
// argon, the outdoor sky swept across a quarter of a kelvin: every state balances, so the heat that
// leaves the room in the dark leaves outdoors (the dark coefficients add up to 0), the absorbed solar
// heat leaves on one side or the other (g minus the transmittance plus what goes outdoors is what the
// layers absorb), and U and f follow the sky smoothly. A state that does not balance within the
// iteration limit says so once and has no result.
TEST_F(HeatBalanceTest, ASweepOfTheSkyBalancesEveryStateAndKeepsUAndFSmooth) {
  ScopedSettings general({.PreverablyCen = 1});
  const auto triple = [](Stack& stack) {
    stack.Pane(0.837, 0.837, 4.0).Gap("Argon", 9.7).Pane(0.84, 0.84, 3.048).Gap("Argon", 12.2).Pane(0.837, 0.2, 6.0);
  };
  const std::vector<Absorbed> rows = {{{0.08, 0.05, 0.12}, 0.3, 0.45}, {{0.12, 0.06, 0.1}, 0.32, 0.4}};
  const auto run = [&](double sky, double irradiance, int iterationLimit) {
    Stack stack;
    triple(stack);
    EnvironmentValues values{15.33, sky, 25.94, 25.94, irradiance, 27.7, 7.85};
    Environment env(nullptr, 5, "sweep", values);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), rows);
    return HeatBalance(stack.Layers(), env, store, Conditions(true, iterationLimit)).CalcGeneral(1);
  };
  std::vector<double> u, f;
  for (int step = 0; step <= 25; ++step) {
    const double sky = 13.70 + 0.01 * step;
    SCOPED_TRACE(testing::Message() << "sky " << sky);
    boxes_->Clear();
    const HeatBalanceResults dark = run(sky, 0, 200);
    ASSERT_TRUE(dark.uComputed);
    EXPECT_NEAR(DarkImbalance(dark), 0.0, 1e-3 * dark.u_value);
    u.push_back(dark.u_value);
    f.push_back(dark.f_value);
    const HeatBalanceResults sunny = run(sky, 500, 200);
    ASSERT_TRUE(sunny.gComputed);
    EXPECT_DOUBLE_EQ(sunny.u_value, dark.u_value);
    for (int c = 1; c <= 2; ++c) {
      const Absorbed& a = rows[static_cast<std::size_t>(c) - 1];
      const double absorbed = a.layers[0] + a.layers[1] + a.layers[2];
      const double outdoors = sunny.G(GValue::g_value_conv_outdoor, c) + sunny.G(GValue::g_value_ir_outdoor, c) +
                              sunny.G(GValue::g_value_vent_outdoor, c);
      EXPECT_NEAR(sunny.G(GValue::g_value, c) - a.transmitted + outdoors, absorbed, 1e-3) << c;
      EXPECT_NEAR(sunny.G(GValue::g_value, c) + a.reflected + outdoors, 1.0, 1e-3) << c;
    }
    EXPECT_EQ(Texts(boxes_->Boxes()),
              std::vector<std::string>{"Transparent System in memory: the environment has no solar radiation, the "
                                       "g-value is not computed"});
  }
  // A kink in the sweep shows as a second difference far beyond the float rounding of the network.
  for (std::size_t i = 1; i + 1 < u.size(); ++i) {
    EXPECT_LT(std::fabs(u[i + 1] - 2 * u[i] + u[i - 1]), 1e-4 * u[i]) << i;
    EXPECT_LT(std::fabs(f[i + 1] - 2 * f[i] + f[i - 1]), 1e-4 * f[i]) << i;
  }

  boxes_->Clear();
  const HeatBalanceResults limited = run(13.85, 500, 10);
  EXPECT_EQ(limited.failure, HeatBalanceFailure::IterationError);
  EXPECT_FALSE(limited.uComputed);
  EXPECT_FALSE(limited.gComputed);
  EXPECT_DOUBLE_EQ(limited.u_value, 0.0);
  EXPECT_EQ(Texts(boxes_->Boxes()),
            std::vector<std::string>{"Iteration error ! Please increase thickness or decrease conductance  of highly "
                                     "conductant element (e.g. shading component)"});
}

// Layers that barely resist (a metal blind's slats, a foil: the network takes them as 1e-4 m2.K/W) beside
// wide gaps and a warm day: their conductances outweigh the surface coefficients ten thousand times, yet
// each state balances within the iteration limit.
TEST_F(HeatBalanceTest, AStackWithLayersThatBarelyResistBalances) {
  ScopedSettings general({.PreverablyCen = 1});
  for (const double foil : {1e-3, 0.3}) {
    SCOPED_TRACE(foil);
    boxes_->Clear();
    Stack stack;
    stack.Pane(0.837, 0.837, 3.6).Gap("Argon", 57.4).Pane(0.3, 0.3, foil).Gap("Air", 63.9).Pane(0.1, 0.837, foil)
        .Gap("Krypton", 12.2).Pane(0.837, 0.837, 7.4).Gap("Air", 5.1).Pane(0.837, 0.837, 8.9);
    EnvironmentValues values{31.97, 21.18, 15.03, 15.03, 0, 51.9, 5.13};
    Environment env(nullptr, 6, "warm", values);
    AbsMatrix store = AbsorptionStore(stack.NodeCount(), {{}});
    const HeatBalanceResults r = HeatBalance(stack.Layers(), env, store, Conditions()).CalcGeneral(0);
    ASSERT_TRUE(r.uComputed);
    EXPECT_NEAR(DarkImbalance(r), 0.0, 1e-3 * r.u_value);
    EXPECT_EQ(Texts(boxes_->Boxes()),
              std::vector<std::string>{"Transparent System in memory: the environment has no solar radiation, the "
                                       "g-value is not computed"});
  }
}

}  // namespace

}  // namespace qor::calc
