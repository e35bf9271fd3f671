// The heat balance under the CEN conditions: the U-value of EN 673 (2.5 and 17.5 degrees Celsius on
// the two sides, the fixed surface coefficients) and the g-value of EN 410 (the secondary heat gain
// of an irradiance with both sides at 10 degrees Celsius, per unit irradiance).

#include <cstddef>

#include "system/heat_balance.h"

namespace qor::calc {

namespace {

constexpr double kCenOutdoor = 2.5;
constexpr double kCenIndoor = 17.5;
constexpr double kCenOutdoorCoefficient = 23.0;
constexpr double kCenOutdoorConvective = 18.6;
constexpr double kCenOutdoorRadiative = 4.4;
constexpr double kCenIndoorConvective = 3.6;
constexpr double kCenSolar = 0.1;  // relative irradiance of the solar solutions; results scaled by 1/0.1
constexpr int kCenSolutions = 20;

}  // namespace

HeatBalanceResults HeatBalance::CalcCen() {
  Start();
  CenStates();
  return Finish();
}

void HeatBalance::CenStates() {
  Environment& env = environment;
  const int n = layerCount;
  const int outdoorAir = 2 * n + 2, outdoorRadiant = 2 * n + 3, indoor = 2 * n + 4;
  env.SetTemperatureOutdoorAir(kCenOutdoor);
  env.SetTemperatureOutdoorRadiant(kCenOutdoor);
  env.SetTemperatureIndoorAir(kCenIndoor);
  env.SetTemperatureIndoorRadiant(kCenIndoor);

  // The dark state fixes the gap and radiative conductances of the network: under the standard
  // environment's huge convection coefficients the outer faces sit at 2.5 and 17.5 degrees.
  Flows dark;
  double unused = 0;
  const State darkState = IterateHeatBalance(nullptr, 0.0, dark, unused);
  if (darkState == State::kNotFinite) ShowNotFinite(false, "the U-value and the g-value are not computed");
  if (darkState != State::kConverged) return;
  results.angleTemperatures.push_back(CelsiusTemperatures());
  const Vector darkTemperatures = nodeTemperatures;

  LayerIr ir;
  LayerAt(n).IrProperties(ir);
  const double hri = ir.emissivityIndoor * kCenOutdoorRadiative / 0.837;
  const double hi = hri + kCenIndoorConvective;

  network.SetBoundaryConductance(outdoorAir, kCenOutdoorCoefficient);
  network.SetBoundaryConductance(outdoorRadiant, 0.0);
  network.SetBoundaryConductance(indoor, hi);
  if (const State state = SolveFixedNetwork(nullptr); state != State::kConverged) {
    if (state == State::kNotFinite) ShowNotFinite(false, "the U-value and the g-value are not computed");
    return;
  }
  Vector& T = nodeTemperatures;
  const double q = kCenOutdoorCoefficient * (T(1) - T(outdoorAir));
  const double dT = static_cast<double>(T(indoor)) - T(outdoorAir);
  results.u_value = q / dT;
  results.uConv = (q * kCenIndoorConvective / hi) / dT;
  results.uIr = (q * hri / hi) / dT;
  results.uVent = 0;
  results.hConvIndoor = results.uConv;
  results.hIrIndoor = results.uIr;
  results.hVent = 0;
  results.hConvOutdoor = q * (kCenOutdoorConvective / kCenOutdoorCoefficient) / dT;
  results.hIrOutdoor = q * (kCenOutdoorRadiative / kCenOutdoorCoefficient) / dT;
  results.f_value = 1.0 - results.u_value / hi;
  results.uComputed = UValuesWithinLimits();

  // EN 410: the secondary heat gain of the irradiance with both sides at 10 degrees. The network is
  // linear, so it is solved for the temperature rise above those 10 degrees (the boundaries at 0),
  // each angle from no rise: single precision then resolves the rise itself, not its difference from
  // 10 degrees, and what the relaxation leaves is a part of the angle's own rise (none where nothing
  // is absorbed).
  bool solar = SolarDataAvailable();
  for (int c = 1; solar && c <= absMatrix.NumAngles(); ++c) {
    const Vector source = absMatrix.GetAbsVec(c, kCenSolar);
    for (int i = 1; i <= 2 * n + 4; ++i) T(i) = 0;
    if (const State state = SolveFixedNetwork(&source); state != State::kConverged) {
      if (state == State::kNotFinite) ShowNotFinite(false, "the g-value is not computed");
      solar = false;
      break;
    }
    const double surfaceIn = T(2 * n + 1), surfaceOut = T(1);
    const double qIr = (surfaceIn - T(indoor)) * hri;
    const double qConv = (surfaceIn - T(indoor)) * kCenIndoorConvective;
    const double tau = absMatrix.GetTransm(c, kCenSolar);
    const double qConvE = (surfaceOut - T(outdoorAir)) * kCenOutdoorConvective;
    const double qIrE = (surfaceOut - T(outdoorAir)) * kCenOutdoorRadiative;
    const double scale = 1.0 / kCenSolar;
    SetG(c, GValue::g_value, (tau + qConv + qIr) * scale);
    SetG(c, GValue::g_value_conv, qConv * scale);
    SetG(c, GValue::g_value_ir, qIr * scale);
    SetG(c, GValue::g_value_vent, 0.0);
    SetG(c, GValue::g_value_outdoor, (qConvE + qIrE) * scale);
    SetG(c, GValue::g_value_conv_outdoor, qConvE * scale);
    SetG(c, GValue::g_value_ir_outdoor, qIrE * scale);
    SetG(c, GValue::g_value_vent_outdoor, 0.0);
    if (c == 1) {
      results.aConvIndoor = qConv * scale;
      results.aIrIndoor = qIr * scale;
      results.aGapVent = 0;
      results.aConvOutdoor = qConvE * scale;
      results.aIrOutdoor = qIrE * scale;
    }
  }
  results.gComputed = solar && GValuesWithinLimits();

  // The environment shown beside the dark-state temperatures: air temperatures that differ from the
  // outer faces by the surface resistances, in single precision as the node temperatures are. Never
  // written to the database.
  const float outdoorShown = static_cast<float>(kCenOutdoor - q / kCenOutdoorCoefficient);
  const float indoorShown = static_cast<float>(kCenIndoor + q / hi);
  env.SetTemperatureOutdoorAir(outdoorShown);
  env.SetTemperatureOutdoorRadiant(outdoorShown);
  env.SetTemperatureIndoorAir(indoorShown);
  env.SetTemperatureIndoorRadiant(indoorShown);
  nodeTemperatures = darkTemperatures;
}

HeatBalance::State HeatBalance::SolveFixedNetwork(const Vector* source) {
  for (int i = 0; i < kCenSolutions; ++i)
    if (const int error = network.Solve(nodeTemperatures, source); error != Network::kSolved) return FailedSolve(error);
  return State::kConverged;
}

}  // namespace qor::calc
