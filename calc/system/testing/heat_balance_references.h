#pragma once
// Independent references for the heat balance of a layer stack: the closed forms of EN 673 for the
// U-value of a double glazing, the secondary heat transfer factor of EN 410, a single opaque pane
// between two black environments solved from its three node balances with the full Stefan-Boltzmann
// law (kelvin as t + 273), a pane clear to long-wave radiation under a sky in closed form, and the
// absorbed heat that the results release to the two sides.

#include <algorithm>
#include <cmath>

#include "system/heat_balance_results.h"
#include "system/testing/layer_test_support.h"

namespace qor::calc {

inline constexpr double kStefanBoltzmannReference = 5.67e-8;

// EN 673: the gap coefficient h_s = h_r + h_g of a gap of the width [mm] between faces of emissivities
// e1 and e2, at a mean temperature of 283 K with 15 K across the gap, and the gap's Nusselt number as
// the tilt gives it (vertical unless given).
inline double En673GapCoefficient(const En673Gas& gas, double widthMm, double e1, double e2,
                                  const HandTilt& tilt = {0, 0.035, 0.38}) {
  const double s = widthMm * 1e-3, tm = 283.0, dT = 15.0;
  const double hr = 4 * kStefanBoltzmannReference / (1 / e1 + 1 / e2 - 1) * tm * tm * tm;
  return hr + HandNusselt(tilt, En673Rayleigh(gas, s, dT, tm)) * gas.lambda / s;
}

// EN 673: the indoor surface coefficient h_i = 3.6 + 4.4 e / 0.837 of a glazing whose face that looks
// into the room has the emissivity e.
inline double En673IndoorCoefficient(double eRoomFace) { return 3.6 + 4.4 * eRoomFace / 0.837; }

// EN 673: 1/U = 1/h_e + 1/h_i + sum d/lambda + 1/h_s for two 4 mm panes of conductivity 1 W/(m.K),
// h_e = 23, h_i of the inner pane's face towards the room (emissivity eRoomFace), eGapFace the
// emissivity of the outer pane's face towards the gap (the other gap face 0.837), the gap at the tilt
// (vertical unless given).
inline double En673DoubleGlazing(const En673Gas& gas, double widthMm, double eGapFace, double eRoomFace = 0.837,
                                 const HandTilt& tilt = {0, 0.035, 0.38}) {
  const double hi = En673IndoorCoefficient(eRoomFace);
  return 1 / (1 / 23.0 + 1 / hi + 2 * 0.004 / 1.0 + 1 / En673GapCoefficient(gas, widthMm, eGapFace, 0.837, tilt));
}

// EN 410: the secondary heat transfer factor q_i of a double glazing whose outer and inner panes absorb
// ae1 and ae2, with the outer and inner coefficients he and hi and the conductance lambda between the
// panes.
inline double En410SecondaryHeatTransfer(double ae1, double ae2, double he, double hi, double lambda) {
  return ((ae1 + ae2) / he + ae2 / lambda) / (1 / hi + 1 / he + 1 / lambda);
}

// A single opaque pane of thermal resistance r [m2.K/W] (absorbing the flux source [W/m2] at its centre)
// between an outdoor side at tOut and an indoor side at tIn (air and radiant alike, black), with the
// convective coefficients and the face emissivities given.
struct SinglePane {
  double tOut = 0, tIn = 0;
  double convectionOutdoor = 0, convectionIndoor = 0;
  double emissivityOutdoor = 0.837, emissivityIndoor = 0.837;
  double resistance = 0;
  double source = 0;
  double stefanBoltzmann = kStefanBoltzmannReference;
};

// The node temperatures of the pane's outdoor face, centre and indoor face, and the heat flow from the
// indoor side into the pane [W/m2].
struct SinglePaneState {
  double outdoorFace = 0, centre = 0, indoorFace = 0;
  double indoorFlow = 0;
};

// Solves the three node balances: with h_r = e sigma (T^2 + Te^2)(T + Te) the radiative flux
// e sigma (T^4 - Te^4) is exactly h_r (T - Te), so the linear system is solved again with the h_r of
// the last temperatures until they stand still.
inline SinglePaneState SolveSinglePane(const SinglePane& p) {
  const auto hr = [&p](double e, double t, double te) {
    const double a = t + 273, b = te + 273;
    return e * p.stefanBoltzmann * (a * a + b * b) * (a + b);
  };
  const double g = 2 / p.resistance;  // each half of the pane
  SinglePaneState s{p.tOut, (p.tOut + p.tIn) / 2, p.tIn, 0};
  for (int pass = 0; pass < 200; ++pass) {
    const double ho = p.convectionOutdoor + hr(p.emissivityOutdoor, s.outdoorFace, p.tOut);
    const double hi = p.convectionIndoor + hr(p.emissivityIndoor, s.indoorFace, p.tIn);
    // Tridiagonal: (ho + g) T1 - g T2 = ho tOut; -g T1 + 2g T2 - g T3 = source; -g T2 + (hi + g) T3 = hi tIn.
    const double c1 = -g / (ho + g), d1 = ho * p.tOut / (ho + g);
    const double m2 = 2 * g + g * c1, c2 = -g / m2, d2 = (p.source + g * d1) / m2;
    const double m3 = (hi + g) + g * c2, d3 = (hi * p.tIn + g * d2) / m3;
    s.indoorFace = d3;
    s.centre = d2 - c2 * s.indoorFace;
    s.outdoorFace = d1 - c1 * s.centre;
  }
  const double a = s.indoorFace + 273, b = p.tIn + 273;
  s.indoorFlow = p.convectionIndoor * (p.tIn - s.indoorFace) +
                 p.emissivityIndoor * p.stefanBoltzmann * (b * b * b * b - a * a * a * a);
  return s;
}

// A pane that long-wave radiation passes whole (emissivity 0, IR transmittance 1) of thermal resistance
// r between outdoor air, a sky and the room (air and radiant alike), with the convective coefficients
// given: its centre node joins the two airs by convection and conduction alone, and the room and the
// sky exchange h_rd = sigma (Ti^2 + Ts^2)(Ti + Ts) across it. The outdoor reference temperature is the
// mean of the outdoor air and the sky weighted by h_e and h_rd; U is the room's heat flow over the
// room's difference from it, f the centre's place between the two.
struct IrClearPaneState {
  double u = 0, f = 0;
};
inline IrClearPaneState SolveIrClearPane(double air, double sky, double indoor, double he, double hi, double r) {
  const double ti = indoor + 273, ts = sky + 273;
  const double hrd = kStefanBoltzmannReference * (ti * ti + ts * ts) * (ti + ts);
  const double reference = (he * air + hrd * sky) / (he + hrd);
  // Each side of the centre: a surface coefficient and half the resistance.
  const double ge = 1 / (1 / he + r / 2), gi = 1 / (1 / hi + r / 2);
  const double centre = (ge * air + gi * indoor) / (ge + gi);
  return {(gi * (indoor - centre) + hrd * (indoor - sky)) / (indoor - reference),
          (centre - reference) / (indoor - reference)};
}

// The absorbed solar heat that leaves to the two sides at normal incidence: by conservation of energy
// the fraction absorbed in the layers, when no gap is ventilated.
inline double ReleasedSolarHeat(const HeatBalanceResults& thermal) {
  return thermal.aConvIndoor + thermal.aIrIndoor + thermal.aConvOutdoor + thermal.aIrOutdoor;
}

}  // namespace qor::calc
