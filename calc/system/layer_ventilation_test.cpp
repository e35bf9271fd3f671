// Ventilated gaps: the energy balance of the air along the gap, its limits, and the pressure balance
// of free ventilation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <utility>

#include "data/gas.h"
#include "system/layer.h"
#include "system/network.h"
#include "system/testing/layer_test_support.h"

namespace qor::calc {

namespace {

constexpr double kRho = 1.232, kCp = 1008, kMu = 1.761e-5;
constexpr double kS = 0.05, kH = 1.5, kRGap = 1 / 1.4;  // gap 50 mm, 1.5 m high, h_g 1.4

Layer ForcedGap(double t1, double t2, double tIn, double q, double h = kH) {
  Layer gap;
  gap.CalcForcedVentilation(t1, t2, kS, kRho, kCp, kRGap, tIn, q, h);
  return gap;
}

TEST(ForcedVentilation, HeatTakenUpByTheAirIsWhatTheSurfacesGive) {
  for (double q : {3e-3, 1e-2, 3e-2}) {
    const Layer gap = ForcedGap(10, 30, 0, q);
    const double tS = 20;
    EXPECT_DOUBLE_EQ(gap.airSpeed, q / kS);
    EXPECT_DOUBLE_EQ(gap.hCv, 2 * 1.4 + 4 * q / kS);
    // rho cp q (T_exit - T_in)/H = 2 h_cv (T_s - T_mean), the heat to air its negative.
    const double carried = kRho * kCp * q * (gap.exitTemperature - 0) / kH;
    EXPECT_NEAR(carried, 2 * gap.hCv * (tS - gap.meanAirTemperature), 1e-9 * std::fabs(carried));
    EXPECT_NEAR(gap.heatToAir, -carried, 1e-12 * std::fabs(carried));
    // h_between couples the inlet air to the mean air with that heat.
    EXPECT_NEAR(gap.hBetween * (0 - gap.meanAirTemperature), gap.heatToAir, 1e-9 * std::fabs(carried));
    EXPECT_GT(gap.exitTemperature, 0);
    EXPECT_LT(gap.exitTemperature, tS);
  }
}

TEST(ForcedVentilation, LimitsOfTheFlow) {
  // A flow so large that H0 dwarfs the height: the air leaves as it came. (h_cv grows with the speed,
  // so H0 tends to rho cp s / 8, 7.8 m here, up to some 5000 m/s, where h_cv reaches its largest
  // value and H0 grows with the flow.)
  EXPECT_NEAR(ForcedGap(10, 30, 0, 1e3, 1e-3).exitTemperature, 0, 3e-3);
  EXPECT_LT(ForcedGap(10, 30, 0, 1e-1).exitTemperature, ForcedGap(10, 30, 0, 1e-2).exitTemperature);
  // A flow that creeps: the air takes on the surface temperature.
  EXPECT_NEAR(ForcedGap(10, 30, 0, 1e-9).exitTemperature, 20, 1e-9);
  // Air entering at the surface temperature moves no heat; the coefficients stay finite.
  const Layer still = ForcedGap(10, 30, 20, 1e-3);
  EXPECT_EQ(still.exitTemperature, 20);
  EXPECT_EQ(still.heatToAir, 0);
  EXPECT_EQ(still.hBetween, 0);
  // No height: the air leaves at its inlet temperature, nothing is taken up.
  const Layer flat = ForcedGap(10, 30, 0, 1e-3, 0);
  EXPECT_EQ(flat.meanAirTemperature, 0);
  EXPECT_EQ(flat.hBetween, 0);
  EXPECT_EQ(flat.heatToAir, 0);
}

// However fast the air, it takes up what the faces give off through h_cv at its mean temperature, and
// h_between passes that heat to the network: the coefficient stays within the conductance through
// which the network joins each face to the air, and the heat keeps its digits where the air warms by
// far less than the last digit of its temperature. In the limit the air stays at its inlet
// temperature, takes up 2 h_cv (T_s - T_in) and is joined to the inlet air by 2 rho cp q / H.
TEST(ForcedVentilation, AFlowOfAnySpeedTakesUpWhatTheFacesGive) {
  const double tIn = 5, tS = 20;
  for (double q : {1e-2, 1.0, 1e2, 1e4, 1e8, 1e12, 1e20}) {
    const Layer gap = ForcedGap(10, 30, tIn, q);
    EXPECT_DOUBLE_EQ(gap.hCv, std::min(2 * 1.4 + 4 * q / kS, 2 / kLeastLayerResistance)) << q;
    const double faces = 2 * gap.hCv * (tS - gap.meanAirTemperature);
    EXPECT_NEAR(-gap.heatToAir, faces, 1e-9 * faces) << q;
    if (q <= 1e8) {  // where the mean air temperature still holds its rise above the inlet
      EXPECT_NEAR(gap.hBetween * (tIn - gap.meanAirTemperature), gap.heatToAir, 1e-6 * faces) << q;
      EXPECT_GT(gap.exitTemperature, tIn) << q;
    }
    if (q >= 1e8) {
      EXPECT_NEAR(-gap.heatToAir, 2 * gap.hCv * (tS - tIn), 1e-6 * faces) << q;
      EXPECT_NEAR(gap.hBetween, 2 * kRho * kCp * q / kH, 1e-6 * gap.hBetween) << q;
    }
  }
}

// The losses and the stack pressure of free ventilation, written out from the model's definition.
struct Pressures {
  double loss, stack;
};
Pressures FreePressures(double v, double tMean, double tRef, double bottom, double side, double top, double width,
                        double tilt) {
  const double aBottom = width * (bottom + side / 2 * top / (bottom + top));
  const double aTop = width * (top + side / 2 * bottom / (bottom + top));
  const double kinetic = kRho * v * v / 2;
  const double friction = 12 * kMu * kH * v / (kS * kS);
  const double openings = kinetic * (std::pow(kS * width / (0.6 * aBottom) - 1, 2) + std::pow(kS * width / (0.6 * aTop) - 1, 2));
  const double stack = 283 * 9.81 * kRho * kH * std::fabs(std::cos(tilt * std::numbers::pi / 180)) *
                       std::fabs(tMean - tRef) / ((tMean + 273) * (tRef + 273));
  return {kinetic + friction + openings, stack};
}

TEST(FreeVentilation, EndsWithTheStackPressureBalancingTheLosses) {
  struct Case {
    double bottom, side, top, tilt;
  };
  for (const Case& c : {Case{0.02, 0, 0.02, 0}, Case{0.01, 0.005, 0.03, 30}, Case{0, 0.01, 0.02, 0}}) {
    Layer gap;
    gap.CalcFreeVentilation(15, 35, kS, kRho, kCp, kRGap, 5, c.bottom, c.side, c.top, kH, 1.2, c.tilt, 5, 0, kMu, 0);
    const Pressures p = FreePressures(gap.airSpeed, gap.meanAirTemperature, 5, c.bottom, c.side, c.top, 1.2, c.tilt);
    EXPECT_LE(std::fabs(p.stack - p.loss) / (p.loss + p.stack), 1e-6) << c.bottom << " " << c.top;
    EXPECT_GT(gap.airSpeed, 0);
    EXPECT_DOUBLE_EQ(gap.flux, kS * gap.airSpeed * 1000);
    EXPECT_NEAR(gap.heatToAir, kRho * kCp * kS * gap.airSpeed * (5 - gap.exitTemperature) / kH, 1e-9);
  }
}

TEST(FreeVentilation, NoStackPressureDrivesTheSpeedToNothing) {
  // Horizontal: buoyancy does not drive the air along the gap.
  Layer flat;
  flat.CalcFreeVentilation(15, 35, kS, kRho, kCp, kRGap, 5, 0.02, 0, 0.02, kH, 1.2, 90, 5, 0, kMu, 0);
  EXPECT_LT(flat.airSpeed, 1e-12);
  // Surfaces and inlet air at one temperature.
  Layer even;
  even.CalcFreeVentilation(20, 20, kS, kRho, kCp, kRGap, 20, 0.02, 0, 0.02, kH, 1.2, 0, 20, 0, kMu, 0);
  EXPECT_LT(even.airSpeed, 1e-20);
  EXPECT_EQ(even.heatToAir, 0);
}

// The network gets 2/h_cv between the faces, the room the heat of the air. A fan moves the mass of its
// volume flow at the supply air's density whatever the faces' temperature: cool faces or faces the sun
// has warmed beyond the gas table, the air brings the room rho cp q (T_indoor - T_supply)/H beyond the
// heat it took up. A free flow takes the density of the gap's own air.
TEST(CalcVentilation, ForcedGapGivesTheNetworkItsResistanceAndTheRoomItsHeat) {
  Gas gas = MakeEn673Gas("Air");
  gas.SetTemperature(0);
  const double supplyDensity = gas.Density();
  for (const auto& [t1, t2] : {std::pair{5.0, 15.0}, std::pair{30.0, 50.0}}) {
    Layer gap = MakeGap(&gas, 50);
    gap.flux = 10;  // dm3/s per m width
    gap.to_indoor = 1;
    VentilationInput in;
    in.t1 = t1;
    in.t2 = t2;
    in.tIndoor = 20;
    in.tOutdoor = in.tIn = in.tRef = in.tSupply = 0;
    in.height = kH;
    in.width = 1;
    Layer reference = MakeGap(&gas, 50);
    const double hg = reference.GapConductance(t1, t2, 0);
    const VentilationOutput out = gap.CalcVentilation(in);
    EXPECT_NEAR(gap.hCv, 2 * hg + 4 * 0.01 / 0.05, 1e-12) << t1;
    EXPECT_NEAR(out.resistance, 2 / gap.hCv, 1e-12) << t1;
    EXPECT_EQ(out.tMean, gap.meanAirTemperature) << t1;
    EXPECT_EQ(gap.Temperature(), out.tMean) << t1;
    const double capacity = supplyDensity * 1008 * 0.01 / kH;  // W/(m2.K)
    EXPECT_NEAR(out.qIndoor, capacity * (20 - gap.exitTemperature), 1e-9) << t1;
    EXPECT_NEAR(out.heatToAir, capacity * (0 - gap.exitTemperature), 1e-9) << t1;
    EXPECT_NEAR(out.qIndoor - out.heatToAir, capacity * 20, 1e-9) << t1;
    EXPECT_EQ(out.qOutdoor, 0) << t1;
    EXPECT_EQ(out.heatToAir, gap.heatToAir) << t1;

    Layer free = MakeGap(&gas, 50);
    free.width_opening_bottom = free.width_opening_top = 20;
    free.to_indoor = 1;
    const VentilationOutput freeOut = free.CalcVentilation(in);
    gas.SetTemperature((t1 + t2) / 2);
    EXPECT_NEAR(freeOut.heatToAir, gas.Density() * 1008 * free.flux * 0.001 * (0 - free.exitTemperature) / kH,
                1e-9 * std::fabs(freeOut.heatToAir))
        << t1;
  }
}

// Air from outdoors let out again brings to the outdoor side just the heat it took up, also at a flow
// that warms it by far less than the last digit of its temperature, whose exit temperature then
// equals its inlet temperature.
TEST(CalcVentilation, OutdoorAirLetOutAgainBringsOutWhatItTookUp) {
  Gas gas = MakeEn673Gas("Air");
  for (double flux : {10.0, 1e6, 1e12, 1e20}) {  // dm3/s per m width
    Layer gap = MakeGap(&gas, 40);
    gap.flux = flux;
    gap.from_outdoor = 1;
    gap.to_outdoor = 1;
    VentilationInput in;
    in.t1 = 5;
    in.t2 = 15;
    in.tIndoor = 20;
    in.tOutdoor = in.tIn = in.tRef = in.tSupply = 2;
    in.height = kH;
    in.width = 1;
    const VentilationOutput out = gap.CalcVentilation(in);
    EXPECT_LT(out.heatToAir, 0) << flux;
    EXPECT_NEAR(out.qOutdoor, out.heatToAir, 1e-12 * std::fabs(out.heatToAir)) << flux;
    EXPECT_EQ(out.qIndoor, 0) << flux;
    // Air that stays at its inlet temperature: what the faces give at 10 degrees.
    if (flux >= 1e12) {
      EXPECT_NEAR(out.qOutdoor, -2 * gap.hCv * (10 - 2), 1e-6 * std::fabs(out.qOutdoor)) << flux;
    }
  }
}

TEST(CalcVentilation, ReportOfAForcedGapHasNoOpeningsAndHalfOfHcv) {
  Layer gap;
  gap.from_outdoor = 1;
  gap.hCv = 5;
  gap.flux = 3;
  std::ostringstream text;
  gap.ReportVentilation(text, 1);
  EXPECT_EQ(text.str().find("opening"), std::string::npos);
  EXPECT_NE(text.str().find(" This is a forced ventilated layer  \n\n air is coming from outdoors\n"), std::string::npos);
  EXPECT_NE(text.str().find(" h between bordering layers (h_gap) [W/(m2.K)] : 2.5\n"), std::string::npos);
  gap.from_outdoor = 0;
  gap.from_layer = 3;
  std::ostringstream free;
  gap.ReportVentilation(free, 2);
  EXPECT_NE(free.str().find(" air is coming from  layer 3\n air is not going to indoors \n"), std::string::npos);
  EXPECT_NE(free.str().find(" width opening top [mm],    per m width: 0\n"), std::string::npos);
  EXPECT_TRUE(free.str().ends_with(" air temperature at exit [oC]   : 0\n\n\n"));
}

}  // namespace

}  // namespace qor::calc
