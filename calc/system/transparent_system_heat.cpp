// The thermal part of a transparent system: the heat balance of its node network with long-wave
// exchange and ventilated gaps, the CEN conditions of EN 673 (U-value) and EN 410 (g-value), and the
// general heat balance in the system's own environment.
//
// A result that cannot be computed (no convergence, no solar irradiance, no solar data) is not
// written: its columns keep what the row held, and the calculation shows one message about it.

#include <cmath>
#include <string>

#include "data/library_state.h"
#include "data/show_message.h"
#include "system/layer.h"
#include "system/transparent_system.h"

namespace qor::calc {

namespace {

constexpr double kCenOutdoor = 2.5;
constexpr double kCenIndoor = 17.5;
// The convective and radiative parts below add up to this coefficient (18.6 + 4.4 = 23.0). CalcCen
// splits the outdoor flow by their ratios, so the three must be changed together.
constexpr double kCenOutdoorCoefficient = 23.0;
constexpr double kCenOutdoorConvective = 18.6;
constexpr double kCenOutdoorRadiative = 4.4;
constexpr double kCenIndoorConvective = 3.6;
constexpr double kCenSolar = 0.1;  // relative irradiance of the solar solutions; results scaled by 1/0.1
constexpr double kCenSolarBoundary = 10.0;
constexpr int kCenSolutions = 20;

// Relative change of the indoor heat flow between two passes that ends the iteration. The looser
// limit below counts only in the last permitted pass and brings a warning.
constexpr double kTolerance = 1e-4;
constexpr double kAcceptance = 1e-3;

}  // namespace

void Transparent_system::CalcAll(int angular, int spectral) {
  if (CheckLayers() != 0) {
    WriteBackUnchanged("CalcAll");
    return;
  }
  if (!CalculationEnvironment()) {
    ShowMessage("Transparent System " + name + ": no environment with Environment_id " +
                    std::to_string(environmentId) + " !",
                "QOR error message", MB_OK | MB_ICONWARNING);
    WriteBackUnchanged("CalcAll");
    return;
  }
  layerCount = static_cast<int>(layers->size());
  // The optics come before the heat balance because they fill absMatrix with the absorption
  // vectors that the solar solutions use as heat sources.
  CalcOptical(angular, spectral);
  // These members outlive a calculation, so they are cleared here; otherwise a state that is
  // skipped later would show the shares of the previous run.
  aConvIndoor = aIrIndoor = aConvOutdoor = aIrOutdoor = aGapVent = 0;
  messageShown = false;
  temperatureRows = 0;
  if (calcContext.OnlyCen()) CalcCen();
  else CalcGeneral(angular);
  Returnn();
}

// The flag is shared with the convergence error in IterateHeatBalance, so the first message of a
// calculation suppresses the later ones that pass through here. CalcAll clears it.
void Transparent_system::ShowNotComputed(const std::string& text) {
  if (messageShown) return;
  messageShown = true;
  ShowMessage("Transparent System " + name + ": " + text, "QOR warning message", MB_OK | MB_ICONWARNING);
}

bool Transparent_system::SolarDataAvailable() {
  if (optics.SolNormal) return true;
  ShowNotComputed("no solar data at normal incidence, the g-value is not computed");
  return false;
}

void Transparent_system::CalcCen() {
  Environment& env = *environment;
  const int n = layerCount;
  // Nodes 1 to 2n+1 belong to the stack, with layer k lying between nodes 2k-1 and 2k+1; three
  // boundary nodes follow. With three layers the stack has nodes 1 to 7, and outdoor air, outdoor
  // radiant and indoor are 8, 9 and 10.
  const int outdoorAir = 2 * n + 2, outdoorRadiant = 2 * n + 3, indoor = 2 * n + 4;
  env.SetTemperatureOutdoorAir(kCenOutdoor);
  env.SetTemperatureOutdoorRadiant(kCenOutdoor);
  env.SetTemperatureIndoorAir(kCenIndoor);
  env.SetTemperatureIndoorRadiant(kCenIndoor);

  // The dark state fixes the gap and radiative conductances of the network: under the standard
  // environment's huge convection coefficients the outer faces sit at 2.5 and 17.5 degrees.
  Flows dark;
  double unused = 0;
  // Without a converged dark state there are no usable conductances, so neither the U-value nor
  // the g-values are touched. The environment's temperatures have already been overwritten by
  // then.
  if (!IterateHeatBalance(nullptr, 0.0, dark, unused)) return;
  absMatrix.PutTempVec(1, nodeTemperatures);
  temperatureRows = 1;

  LayerIr ir;
  (*layers)[static_cast<std::size_t>(n) - 1]->IrProperties(ir);
  // The radiative coefficient is proportional to the emissivity of the innermost face. An
  // emissivity of 0.837 gives hri = 4.4 and hi = 4.4 + 3.6 = 8.0; a low-emissivity face gives
  // less.
  const double hri = ir.emissivityIndoor * kCenOutdoorRadiative / 0.837;
  const double hi = hri + kCenIndoorConvective;

  // The standard coefficients replace the boundary conductances of the dark state. The radiant
  // node gets zero because 23.0 already contains the outdoor radiation, which would otherwise
  // count twice.
  network.SetBoundaryConductance(outdoorAir, kCenOutdoorCoefficient);
  network.SetBoundaryConductance(outdoorRadiant, 0.0);
  network.SetBoundaryConductance(indoor, hi);
  // Only the node temperatures move in these repeats. BuildNetwork and UpdateLongWave are not
  // called again, so the gaps keep the conductances of the dark state.
  for (int i = 0; i < kCenSolutions; ++i) (void)network.Solve(nodeTemperatures);
  Vector& T = nodeTemperatures;
  // Node 1 is the outer face, so q is the heat leaving the stack. If that face is at 3.2 degrees,
  // q = 23 * (3.2 - 2.5) = 16.1, and over the difference of 15 the U-value is about 1.07.
  const double q = kCenOutdoorCoefficient * (T(1) - T(outdoorAir));
  const double dT = static_cast<double>(T(indoor)) - T(outdoorAir);
  results.u_value = q / dT;
  // The indoor shares are kCenIndoorConvective / hi and hri / hi, which add up to 1, so uConv and
  // uIr together give the U-value.
  uConv = (q * kCenIndoorConvective / hi) / dT;
  uIr = (q * hri / hi) / dT;
  uVent = 0;
  hConvIndoor = uConv;
  hIrIndoor = uIr;
  hVent = 0;
  hConvOutdoor = q * (kCenOutdoorConvective / kCenOutdoorCoefficient) / dT;
  hIrOutdoor = q * (kCenOutdoorRadiative / kCenOutdoorCoefficient) / dT;
  // Temperature factor of the inner face: the part of the total difference that is not lost across
  // the indoor surface resistance. With a U-value of 1.07 and hi = 8.0 it is about 0.87.
  results.f_value = 1.0 - results.u_value / hi;

  // EN 410: the secondary heat gain of an irradiance 0.1 with both sides at 10 degrees.
  T(outdoorAir) = T(outdoorRadiant) = T(indoor) = static_cast<float>(kCenSolarBoundary);
  const bool solar = SolarDataAvailable();
  for (int c = 1; solar && c <= absMatrix.NumAngles(); ++c) {
    const Vector source = absMatrix.GetAbsVec(c, kCenSolar);
    for (int i = 0; i < kCenSolutions; ++i) (void)network.Solve(nodeTemperatures, &source);
    const double surfaceIn = T(2 * n + 1), surfaceOut = T(1);
    const double qIr = (surfaceIn - T(indoor)) * hri;
    const double qConv = (surfaceIn - T(indoor)) * kCenIndoorConvective;
    const double tau = absMatrix.GetTransm(c, kCenSolar);
    const double qConvE = (surfaceOut - T(outdoorAir)) * kCenOutdoorConvective;
    const double qIrE = (surfaceOut - T(outdoorAir)) * kCenOutdoorRadiative;
    const double scale = 1.0 / kCenSolar;
    // Transmitted and inward secondary heat are both taken at the irradiance 0.1 and scaled back
    // together. For example, tau = 0.06 and an inward flow of 0.005 give 0.065 * 10 = 0.65. The
    // scaling holds because the conductances stay fixed, which makes the solution linear in the
    // source.
    absMatrix.SetGValue(GValue::g_value, c, (tau + qConv + qIr) * scale);
    absMatrix.SetGValue(GValue::g_value_conv, c, qConv * scale);
    absMatrix.SetGValue(GValue::g_value_ir, c, qIr * scale);
    absMatrix.SetGValue(GValue::g_value_vent, c, 0.0);
    absMatrix.SetGValue(GValue::g_value_outdoor, c, (qConvE + qIrE) * scale);
    absMatrix.SetGValue(GValue::g_value_conv_outdoor, c, qConvE * scale);
    absMatrix.SetGValue(GValue::g_value_ir_outdoor, c, qIrE * scale);
    absMatrix.SetGValue(GValue::g_value_vent_outdoor, c, 0.0);
    if (c == 1) {
      aConvIndoor = qConv * scale;
      aIrIndoor = qIr * scale;
      aGapVent = 0;
      aConvOutdoor = qConvE * scale;
      aIrOutdoor = qIrE * scale;
    }
  }
  gValuesComputed = solar;

  // The environment shown beside the dark-state temperatures: air temperatures that differ from the
  // outer faces by the surface resistances. Never written to the database.
  T(outdoorRadiant) = static_cast<float>(kCenOutdoor - q / kCenOutdoorCoefficient);
  T(outdoorAir) = T(outdoorRadiant);
  T(indoor) = static_cast<float>(kCenIndoor + q / hi);
  env.SetTemperatureOutdoorAir(T(outdoorAir));
  env.SetTemperatureOutdoorRadiant(T(outdoorRadiant));
  env.SetTemperatureIndoorAir(T(indoor));
  env.SetTemperatureIndoorRadiant(T(indoor));
  absMatrix.GetTempVec(1, nodeTemperatures);
}

// Solves the stack once without sun and then once per angle with it. The U-value comes from the
// dark flows, the g-values from the difference between dark and sunlit flows, so a failed dark
// state rules out both.
void Transparent_system::CalcGeneral(int angular) {
  const Environment& env = *environment;
  const int n = layerCount;
  Flows dark;
  double qd = 0;
  const bool darkConverged = IterateHeatBalance(nullptr, 0.0, dark, qd);
  if (darkConverged) {
    // The U-value refers to the network's mean boundary temperature instead of the outdoor air,
    // since outdoor air and outdoor radiant temperature may differ.
    const double tm = network.BoundaryMeanTemperature(nodeTemperatures);
    const double dT = env.TemperatureIndoorAir() - tm;
    if (qd == 0 || dT == 0 || !std::isfinite(dT)) {
      ShowNotComputed("the indoor and outdoor temperatures are equal, the U-value is not computed");
    } else {
      results.u_value = qd / dT;
      uConv = hConvIndoor = dark.convIn / dT;
      uIr = hIrIndoor = dark.irIn / dT;
      uVent = dark.ventIn / dT;
      hVent = -dark.gapAir / dT;
      // Outdoor flows are counted as positive into the stack. They are negative when the outer
      // face is warmer than the outdoors, and the minus sign turns them into positive
      // coefficients.
      hConvOutdoor = -dark.convOut / dT;
      hIrOutdoor = -dark.irOut / dT;
      results.f_value = (nodeTemperatures(2 * n) - tm) / dT;
    }
  }

  const double qs = env.RadiationSolarDirect();
  bool solar = darkConverged;
  // qs is the divisor of the g-values, so zero has to be caught here. After a failed dark state no
  // further reason is given.
  if (solar && qs == 0) {
    ShowNotComputed("the environment has no solar radiation, the g-value is not computed");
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
    const bool converged = IterateHeatBalance(&source, tauQ, sun, r);
    // Temperatures are kept for each angle even when no g-value can be formed, so this stands
    // before the test that skips the rest.
    absMatrix.PutTempVec(c, nodeTemperatures);
    temperatureRows = c;
    if (c == 1) perpendicularConverged = converged;
    if (!solar || !converged) continue;
    // r is the sunlit indoor flow less the transmitted radiation. With qs = 500, qd = 20, a sunlit
    // flow of -30 and 250 transmitted, r = -280 and the g-value is (20 + 280) / 500 = 0.6.
    absMatrix.SetGValue(GValue::g_value, c, (qd - r) / qs);
    absMatrix.SetGValue(GValue::g_value_conv, c, (dark.convIn - sun.convIn) / qs);
    absMatrix.SetGValue(GValue::g_value_ir, c, (dark.irIn - sun.irIn) / qs);
    absMatrix.SetGValue(GValue::g_value_vent, c, (dark.ventIn - sun.ventIn) / qs);
    absMatrix.SetGValue(GValue::g_value_outdoor, c, 0.0);
    absMatrix.SetGValue(GValue::g_value_conv_outdoor, c, (dark.convOut - sun.convOut) / qs);
    absMatrix.SetGValue(GValue::g_value_ir_outdoor, c, (dark.irOut - sun.irOut) / qs);
    absMatrix.SetGValue(GValue::g_value_vent_outdoor, c, (dark.ventOut - sun.ventOut) / qs);
    if (c == 1) {
      gValuesComputed = true;
      aConvIndoor = (dark.convIn - sun.convIn) / qs;
      aIrIndoor = (dark.irIn - sun.irIn) / qs;
      aConvOutdoor = (dark.convOut - sun.convOut) / qs;
      aIrOutdoor = (dark.irOut - sun.irOut) / qs;
      aGapVent = (dark.gapAir - sun.gapAir) / qs;
    }
  }
  // The network, the node temperatures and the gaps' ventilation results are left in the state of
  // perpendicular incidence, which the report shows.
  if (rows > 1 && perpendicularConverged) {
    const Vector source = absMatrix.GetAbsVec(1, qs);
    Flows sun;
    double r = 0;
    (void)IterateHeatBalance(&source, absMatrix.GetTransm(1, qs), sun, r);
  }
}

// Conductances depend on temperatures and temperatures on conductances, so both are renewed in
// turn until the indoor heat flow settles. A null source means the dark state, for which the
// reference is ignored. On success the result is the indoor flow less the reference; on failure it
// is zero and the caller must not use the flows.
bool Transparent_system::IterateHeatBalance(const Vector* source, double reference, Flows& flows, double& result) {
  if (!source) reference = 0;
  const Environment& env = *environment;
  const int n = layerCount;
  InitTemperatures();
  PrepareLongWave();
  double previous = 0;
  for (int i = 1;; ++i) {
    UpdateLongWave();
    BuildNetwork(source, flows);
    const Vector& T = nodeTemperatures;
    flows.convIn = env.ConvectionIndoor() * (env.TemperatureIndoorAir() - T(2 * n + 1));
    flows.convOut = env.ConvectionOutdoor() * (env.TemperatureOutdoorAir() - T(1));
    flows.irIn = longWave.SumA();
    flows.irOut = longWave.SumB();
    const double q = flows.irIn + flows.ventIn + flows.convIn;
    // The change is measured against the sum of magnitudes because the parts may cancel. With 40
    // radiative and -38 convective, q is only 2, but a change of 0.005 is judged against 78, about
    // 6e-5, and counts as converged. If all parts are zero the change is taken as zero.
    const double scale = std::fabs(flows.irIn) + std::fabs(flows.ventIn) + std::fabs(flows.convIn);
    const double change = scale > 0 ? std::fabs((q - previous) / scale) : 0.0;
    if (change < kTolerance) {
      result = q - reference;
      return true;
    }
    if (change < kAcceptance && i == iterationLimit) {
      ShowMessage("Iteration warning ! Iteration was critical", "QOR warning message", MB_OK | MB_ICONWARNING);
      result = q - reference;
      return true;
    }
    previous = q;
    if (i == iterationLimit) {
      // One message per calculation: the states after a failed one fail alike.
      if (!messageShown)
        ShowMessage("Iteration error ! Please increase thickness or decrease conductance  of highly conductant "
                  "element (e.g. shading component)",
                  "QOR error message", MB_OK | MB_ICONWARNING);
      messageShown = true;
      flows.gapAir = flows.irOut = flows.convOut = flows.ventIn = flows.irIn = flows.convIn = 0;
      result = 0;
      return false;
    }
  }
}

void Transparent_system::InitTemperatures() {
  const Environment& env = *environment;
  const int n = layerCount;
  nodeTemperatures = Vector(2 * n + 4);
  Vector& T = nodeTemperatures;
  T(2 * n + 2) = static_cast<float>(env.TemperatureOutdoorAir());
  T(2 * n + 3) = static_cast<float>(env.TemperatureOutdoorRadiant());
  T(2 * n + 4) = static_cast<float>(env.TemperatureIndoorAir());
  // The starting values rise evenly from outdoors to indoors. With two layers, 0 degrees outside
  // and 18 inside, the step is 18 / 6 = 3 and nodes 1 to 5 start at 3, 6, 9, 12 and 15.
  const double step = (env.TemperatureIndoorAir() - env.TemperatureOutdoorAir()) / (2 * n + 2);
  for (int i = 1; i <= 2 * n + 1; ++i) T(i) = static_cast<float>(env.TemperatureOutdoorRadiant() + i * step);
  network.Init(n);
  // A ventilated gap may draw from a gap that is calculated after it, so each layer needs an exit
  // temperature before the first pass.
  for (int k = 1; k <= n; ++k) (*layers)[static_cast<std::size_t>(k) - 1]->SetExitTemperature(T(2 * k));
}

// Runs once per heat balance because the IR properties do not follow the temperatures; what does
// is renewed by UpdateLongWave in each pass.
void Transparent_system::PrepareLongWave() {
  const int n = layerCount;
  longWave.Init(n);
  for (int k = 1; k <= n; ++k) {
    LayerIr ir;
    (*layers)[static_cast<std::size_t>(k) - 1]->IrProperties(ir);
    // The outdoor IR transmittance serves both directions.
    const double t = ir.transmittanceOutdoor;
    // Whatever is neither emitted nor transmitted is reflected: an emissivity of 0.84 with no
    // transmittance gives a reflectance of 0.16.
    longWave.SetLayer(k, 1 - ir.emissivityOutdoor - t, 1 - ir.emissivityIndoor - t, t, t);
  }
  (void)longWave.BuildFactors();
}

void Transparent_system::UpdateLongWave() {
  longWave.BuildExchange(nodeTemperatures);
  longWave.BuildConductances(nodeTemperatures);
}

void Transparent_system::BuildNetwork(const Vector* source, Flows& flows) {
  const Environment& env = *environment;
  const int n = layerCount;
  std::vector<Layer*>& list = *layers;
  // The network is rebuilt from scratch in each pass, since the long-wave and boundary
  // conductances are added to it below and must not pile up.
  network.Init(n);
  for (int i = 1; i <= n; ++i) {
    Layer& gap = *list[static_cast<std::size_t>(i) - 1];
    if (gap.VentilationKind() == 0) continue;
    // Layers name only the gap they draw from, so the opposite link is derived here. If gap 4
    // draws from gap 2, gap 2 leads to 4; if several draw from it, the highest index stays. A gap
    // that leads to no other gap and not indoors vents outdoors.
    gap.SetToLayer(0);
    for (int j = 1; j <= n; ++j) {
      const Layer& other = *list[static_cast<std::size_t>(j) - 1];
      if (other.VentilationKind() != 0 && other.FromLayer() == i) gap.SetToLayer(j);
    }
    gap.SetToOutdoor(gap.ToLayer() == 0 && gap.ToIndoor() == 0 ? 1 : 0);
  }
  flows.ventIn = flows.ventOut = flows.gapAir = 0;
  Vector& T = nodeTemperatures;
  for (int k = 1; k <= n; ++k) {
    Layer& layer = *list[static_cast<std::size_t>(k) - 1];
    const double ta = T(2 * k - 1), tb = T(2 * k + 1);
    if (layer.VentilationKind() == 0) {
      network.SetLayerConductance(k, layer.ThermalResistance(ta, tb, tilt_angle));
      continue;
    }
    VentilationInput input;
    input.t1 = ta;
    input.t2 = tb;
    input.tIndoor = env.TemperatureIndoorAir();
    input.tOutdoor = env.TemperatureOutdoorAir();
    input.tilt = tilt_angle;
    input.width = width;
    input.height = height;
    // Outdoor supply takes precedence over indoor supply, and another gap is the source only if
    // neither is set.
    if (layer.FromOutdoor()) {
      input.tIn = input.tRef = input.tOutdoor;
    } else if (layer.FromIndoor()) {
      input.tIn = input.tRef = input.tIndoor;
    } else {
      // The references were checked with the layers: the source is a ventilated gap of the stack.
      const Layer& upstream = *list[static_cast<std::size_t>(layer.FromLayer()) - 1];
      // If the source gap has a higher index, this is still its exit temperature from the previous
      // pass, or the starting value; the outer iteration evens that out.
      input.tIn = upstream.ExitTemperature();
      input.tRef = upstream.Temperature();
      input.sourceWidth = upstream.Thickness();
      input.sourceViscosity = upstream.GasViscosity();
    }
    const VentilationOutput out = layer.CalcVentilation(input);
    // Heat given to the air is summed over all ventilated gaps, whereas ventIn and ventOut count
    // only the gaps that open to that side.
    flows.gapAir += out.heatToAir;
    network.SetLayerConductance(k, out.resistance);
    network.SetSourceA(k, out.hBetween);
    network.SetSourceB(k, input.tIn);
    if (layer.ToIndoor()) flows.ventIn += out.qIndoor;
    if (layer.ToOutdoor()) flows.ventOut += out.qOutdoor;
  }
  network.AddConductances(longWave.Conductances());
  // Convection acts on the air nodes only; the outdoor radiant node 2n+3 gets no convection
  // coefficient.
  network.AddBoundaryConductance(2 * n + 2, env.ConvectionOutdoor());
  network.AddBoundaryConductance(2 * n + 4, env.ConvectionIndoor());
  (void)network.Solve(nodeTemperatures, source);
}

}  // namespace qor::calc
