#pragma once
// What the heat balance of a layer stack yields: the U-value with its parts, the "dark" heat transfer
// coefficients of the whole stack and the f-value; per row of the absorption store the g-value with
// its parts and the node temperatures; the state the report shows (node temperatures, network,
// ventilated gaps); and the first result that could not be computed.
//
// Nodes as in the network: layer k has its outdoor face at 2k - 1, its centre at 2k and its indoor
// face at 2k + 1; 2n + 2 outdoor air, 2n + 3 outdoor radiant, 2n + 4 indoor. Angles are 1-based rows
// of the absorption store.

#include <array>
#include <cstddef>
#include <vector>

#include "matrix/vector.h"
#include "system/abs_matrix.h"
#include "system/network.h"

namespace qor::calc {

// The last digit of the result columns ("%f"): a result within it of a limit is that limit.
inline constexpr double kResultLastDigit = 1e-6;

// The first result of a calculation that could not be computed; its message was shown once.
enum class HeatBalanceFailure {
  None,
  IterationError,     // a state did not converge within the iteration limit
  EqualTemperatures,  // no temperature difference across the stack, so no U-value
  NoSolarRadiation,   // the environment has no sun, so no g-value
  NoSolarData,        // the stack has no solar data at normal incidence, so no g-value
  NotFinite,          // a state gave numbers that are not finite, so not its results
  OutsideLimits,      // the U-value below 0 or f outside 0 to 1 (no U-value), or g or a part outside 0 to 1 (no g)
  Unsolvable,         // the long-wave exchange or the network was singular: nothing is computed
};

// The g-value and its parts at one angle in the order of GValue, in single precision.
using GValues = std::array<float, kGValueCount>;

// A ventilated gap in the state the report shows.
struct GapVentilation {
  int layer = 0;           // 1-based position in the stack
  double hBetween = 0;     // inlet air to the air in the gap [W/(m2.K)]
  double hCv = 0;          // between the two faces, 2 h_g + 4 v [W/(m2.K)]
  double meanTemperature = 0;  // of the air [degrees Celsius]
  double exitTemperature = 0;
  double airSpeed = 0;     // m/s
};

struct HeatBalanceResults {
  HeatBalanceFailure failure = HeatBalanceFailure::None;

  // The U-value, its convective, IR and ventilation parts, the system's dark heat transfer
  // coefficients [W/(m2.K)] and the f-value; all 0 when uComputed is false.
  bool uComputed = false;
  double u_value = 0, f_value = 0;
  double uConv = 0, uIr = 0, uVent = 0;
  double hConvIndoor = 0, hIrIndoor = 0, hVent = 0, hConvOutdoor = 0, hIrOutdoor = 0;

  // Whether g and its parts at normal incidence (row 1) were computed.
  bool gComputed = false;
  // Per row of the absorption store; 0 where not computed.
  std::vector<GValues> g;
  // Solar fractions at normal incidence: convected and radiated to the indoor and outdoor side,
  // carried off by gap ventilation.
  double aConvIndoor = 0, aIrIndoor = 0, aConvOutdoor = 0, aIrOutdoor = 0, aGapVent = 0;

  // The node temperatures of each computed row (rows 1 to its size): the state with sun at that
  // angle, under the CEN conditions the dark state in row 1 alone.
  std::vector<Vector> angleTemperatures;
  // The state the report shows: its node temperatures, the network's conductances and the
  // ventilated gaps.
  Vector nodeTemperatures;
  Network network;
  std::vector<GapVentilation> gaps;

  // One part of g at the angle; 0 for a row that was not computed.
  double G(GValue which, int angle) const {
    if (angle < 1 || static_cast<std::size_t>(angle) > g.size()) return 0;
    return g[static_cast<std::size_t>(angle) - 1][static_cast<std::size_t>(which)];
  }
  int TemperatureRows() const { return static_cast<int>(angleTemperatures.size()); }
  double TemperatureAt(int angle, int node) const {
    return angleTemperatures[static_cast<std::size_t>(angle) - 1](node);
  }
  // The results of the ventilated gap at the position; null for any other layer.
  const GapVentilation* Gap(int layer) const {
    for (const GapVentilation& gap : gaps)
      if (gap.layer == layer) return &gap;
    return nullptr;
  }
};

}  // namespace qor::calc
