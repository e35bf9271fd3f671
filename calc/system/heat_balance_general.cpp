// The heat balance in the stack's own environment: the U-value and the dark heat transfer
// coefficients from the state without sun, the g-value and its parts per angle from the difference
// between that state and the state with the environment's sun.

#include <cmath>

#include "system/heat_balance.h"

namespace qor::calc {

namespace {

// The largest difference across the stack at which the indoor and outdoor temperatures count as
// equal [K]. The long-wave exchange forms no conductance between nodes less than 1e-10 K apart. Across
// the network's least layer resistance (1e-4 m2.K/W) a glazing of U 0.1 W/(m2.K) drops 1e-5 of the
// difference, so above 1e-5 K the faces that carry heat stay far enough apart to radiate.
constexpr double kEqualTemperatures = 1e-5;

}  // namespace

HeatBalanceResults HeatBalance::CalcGeneral(int angular) {
  Start();
  GeneralStates(angular);
  return Finish();
}

void HeatBalance::GeneralStates(int angular) {
  const Environment& env = environment;
  const int n = layerCount;
  Flows dark;
  double qd = 0;
  const State darkState = IterateHeatBalance(nullptr, 0.0, dark, qd);
  if (darkState == State::kUnsolvable) return;
  if (darkState == State::kNotFinite) ShowNotFinite(false, "the U-value and the g-value are not computed");
  const bool darkConverged = darkState == State::kConverged;
  if (darkConverged) {
    // Both counted from the base temperature, so that the difference keeps its digits.
    const double tm = network.BoundaryMeanTemperature(nodeTemperatures);
    const double dT = FromBase(env.TemperatureIndoorAir()) - tm;
    if (std::isfinite(dT) && std::fabs(dT) <= kEqualTemperatures) {
      ShowNotComputed(HeatBalanceFailure::EqualTemperatures,
                      "the indoor and outdoor temperatures are equal, the U-value is not computed");
    } else {
      results.u_value = qd / dT;
      results.uConv = results.hConvIndoor = dark.convIn / dT;
      results.uIr = results.hIrIndoor = dark.irIn / dT;
      results.uVent = dark.ventIn / dT;
      results.hVent = -dark.gapAir / dT;
      results.hConvOutdoor = -dark.convOut / dT;
      results.hIrOutdoor = -dark.irOut / dT;
      results.f_value = (nodeTemperatures(2 * n) - tm) / dT;
      results.uComputed = UValuesFinite();
      if (!results.uComputed)
        ShowNotFinite(false, "the U-value is not computed");
      else
        results.uComputed = UValuesWithinLimits();
    }
  }

  const double qs = env.RadiationSolarDirect();
  bool solar = darkConverged;
  if (solar && qs == 0) {
    ShowNotComputed(HeatBalanceFailure::NoSolarRadiation,
                    "the environment has no solar radiation, the g-value is not computed");
    solar = false;
  } else if (solar) {
    solar = SolarDataAvailable();
  }
  const int rows = angular == 1 ? absMatrix.NumAngles() : 1;
  bool perpendicularConverged = false;
  for (int c = 1; c <= rows; ++c) {
    const double tauQ = absMatrix.GetTransm(c, qs);
    const Vector source = absMatrix.GetAbsVec(c, qs);
    Flows sun;
    double r = 0;
    const State state = IterateHeatBalance(&source, tauQ, sun, r);
    if (state == State::kUnsolvable) return;
    if (state == State::kNotFinite && solar) ShowNotFinite(true, "the g-value is not computed");
    const bool converged = state == State::kConverged;
    results.angleTemperatures.push_back(CelsiusTemperatures());
    if (c == 1) perpendicularConverged = converged;
    if (!solar || !converged) continue;
    if (c == 1 && !SunnyStateWithinRange(qs)) {
      solar = false;
      continue;
    }
    SetG(c, GValue::g_value, (qd - r) / qs);
    SetG(c, GValue::g_value_conv, (dark.convIn - sun.convIn) / qs);
    SetG(c, GValue::g_value_ir, (dark.irIn - sun.irIn) / qs);
    SetG(c, GValue::g_value_vent, (dark.ventIn - sun.ventIn) / qs);
    SetG(c, GValue::g_value_outdoor, 0.0);
    SetG(c, GValue::g_value_conv_outdoor, (dark.convOut - sun.convOut) / qs);
    SetG(c, GValue::g_value_ir_outdoor, (dark.irOut - sun.irOut) / qs);
    SetG(c, GValue::g_value_vent_outdoor, (dark.ventOut - sun.ventOut) / qs);
    if (c == 1) {
      results.gComputed = true;
      results.aConvIndoor = (dark.convIn - sun.convIn) / qs;
      results.aIrIndoor = (dark.irIn - sun.irIn) / qs;
      results.aConvOutdoor = (dark.convOut - sun.convOut) / qs;
      results.aIrOutdoor = (dark.irOut - sun.irOut) / qs;
      results.aGapVent = (dark.gapAir - sun.gapAir) / qs;
    }
    if (!GValuesFinite(c)) {
      // One angle's g that is not a number puts the others in doubt: none is stored.
      ShowNotFinite(true, "the g-value is not computed");
      results.gComputed = false;
      solar = false;
    } else if (c == 1 && !GValuesWithinLimits()) {
      results.gComputed = false;
      solar = false;
    }
  }
  // The network, the node temperatures and the gaps' ventilation results are left in the state of
  // perpendicular incidence, which the report shows.
  if (rows > 1 && perpendicularConverged) {
    const Vector source = absMatrix.GetAbsVec(1, qs);
    Flows sun;
    double r = 0;
    // It converged before and converges alike.
    (void)IterateHeatBalance(&source, absMatrix.GetTransm(1, qs), sun, r);
  }
}

}  // namespace qor::calc
