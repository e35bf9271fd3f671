#pragma once
// The heat balance of a layer stack: its thermal node network with the long-wave exchange between the
// layer faces and the ventilated gaps, iterated until the temperatures balance the whole stack. It
// runs either under the CEN conditions of EN 673 (U-value) and EN 410 (g-value) or in the stack's own
// environment, and returns everything it found as one value.
//
// It takes the layers (outdoor first, solid and gap alternating, as the system's checks ensure), the
// environment and the absorption store of the stack's optics (the absorbed solar fractions per node
// and angle). The CEN branch sets the environment's temperatures, as the report then shows them; the
// layers keep the ventilation state of their last pass.
//
// A result that cannot be computed (no convergence, no temperature difference, no solar irradiance,
// no solar data, numbers that are not finite, a U-value below 0, an f outside 0 to 1, or a g or a part
// of it outside 0 to 1 without a freely ventilated gap) is left out:
// the results name the first such cause and its one message is shown. A stack whose long-wave exchange or network cannot be solved (singular)
// gives no result at all.

#include <string>
#include <vector>

#include "data/environment.h"
#include "matrix/vector.h"
#include "system/abs_matrix.h"
#include "system/heat_balance_results.h"
#include "system/layer.h"
#include "system/long_wave_exchange.h"
#include "system/network.h"

namespace qor::calc {

// A state of the heat balance is solved again and again, each solve moving the layer temperatures
// halfway to the solution of the network of the current temperatures, until no layer node moves by
// more than this part of the largest temperature difference in the state (from the indoor air). The
// state is then the solution of the network of its own temperatures, so every node and the whole
// stack balance: what the heat flows leave of the balance is below 1e-4 of the largest of them.
inline constexpr double kHeatBalanceTolerance = 1e-5;

// What the heat balance needs of the system besides its layers, environment and absorption store.
struct HeatBalanceConditions {
  std::string name;              // of the system, in the messages
  double tilt_angle = 0;         // degrees (0 vertical, 90 horizontal, -180 to 180), for the gap correlation
  double width = 0, height = 0;  // m, for the ventilation models
  bool solarData = false;        // the stack has solar data at normal incidence
  int iterationLimit = 200;      // the most passes of one state; a state not balanced by then has no result
};

class HeatBalance {
public:
  HeatBalance(std::vector<Layer*>& layers, Environment& environment, AbsMatrix& absorption,
              HeatBalanceConditions conditions);

  // Under the CEN conditions: U and its parts of EN 673 in the dark state, g of EN 410 for every row
  // of the absorption store.
  HeatBalanceResults CalcCen();
  // In the environment: U from the dark state, g from the state with the environment's sun, for
  // every row of the absorption store when angular is 1, else for row 1.
  HeatBalanceResults CalcGeneral(int angular);

private:
  // Heat flow densities of one state [W/m2]: the indoor ones positive for heat leaving the indoor
  // environment, the outdoor ones for heat leaving the outdoor environment.
  struct Flows {
    double convIn = 0, irIn = 0, ventIn = 0, convOut = 0, irOut = 0, ventOut = 0, gapAir = 0;
  };

  void Start();
  void CenStates();
  void GeneralStates(int angular);
  // The results with the state the report shows.
  HeatBalanceResults Finish();

  // How a state ended.
  enum class State {
    kConverged,
    kNotConverged,  // the iteration error (its message was shown)
    kNotFinite,     // the network was beyond the single-precision range
    kUnsolvable,    // a singular long-wave exchange or network (its message was shown)
  };
  // One converged state: result is the indoor flow minus the reference (the flow alone without a
  // source). The flows are 0 unless it converged.
  State IterateHeatBalance(const Vector* source, double reference, Flows& flows, double& result);
  void InitTemperatures();
  // The node temperature in degrees Celsius.
  double Celsius(int node) const { return baseTemperature + nodeTemperatures(node); }
  // A temperature in degrees Celsius as the network counts it.
  double FromBase(double celsius) const { return celsius - baseTemperature; }
  // The node temperatures in degrees Celsius, as the results give them.
  Vector CelsiusTemperatures() const;
  // Whether the pass that started from the temperatures before has balanced the state: no layer node
  // moved by more than kHeatBalanceTolerance of the largest temperature difference of the state.
  bool Balanced(const Vector& before) const;
  // The solve of a balanced state moved the temperatures from before halfway to the solution of
  // their network: they become that solution, with its long-wave exchange, so that the flows of the
  // state balance at every node and not only to within the last step. False when the solution lies
  // beyond the single-precision range.
  bool SettleOnSolution(const Vector& before);
  // False when the long-wave factors were singular.
  bool PrepareLongWave();
  void UpdateLongWave();
  // The air that a forced flow through the gap moves: the outdoor or indoor air where the gap's air,
  // or that of the gaps before it, enters the stack [degrees Celsius].
  double SupplyTemperature(const Layer& gap) const;
  // Assembles the network of the current temperatures and solves it once; the network's result.
  int BuildNetwork(const Vector* source);
  // The heat flows of the ventilated gaps in the state just solved: the heat that the air of each gap
  // takes up is what the solution of the network passes to it, and the air leaves each gap at the
  // temperature that this heat gives it, so that the air carries off just what the faces gave at any
  // flow, and what it brings to the room or outdoors follows from where it entered the stack.
  void VentilationFlows(Flows& flows) const;
  // The temperature of the air entering gap k as the network counts it: the outdoor or indoor air, or
  // that at which it left the gap it came from, given the heat taken up in each gap; depth counts
  // the gaps gone through.
  double AirEntering(int k, const std::vector<double>& heat, int depth) const;
  // The CEN solutions of the network as it stands, from the current temperatures.
  State SolveFixedNetwork(const Vector* source);
  // The state after a network solve that failed: a singular one is reported here (the whole
  // calculation fails); one beyond the range is left to the caller, which knows what it loses.
  State FailedSolve(int error);

  // Keeps the first failure of a calculation; true for that one, whose message is then shown.
  bool FirstFailure(HeatBalanceFailure failure);
  // The message about a result that could not be computed, when it is the first failure.
  void ShowNotComputed(HeatBalanceFailure failure, const std::string& text);
  // A warning about the system: "Transparent System <name>: <text>".
  void ShowWarning(const std::string& text) const;
  // The message about the results (e.g. "the g-value is not computed") of a state whose numbers are
  // not finite, naming the environment's value that the single-precision network cannot hold.
  void ShowNotFinite(bool withSun, const std::string& lost);
  // Whether the U-value, its parts, the h-values and f are all finite numbers; if not, they are set
  // to 0.
  bool UValuesFinite();
  // Whether the U-value is at least 0 and f within 0 to 1, as a state with a meaning for them has
  // them; if not, that message and the U-values are set to 0.
  bool UValuesWithinLimits();
  void ClearUValues();
  // The same for g and its parts at the angle (and the a-values with angle 1).
  bool GValuesFinite(int angle);
  // Whether g and the parts of it that the system stores (at normal incidence) lie within 0 to 1, as
  // they do unless a gap is freely ventilated; if not, that message and the row is set to 0. Values
  // within the last digit of the columns of a limit are that limit.
  bool GValuesWithinLimits();
  bool FreelyVentilated() const;
  // Whether the layers of the state just solved (with the sun of the irradiance) lie within the
  // temperatures the calculation holds valid (kTemperatureRange); if not, that message.
  bool SunnyStateWithinRange(double irradiance);
  // Whether the stack has solar data at normal incidence, else that message.
  bool SolarDataAvailable();
  void SetG(int angle, GValue which, double value);
  Layer& LayerAt(int k) const { return *layers[static_cast<std::size_t>(k) - 1]; }

  std::vector<Layer*>& layers;
  Environment& environment;
  AbsMatrix& absMatrix;
  const HeatBalanceConditions conditions;
  const int layerCount;
  LongWaveExchange longWave;
  Network network;
  // The node temperatures are counted from the base temperature, the indoor air of the state
  // [degrees Celsius]: the network is linear in them, so single precision resolves the differences
  // that carry the heat rather than the temperatures, and a difference of 1e-4 K keeps its digits.
  double baseTemperature = 0;
  Vector nodeTemperatures;
  // The layer nodes' solution of the last network solve in double precision (1-based, counted from
  // the base temperature), from which the outdoor convection and the ventilation flows of a balanced
  // state are formed.
  std::vector<double> solution;
  // Per layer (1-based), what the air of a ventilated gap carries per kelvin of the network's last
  // build, rho cp q / H [W/(m2.K)]; 0 for the other layers.
  std::vector<double> airCapacity;
  HeatBalanceResults results;
};

}  // namespace qor::calc
