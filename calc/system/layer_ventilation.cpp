// The ventilated gap: air forced through the gap at a given flow, or driven through its openings by
// the stack effect, warming or cooling along the height of the system towards the mean temperature
// of the gap's two surfaces.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "data/gas.h"
#include "system/layer.h"
#include "system/network.h"

namespace qor::calc {

namespace {

constexpr double kMinimumHeight = 1e-6;  // m; below it the air does not change along the gap
// The network joins each face of a gap to its air through at most the conductance of a half of its
// least layer resistance. The air takes up its heat through the same coefficient, so that what the
// faces give off is what the air carries away, also where a fast flow (above some 5000 m/s) would
// make h_cv larger.
constexpr double kLargestFaceToAir = 2 / kLeastLayerResistance;  // W/(m2.K)

struct Profile {
  double hCv = 0;
  double tExit = 0;
  double tMean = 0;
  double hBetween = 0;
  double heatToAir = 0;
};

// What the air has taken on of the surface temperature by the exit, (T_exit - T_in)/(T_s - T_in), and
// on average over the height, (T_mean - T_in)/(T_s - T_in), for the height x = H/H0 in characteristic
// heights. Both are formed without subtracting near-equal numbers, so that they keep their digits
// where a fast flow leaves x small and the air close to its inlet temperature.
struct Uptake {
  double exit = 1;
  double mean = 1;
};

Uptake AirUptake(double x) {
  Uptake u;
  if (!std::isfinite(x)) return u;  // no flow: the air takes on the surface temperature
  u.exit = -std::expm1(-x);
  // 1 - (1 - exp(-x))/x, by its series where the two terms would cancel.
  u.mean = x < 1e-4 ? x * (0.5 - x * (1.0 / 6 - x / 24)) : 1 - u.exit / x;
  return u;
}

// The air temperature along a gap of height h whose air enters at tIn and moves at speed v (flow q per
// m width) between surfaces at t1 and t2: exponential towards their mean, with the characteristic
// height H0 = rho cp q / (2 h_cv). Where no heat moves (no height, or inlet air at the surface
// temperature) the coefficients are 0. h_cv is at most kLargestFaceToAir.
Profile TemperatureProfile(double t1, double t2, double rho, double cp, double rGap, double tIn, double v, double q,
                           double h) {
  Profile p;
  const double tS = (t1 + t2) / 2;
  p.hCv = std::min(2 / rGap + 4 * v, kLargestFaceToAir);
  const double h0 = rho * cp * q / (2 * p.hCv);
  const Uptake uptake = AirUptake(h0 > 0 ? h / h0 : std::numeric_limits<double>::infinity());
  p.tExit = h0 > 0 ? tIn + (tS - tIn) * uptake.exit : tS;
  if (h > kMinimumHeight) {
    p.tMean = tIn + (tS - tIn) * uptake.mean;
    const double carried = rho * cp * q / h;  // W/(m2.K)
    p.heatToAir = carried * (tIn - tS) * uptake.exit;
    // heatToAir / (tIn - tMean), which does not depend on the temperatures.
    if (tIn != tS && uptake.mean > 0) p.hBetween = carried * uptake.exit / uptake.mean;
  } else {
    p.tMean = tIn;
  }
  return p;
}

}  // namespace

void Layer::CalcForcedVentilation(double t1, double t2, double s, double rho, double cp, double rGap, double tIn,
                                  double q, double height) {
  airSpeed = q / s;
  const Profile p = TemperatureProfile(t1, t2, rho, cp, rGap, tIn, airSpeed, q, height);
  hCv = p.hCv;
  hBetween = p.hBetween;
  exitTemperature = p.tExit;
  meanAirTemperature = p.tMean;
  heatToAir = p.heatToAir;
}

// A bisection on the air speed that balances the stack pressure of the warmed (or cooled) air against
// the losses of entry, friction between the surfaces and the openings, and of the source gap's flow.
void Layer::CalcFreeVentilation(double t1, double t2, double s, double rho, double cp, double rGap, double tIn,
                                double bottom, double side, double top, double height, double width, double tilt,
                                double tRef, double sourceWidth, double viscosity, double sourceViscosity) {
  const double aBottom = width * (bottom + side / 2 * top / (bottom + top));
  const double aTop = width * (top + side / 2 * bottom / (bottom + top));
  const double cosTilt = std::fabs(std::cos(tilt * std::numbers::pi / 180));
  double v = 50;
  double step = 50;
  Profile p;
  for (int pass = 1; pass <= 99; ++pass) {
    const double vSource = sourceWidth > 0 ? s * v / sourceWidth : 0;
    const double kinetic = 0.5 * rho * v * v;
    const double openingBottom = s * width / (0.6 * aBottom) - 1;
    const double openingTop = s * width / (0.6 * aTop) - 1;
    double loss = kinetic + 12 * viscosity * height * v / (s * s) +
                  kinetic * (openingBottom * openingBottom + openingTop * openingTop);
    if (sourceWidth > 0) {
      loss += 0.5 * rho * vSource * vSource + 12 * sourceViscosity * height * vSource / (sourceWidth * sourceWidth);
    }
    p = TemperatureProfile(t1, t2, rho, cp, rGap, tIn, v, s * v, height);
    const double stack = 2776.23 * rho * height * cosTilt * std::fabs(p.tMean - tRef) / ((p.tMean + 273) * (tRef + 273));
    const double mismatch = std::fabs(stack - loss) / (std::fabs(loss) + std::fabs(stack));
    if (!(mismatch > 1e-6)) break;
    step /= 2;
    v += stack > loss ? step : -step;
  }
  hCv = p.hCv;
  hBetween = p.hBetween;
  exitTemperature = p.tExit;
  meanAirTemperature = p.tMean;
  airSpeed = v;
  flux = s * v * 1000;
  heatToAir = height > kMinimumHeight ? rho * cp * s * v * (tIn - p.tExit) / height : 0;
}

VentilationOutput Layer::CalcVentilation(const VentilationInput& in) {
  VentilationOutput out;
  const int kind = VentilationKind();
  if (!gas || kind == 0) return out;
  // A fan moves the same mass of air whatever the sun does to the gap: its volume flow at the density
  // of the supply air. A free flow is what the gap's own air makes of the stack pressure.
  gas->SetTemperature(in.tSupply);
  const double supplyDensity = gas->Density();
  const double hGap = GapConductance(in.t1, in.t2, in.tilt);
  const double rho = kind == 1 ? supplyDensity : gas->Density();
  const double cp = gas->Cp();
  const double viscosity = gas->Viscosity();
  const double s = gap_thickness * 0.001;
  if (kind == 1) {
    CalcForcedVentilation(in.t1, in.t2, s, rho, cp, 1 / hGap, in.tIn, flux * 0.001, in.height);
  } else {
    CalcFreeVentilation(in.t1, in.t2, s, rho, cp, 1 / hGap, in.tIn, width_opening_bottom * 0.001,
                        width_opening_side * 0.001, width_opening_top * 0.001, in.height, in.width, in.tilt, in.tRef,
                        in.sourceWidth * 0.001, viscosity, in.sourceViscosity);
  }
  out.tMean = meanAirTemperature;
  temperature = meanAirTemperature;
  out.heatToAir = heatToAir;
  out.resistance = hCv > 1e-10 ? 2 / hCv : 1e-10;
  out.hBetween = hBetween;
  if (in.height > kMinimumHeight) {
    // rho cp q (T - T_exit)/H, counted from the inlet air: what the air brings from there less the heat
    // it took up, so that a fast flow, which warms the air little, keeps the digits of that heat.
    const double carried = rho * cp * flux * 0.001 / in.height;
    out.capacity = carried;
    if (to_indoor) out.qIndoor = carried * (in.tIndoor - in.tIn) + heatToAir;
    if (to_outdoor) out.qOutdoor = carried * (in.tOutdoor - in.tIn) + heatToAir;
  }
  return out;
}

void Layer::VentilationResults(double& hBetweenOut, double& hCvOut, double& tMeanOut, double& tExitOut,
                               double& speedOut) const {
  hBetweenOut = hBetween;
  hCvOut = hCv;
  tMeanOut = meanAirTemperature;
  tExitOut = exitTemperature;
  speedOut = airSpeed;
}

void Layer::ReportVentilation(std::ostream& out, int kind) const {
  out << std::endl;
  out << (kind == 2 ? " This is a free ventilated layer  " : " This is a forced ventilated layer  ") << std::endl;
  out << std::endl;
  out << " air is coming from ";
  if (from_indoor) {
    out << "indoors";
  } else if (from_outdoor) {
    out << "outdoors";
  } else {
    out << " layer " << from_layer;
  }
  out << std::endl;
  out << (to_indoor ? " air is going to indoors " : " air is not going to indoors ") << std::endl;
  out << std::endl;
  if (kind == 2) {
    out << " width opening bottom [mm], per m width: " << width_opening_bottom << std::endl;
    out << " width opening top [mm],    per m width: " << width_opening_top << std::endl;
    out << " width opening side [mm],   per m width: " << width_opening_side << std::endl;
    out << std::endl;
  }
  out << " h between bordering layers (h_gap) [W/(m2.K)] : " << hCv / 2 << std::endl;
  out << " h between incoming air and air in layer (h_between) [W/(m2.K)] : " << hBetween << std::endl;
  out << " air speed in gap [m/s]         : " << airSpeed << std::endl;
  out << " air flux [dm3/s] per m width   : " << flux << std::endl;
  out << " air temperature at center [oC] : " << meanAirTemperature << std::endl;
  out << " air temperature at exit [oC]   : " << exitTemperature << std::endl;
  out << std::endl << std::endl;
}

}  // namespace qor::calc
