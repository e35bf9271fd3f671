// One state of the heat balance: the node network of the current temperatures with the long-wave
// exchange and the ventilated gaps, solved again and again until its temperatures balance the stack.

#include "system/heat_balance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "format/number_format.h"
#include "data/column_fault.h"
#include "data/show_message.h"

namespace qor::calc {

// The layers, the environment and the store are held by reference and must outlive this object.
// The layer count is read once, so the stack must keep its size from here on.
HeatBalance::HeatBalance(std::vector<Layer*>& layers, Environment& environment, AbsMatrix& absorption,
                         HeatBalanceConditions conditions)
    : layers(layers),
      environment(environment),
      absMatrix(absorption),
      conditions(std::move(conditions)),
      layerCount(static_cast<int>(layers.size())) {}

// Has to run before a calculation: it clears the first failure, which would otherwise silence the
// messages of the next one, and gives g one zero row per angle for SetG to write into.
void HeatBalance::Start() {
  results = HeatBalanceResults();
  results.g.assign(static_cast<std::size_t>(absMatrix.NumAngles()), GValues{});
}

// Moves the results out, so it comes last, and Start must run before the object calculates again.
HeatBalanceResults HeatBalance::Finish() {
  results.nodeTemperatures = CelsiusTemperatures();
  results.network = network;
  for (int k = 1; k <= layerCount; ++k) {
    const Layer& layer = LayerAt(k);
    // Only ventilated layers get an entry, so the position in the list is not the layer number;
    // gap.layer carries that.
    if (layer.VentilationKind() == 0) continue;
    GapVentilation gap;
    gap.layer = k;
    layer.VentilationResults(gap.hBetween, gap.hCv, gap.meanTemperature, gap.exitTemperature, gap.airSpeed);
    results.gaps.push_back(gap);
  }
  return std::move(results);
}

// A later failure never replaces the first one. The return value decides whether most messages are
// shown, so one cause that spoils several states is reported once.
bool HeatBalance::FirstFailure(HeatBalanceFailure failure) {
  if (results.failure != HeatBalanceFailure::None) return false;
  results.failure = failure;
  return true;
}

void HeatBalance::ShowNotComputed(HeatBalanceFailure failure, const std::string& text) {
  if (FirstFailure(failure)) ShowWarning(text);
}

void HeatBalance::ShowWarning(const std::string& text) const {
  ShowMessage("Transparent System " + conditions.name + ": " + text, "QOR warning message", MB_OK | MB_ICONWARNING);
}

bool HeatBalance::SolarDataAvailable() {
  if (conditions.solarData) return true;
  ShowNotComputed(HeatBalanceFailure::NoSolarData, "no solar data at normal incidence, the g-value is not computed");
  return false;
}

void HeatBalance::ClearUValues() {
  HeatBalanceResults& r = results;
  r.u_value = r.f_value = r.uConv = r.uIr = r.uVent = 0;
  r.hConvIndoor = r.hIrIndoor = r.hVent = r.hConvOutdoor = r.hIrOutdoor = 0;
}

bool HeatBalance::UValuesFinite() {
  HeatBalanceResults& r = results;
  // One bad number clears all ten, so no part is left standing beside a total that is 0. This
  // check belongs before UValuesWithinLimits: a NaN compares false with both limits there and
  // would pass as valid.
  for (const double v : {r.u_value, r.f_value, r.uConv, r.uIr, r.uVent, r.hConvIndoor, r.hIrIndoor, r.hVent,
                         r.hConvOutdoor, r.hIrOutdoor})
    if (!std::isfinite(v)) {
      ClearUValues();
      return false;
    }
  return true;
}

bool HeatBalance::UValuesWithinLimits() {
  HeatBalanceResults& r = results;
  std::string fault;
  if (r.u_value < -kResultLastDigit)
    fault = qor::fmt::Format("u_value %.3g is below 0", r.u_value);
  else if (r.f_value < -kResultLastDigit || r.f_value > 1 + kResultLastDigit)
    fault = qor::fmt::Format("f_value %.3g lies outside 0 to 1", r.f_value);
  if (fault.empty()) {
    // A value that misses a limit by no more than the last digit counts as rounding and is moved
    // onto the limit, so a U-value just below 0 is given as 0.
    r.u_value = std::max(r.u_value, 0.0);
    r.f_value = std::clamp(r.f_value, 0.0, 1.0);
    return true;
  }
  ClearUValues();
  ShowNotComputed(HeatBalanceFailure::OutsideLimits, fault + ", the U-value is not computed");
  return false;
}

bool HeatBalance::GValuesFinite(int angle) {
  HeatBalanceResults& r = results;
  GValues& row = r.g[static_cast<std::size_t>(angle) - 1];
  bool finite = std::all_of(row.begin(), row.end(), [](float v) { return std::isfinite(v); });
  // The a-values exist once and not per angle, so they are judged and cleared together with the
  // row of angle 1 only.
  if (angle == 1)
    for (const double v : {r.aConvIndoor, r.aIrIndoor, r.aConvOutdoor, r.aIrOutdoor, r.aGapVent})
      finite = finite && std::isfinite(v);
  if (finite) return true;
  row = GValues{};
  if (angle == 1) r.aConvIndoor = r.aIrIndoor = r.aConvOutdoor = r.aIrOutdoor = r.aGapVent = 0;
  return false;
}

bool HeatBalance::SunnyStateWithinRange(double irradiance) {
  double coldest = Celsius(1), hottest = coldest;
  // Only the layer nodes 1 to 2n + 1 count; the air and radiant temperatures of the boundaries are
  // not judged here.
  for (int node = 2; node <= 2 * layerCount + 1; ++node) {
    coldest = std::min(coldest, Celsius(node));
    hottest = std::max(hottest, Celsius(node));
  }
  const DegreeRange& range = kTemperatureRange;
  if (coldest >= range.lowest && hottest <= range.highest) return true;
  // The result of FirstFailure is not used: the warning about the g-value appears even when an
  // earlier failure has already been recorded. If both ends of the range are exceeded, the hottest
  // node is the one named.
  FirstFailure(HeatBalanceFailure::OutsideLimits);
  ShowWarning(qor::fmt::Format("a sun of %g W/m2 heats the stack to %.3g degrees, beyond the range of the calculation "
                               "(%g to %g degrees), the g-value is not computed",
                               irradiance, hottest > range.highest ? hottest : coldest, range.lowest, range.highest));
  return false;
}

bool HeatBalance::FreelyVentilated() const {
  for (int k = 1; k <= layerCount; ++k)
    if (LayerAt(k).VentilationKind() == 2) return true;
  return false;
}

bool HeatBalance::GValuesWithinLimits() {
  // The sun speeds up the air of a freely ventilated gap, which may bring more heat to the room than
  // the sun does or take some away: there g and its parts may lie outside 0 to 1.
  if (FreelyVentilated()) return true;
  // Row 0 is angle 1, the normal incidence.
  GValues& row = results.g[0];
  const std::pair<GValue, const char*> stored[] = {{GValue::g_value, "g_value"},
                                                   {GValue::g_value_conv, "g_value_conv"},
                                                   {GValue::g_value_vent, "g_value_vent"},
                                                   {GValue::g_value_ir, "g_value_ir"}};
  for (const auto& [which, column] : stored) {
    const double value = row[static_cast<std::size_t>(which)];
    if (value >= -kResultLastDigit && value <= 1 + kResultLastDigit) continue;
    // One value outside the limits discards the whole row, including the parts that were within
    // them.
    row = GValues{};
    // Shown also after a failure of the U-value, whose message names only that.
    FirstFailure(HeatBalanceFailure::OutsideLimits);
    ShowWarning(qor::fmt::Format("%s %.3g lies outside 0 to 1, the g-value is not computed", column, value));
    return false;
  }
  // Clamping waits until all four values have passed, so that only an accepted row is altered.
  for (const auto& [which, column] : stored) {
    float& value = row[static_cast<std::size_t>(which)];
    value = std::clamp(value, 0.0f, 1.0f);
  }
  return true;
}

// The angle counts from 1 and the rows from 0. Nothing is checked here, so the caller must keep
// the angle within 1 to the number of rows set up by Start.
void HeatBalance::SetG(int angle, GValue which, double value) {
  results.g[static_cast<std::size_t>(angle) - 1][static_cast<std::size_t>(which)] = static_cast<float>(value);
}

void HeatBalance::ShowNotFinite(bool withSun, const std::string& lost) {
  const Environment& env = environment;
  // What the single-precision network cannot hold, in the order of the environment's columns.
  const std::pair<const char*, double> values[] = {
      {"temperature_outdoor_air", env.TemperatureOutdoorAir()},
      {"temperature_outdoor_radiant", env.TemperatureOutdoorRadiant()},
      {"temperature_indoor_air", env.TemperatureIndoorAir()},
      {"radiation_solar_direct", withSun ? env.RadiationSolarDirect() : 0.0},
      {"convection_outdoor", env.ConvectionOutdoor()},
      {"convection_indoor", env.ConvectionIndoor()}};
  std::string cause = "the heat balance gives numbers that are not finite";
  for (const auto& [column, value] : values) {
    // Written so that a NaN, which fails every comparison, is named as the cause as well as a
    // value that is too large. The first such column ends the search; with none, the general text
    // stays.
    if (std::fabs(value) <= std::numeric_limits<float>::max()) continue;
    std::ostringstream text;
    text << column << " " << value << " of environment " << env.Id() << " (" << env.GetName()
         << ") is beyond the range of the calculation";
    cause = text.str();
    break;
  }
  ShowNotComputed(HeatBalanceFailure::NotFinite, cause + ", " + lost);
}

// Numbers out of range are returned without a message, because only the caller knows which result
// is lost and can pass that to ShowNotFinite.
HeatBalance::State HeatBalance::FailedSolve(int error) {
  if (error == Network::kNotFinite) return State::kNotFinite;
  if (FirstFailure(HeatBalanceFailure::Unsolvable))
    ShowMessage("Transparent System " + conditions.name +
                    ": the thermal network is singular, the system is not computed",
                "QOR error message", MB_OK | MB_ICONWARNING);
  return State::kUnsolvable;
}

// Each pass builds the network from the current temperatures and solves it, which moves them
// halfway to its solution. Once a pass hardly moves them, they are set to the solution itself and
// the flows are read from it. On any failure the flows and the result stay 0.
HeatBalance::State HeatBalance::IterateHeatBalance(const Vector* source, double reference, Flows& flows,
                                                   double& result) {
  if (!source) reference = 0;
  const Environment& env = environment;
  const int n = layerCount;
  flows = Flows();
  result = 0;
  // Every state starts from the same kind of linear profile and not from the temperatures of the
  // state before it.
  InitTemperatures();
  // The factors depend on the infrared properties of the layers and not on temperatures, so once
  // per state is enough.
  if (!PrepareLongWave()) {
    if (FirstFailure(HeatBalanceFailure::Unsolvable))
      ShowMessage("Transparent System " + conditions.name +
                      ": the long-wave exchange between the layers is singular, the system is not computed",
                  "QOR error message", MB_OK | MB_ICONWARNING);
    return State::kUnsolvable;
  }
  for (int i = 1;; ++i) {
    UpdateLongWave();
    // Copied before BuildNetwork, whose solve overwrites the node temperatures; both Balanced and
    // SettleOnSolution need the old ones.
    const Vector before = nodeTemperatures;
    if (const int error = BuildNetwork(source); error != Network::kSolved) {
      flows = Flows();
      return FailedSolve(error);
    }
    if (Balanced(before)) {
      if (!SettleOnSolution(before)) {
        flows = Flows();
        return State::kNotFinite;
      }
      const Vector& T = nodeTemperatures;
      // The indoor air is the base, so its own counted temperature is 0. With a coefficient of 8
      // and an inner face 2 K colder than the air, T is -2 and the flow is 8 * 2 = 16 W/m2 leaving
      // the room.
      flows.convIn = env.ConvectionIndoor() * (FromBase(env.TemperatureIndoorAir()) - T(2 * n + 1));
      // The outdoor face lies some kelvin from the indoor air that the temperatures are counted from,
      // where single precision does not resolve the 1e-4 K that a surface coefficient of 1e6 W/(m2.K)
      // leaves between it and its air: its flow comes from the solution in double precision and the
      // outdoor air as the network holds it.
      flows.convOut = env.ConvectionOutdoor() * (T(2 * n + 2) - solution[1]);
      // These sums belong to the settled temperatures, since SettleOnSolution has rebuilt the
      // exchange.
      flows.irIn = longWave.SumA();
      flows.irOut = longWave.SumB();
      VentilationFlows(flows);
      // With a source, this is the change against the reference: a flow of 10 W/m2 against a
      // reference of 60 gives -50, less heat leaving the room.
      result = flows.irIn + flows.ventIn + flows.convIn - reference;
      return State::kConverged;
    }
    // Tested after the balance, so a state that balances in the very last permitted pass still
    // counts as converged.
    if (i >= conditions.iterationLimit) {
      // One message per calculation: the states after a failed one fail alike.
      if (FirstFailure(HeatBalanceFailure::IterationError))
        ShowMessage("Iteration error ! Please increase thickness or decrease conductance  of highly conductant "
                    "element (e.g. shading component)",
                    "QOR error message", MB_OK | MB_ICONWARNING);
      flows = Flows();
      return State::kNotConverged;
    }
  }
}

// The span covers all nodes with the boundaries, the step only the layer nodes, which are the ones
// the solve moves. At a span of 20 K the largest permitted step is 2e-4 K. With every temperature
// equal the span is 0, and the state counts as balanced only if nothing moved.
bool HeatBalance::Balanced(const Vector& before) const {
  const Vector& T = nodeTemperatures;
  // Counted from the indoor air, the largest magnitude is the largest temperature difference of the
  // state, the boundaries' and the sun's.
  double span = 0, step = 0;
  for (int j = 1; j <= T.Count(); ++j) span = std::max(span, std::fabs(static_cast<double>(T(j))));
  for (int j = 1; j <= 2 * layerCount + 1; ++j)
    step = std::max(step, std::fabs(static_cast<double>(T(j)) - before(j)));
  return step <= kHeatBalanceTolerance * span;
}

bool HeatBalance::SettleOnSolution(const Vector& before) {
  Vector& T = nodeTemperatures;
  for (int j = 1; j <= 2 * layerCount + 1; ++j) {
    // The new value is the mean of the old one and the solution, so the solution is twice the new
    // minus the old: from 10 to 12 means a solution of 14.
    const float solution = static_cast<float>(2.0 * T(j) - before(j));
    if (!std::isfinite(solution)) return false;
    T(j) = solution;
  }
  // The exchange still describes the temperatures before the settling; without this the long-wave
  // flows would not match the convective ones.
  longWave.BuildExchange(nodeTemperatures, baseTemperature);
  return true;
}

Vector HeatBalance::CelsiusTemperatures() const {
  Vector celsius(nodeTemperatures.Count());
  for (int i = 1; i <= celsius.Count(); ++i) celsius(i) = static_cast<float>(Celsius(i));
  return celsius;
}

void HeatBalance::InitTemperatures() {
  const Environment& env = environment;
  const int n = layerCount;
  // Must be set first, as every FromBase and Celsius below counts from it.
  baseTemperature = env.TemperatureIndoorAir();
  nodeTemperatures = Vector(2 * n + 4);
  Vector& T = nodeTemperatures;
  T(2 * n + 2) = static_cast<float>(FromBase(env.TemperatureOutdoorAir()));
  T(2 * n + 3) = static_cast<float>(FromBase(env.TemperatureOutdoorRadiant()));
  T(2 * n + 4) = static_cast<float>(FromBase(env.TemperatureIndoorAir()));
  const double step = (env.TemperatureIndoorAir() - env.TemperatureOutdoorAir()) / (2 * n + 2);
  // For one layer, 0 degrees outdoors (air and radiant) and 20 indoors, the step is 20 / 4 = 5 K:
  // the nodes start at 5, 10 and 15 degrees and are stored as -15, -10 and -5.
  for (int i = 1; i <= 2 * n + 1; ++i) T(i) = static_cast<float>(FromBase(env.TemperatureOutdoorRadiant()) + i * step);
  network.Init(n);
  // A gap fed by another one reads that gap's exit temperature, possibly before it has been
  // calculated in the first pass. The middle node of the layer gives it a starting value.
  for (int k = 1; k <= n; ++k) LayerAt(k).SetExitTemperature(Celsius(2 * k));
}

bool HeatBalance::PrepareLongWave() {
  const int n = layerCount;
  longWave.Init(n);
  for (int k = 1; k <= n; ++k) {
    LayerIr ir;
    LayerAt(k).IrProperties(ir);
    // The outdoor IR transmittance serves both directions.
    const double t = ir.transmittanceOutdoor;
    // What is neither emitted nor transmitted is reflected: an emissivity of 0.84 without
    // transmittance leaves a reflectance of 0.16.
    longWave.SetLayer(k, 1 - ir.emissivityOutdoor - t, 1 - ir.emissivityIndoor - t, t, t);
  }
  return longWave.BuildFactors();
}

void HeatBalance::UpdateLongWave() {
  longWave.BuildExchange(nodeTemperatures, baseTemperature);
  longWave.BuildConductances(nodeTemperatures);
}

// Follows the air back from gap to gap until one draws from outdoors or indoors. For gap 4 fed by
// gap 2, which takes outdoor air, the result is the outdoor air temperature. The number of steps
// is bounded, so a loop of gaps cannot hold it forever.
double HeatBalance::SupplyTemperature(const Layer& gap) const {
  const Environment& env = environment;
  const Layer* layer = &gap;
  // The references were checked with the layers: each names a ventilated gap of the stack.
  for (int step = 0; step <= layerCount; ++step) {
    if (layer->FromOutdoor()) return env.TemperatureOutdoorAir();
    if (layer->FromIndoor()) return env.TemperatureIndoorAir();
    layer = &LayerAt(layer->FromLayer());
  }
  // Air that only goes round between gaps: a closed loop keeps its mass, taken at the mean of the
  // two sides.
  return (env.TemperatureOutdoorAir() + env.TemperatureIndoorAir()) / 2;
}

int HeatBalance::BuildNetwork(const Vector* source) {
  const Environment& env = environment;
  const int n = layerCount;
  network.Init(n);
  for (int i = 1; i <= n; ++i) {
    Layer& gap = LayerAt(i);
    if (gap.VentilationKind() == 0) continue;
    // Each gap states only where its air comes from, so where it goes is found by looking for a
    // gap that names this one as its source. The old target is cleared first, or it would survive
    // when no such gap exists.
    gap.SetToLayer(0);
    for (int j = 1; j <= n; ++j) {
      const Layer& other = LayerAt(j);
      if (other.VentilationKind() != 0 && other.FromLayer() == i) gap.SetToLayer(j);
    }
    // Air that neither another gap nor the room receives leaves to the outdoors.
    gap.SetToOutdoor(gap.ToLayer() == 0 && gap.ToIndoor() == 0 ? 1 : 0);
  }
  airCapacity.assign(static_cast<std::size_t>(n) + 1, 0.0);
  for (int k = 1; k <= n; ++k) {
    Layer& layer = LayerAt(k);
    // The faces of layer k are nodes 2k - 1 and 2k + 1, its middle is 2k: layer 2 lies between
    // nodes 3 and 5.
    const double ta = Celsius(2 * k - 1), tb = Celsius(2 * k + 1);
    if (layer.VentilationKind() == 0) {
      network.SetLayerConductance(k, layer.ThermalResistance(ta, tb, conditions.tilt_angle));
      continue;
    }
    VentilationInput input;
    input.t1 = ta;
    input.t2 = tb;
    input.tIndoor = env.TemperatureIndoorAir();
    input.tOutdoor = env.TemperatureOutdoorAir();
    input.tilt = conditions.tilt_angle;
    input.width = conditions.width;
    input.height = conditions.height;
    input.tSupply = SupplyTemperature(layer);
    if (layer.FromOutdoor()) {
      input.tIn = input.tRef = input.tOutdoor;
    } else if (layer.FromIndoor()) {
      input.tIn = input.tRef = input.tIndoor;
    } else {
      // The references were checked with the layers: the source is a ventilated gap of the stack.
      const Layer& upstream = LayerAt(layer.FromLayer());
      // A source with a lower number has already been calculated in this pass, one with a higher
      // number still holds its earlier values. Repeating the passes brings the two into agreement.
      input.tIn = upstream.ExitTemperature();
      input.tRef = upstream.Temperature();
      input.sourceWidth = upstream.Thickness();
      input.sourceViscosity = upstream.GasViscosity();
    }
    const VentilationOutput out = layer.CalcVentilation(input);
    // Kept for VentilationFlows and AirEntering, which must use the capacity that this network was
    // built with.
    airCapacity[static_cast<std::size_t>(k)] = out.capacity;
    network.SetLayerConductance(k, out.resistance);
    network.SetSourceA(k, out.hBetween);
    // The inlet temperature is counted from the base like the nodes it is coupled to.
    network.SetSourceB(k, FromBase(input.tIn));
  }
  network.AddConductances(longWave.Conductances());
  // Convection acts on the air nodes 2n + 2 and 2n + 4 only; the outdoor radiant node 2n + 3
  // between them gets none.
  network.AddBoundaryConductance(2 * n + 2, env.ConvectionOutdoor());
  network.AddBoundaryConductance(2 * n + 4, env.ConvectionIndoor());
  return network.Solve(nodeTemperatures, source, &solution);
}

// The heat of every gap is gathered first, because a gap may be fed by one with a higher number,
// whose heat AirEntering then needs.
void HeatBalance::VentilationFlows(Flows& flows) const {
  const int n = layerCount;
  std::vector<double> heat(static_cast<std::size_t>(n) + 1, 0.0);
  for (int k = 1; k <= n; ++k) {
    if (LayerAt(k).VentilationKind() == 0) continue;
    heat[static_cast<std::size_t>(k)] = network.InletHeat(k, solution);
    flows.gapAir += heat[static_cast<std::size_t>(k)];
  }
  const double indoor = FromBase(environment.TemperatureIndoorAir());
  const double outdoor = FromBase(environment.TemperatureOutdoorAir());
  for (int k = 1; k <= n; ++k) {
    const Layer& gap = LayerAt(k);
    if (gap.VentilationKind() == 0) continue;
    // What the air brings from where it entered the gap, and the heat it took up there.
    const double capacity = airCapacity[static_cast<std::size_t>(k)];
    const double entering = AirEntering(k, heat, 0);
    // Equals the capacity times the indoor temperature minus that of the leaving air. The heat is
    // negative where the air warms up: with a capacity of 2, air entering at -20 and a heat of
    // -10, it leaves at -15, and 2 * 20 - 10 = 30 is the same as 2 * 15.
    if (gap.ToIndoor()) flows.ventIn += capacity * (indoor - entering) + heat[static_cast<std::size_t>(k)];
    if (gap.ToOutdoor()) flows.ventOut += capacity * (outdoor - entering) + heat[static_cast<std::size_t>(k)];
  }
}

// Works back through the source gaps to the outdoor or indoor air, then applies the temperature
// change of each gap on the way forward. The depth ends the recursion when gaps feed each other in
// a circle.
double HeatBalance::AirEntering(int k, const std::vector<double>& heat, int depth) const {
  const Layer& gap = LayerAt(k);
  if (gap.FromOutdoor()) return FromBase(environment.TemperatureOutdoorAir());
  if (gap.FromIndoor()) return FromBase(environment.TemperatureIndoorAir());
  // Air that only goes round between gaps: what the network took.
  if (depth >= layerCount) return network.InletTemperature(k);
  const int source = gap.FromLayer();
  const double capacity = airCapacity[static_cast<std::size_t>(source)];
  // A flow that carries nothing leaves as the model has it.
  if (!(capacity > 0)) return FromBase(LayerAt(source).ExitTemperature());
  // The source gap's air enters at its own inlet temperature and changes by its heat over its
  // capacity: entering at -20 with a heat of -10 and a capacity of 2, it arrives here at -15.
  return AirEntering(source, heat, depth + 1) - heat[static_cast<std::size_t>(source)] / capacity;
}

}  // namespace qor::calc
