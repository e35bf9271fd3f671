#pragma once
// Test helpers of the layers: the gases of EN 673, gaps and pane layers built without a database, the
// Nusselt numbers of a gap at tilts on every side of vertical as a hand calculation takes them, and
// the settings of one test.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "optics/pane_table.h"
#include "data/gas.h"
#include "data/library_state.h"
#include "system/layer.h"

namespace qor::calc {

// Gas properties of EN 673 at one temperature: conductivity, density, dynamic viscosity, specific heat.
struct En673Gas {
  double lambda, rho, mu, cp;
};

// The gas table of EN 673 (air, argon, SF6, krypton) at -10, 0, 10 and 20 degrees Celsius.
inline const std::map<std::string, std::array<En673Gas, 4>>& En673Table() {
  static const std::map<std::string, std::array<En673Gas, 4>> table{
      {"Air",
       {{{2.336e-2, 1.326, 1.661e-5, 1008}, {2.416e-2, 1.277, 1.711e-5, 1008}, {2.496e-2, 1.232, 1.761e-5, 1008},
         {2.576e-2, 1.189, 1.811e-5, 1008}}}},
      {"Argon",
       {{{1.584e-2, 1.829, 2.038e-5, 519}, {1.634e-2, 1.762, 2.101e-5, 519}, {1.684e-2, 1.699, 2.164e-5, 519},
         {1.734e-2, 1.640, 2.228e-5, 519}}}},
      {"SF6",
       {{{1.119e-2, 6.844, 1.383e-5, 614}, {1.197e-2, 6.602, 1.421e-5, 614}, {1.275e-2, 6.360, 1.459e-5, 614},
         {1.354e-2, 6.118, 1.497e-5, 614}}}},
      {"Krypton",
       {{{0.842e-2, 3.832, 2.260e-5, 245}, {0.870e-2, 3.690, 2.330e-5, 245}, {0.900e-2, 3.560, 2.400e-5, 245},
         {0.926e-2, 3.430, 2.470e-5, 245}}}}};
  return table;
}

inline const En673Gas& En673At10(const std::string& name) { return En673Table().at(name)[2]; }

inline Gas MakeEn673Gas(const std::string& name) {
  const auto& rows = En673Table().at(name);
  Gas::Points lambda{}, rho{}, mu{}, cp{};
  for (std::size_t i = 0; i < 4; ++i) {
    lambda[i] = rows[i].lambda;
    rho[i] = rows[i].rho;
    mu[i] = rows[i].mu;
    cp[i] = rows[i].cp;
  }
  return Gas(nullptr, 1, name, lambda, rho, mu, cp);
}

inline Layer MakeGap(Gas* gas, double widthMm) {
  Layer gap;
  gap.type = gap.declaredType = "Gap";
  gap.gas = gas;
  gap.gap_thickness = widthMm;
  return gap;
}

inline Layer MakePaneLayer(Pane* pane) {
  Layer layer;
  layer.type = layer.declaredType = "Pane";
  layer.pane = pane;
  return layer;
}

// An uncoated pane of the thickness [mm] and conductivity, its property set sized for the angle grid
// (band values only, all 0).
class TestPane {
public:
  TestPane(double thickness, double conduction) : pane_(MakePane(PaneKind::Single)) {
    pane_->name = "Test pane";
    pane_->thickness = thickness;
    pane_->conduction = conduction;
    pane_->Init(calcContext.Count() + 1, 0, 0, 0);
  }
  Pane* get() const { return pane_.get(); }
  Pane* operator->() const { return pane_.get(); }

private:
  std::unique_ptr<Pane> pane_;
};

// EN 673: the Rayleigh number Gr Pr of a gap s [m] wide with dT [K] across at the mean tm [K], Gr =
// 9.81 s^3 dT rho^2 / (mu^2 tm), Pr = mu cp / lambda.
inline double En673Rayleigh(const En673Gas& g, double s, double dT, double tm) {
  return 9.81 * s * s * s * dT * g.rho * g.rho / (g.mu * g.mu * tm) * (g.mu * g.cp / g.lambda);
}

// A tilt [degrees] with the correlation a hand calculation takes for it. Where the heat flows up, EN
// 673's A and n, linear between 0.035/0.38 (vertical), 0.10/0.31 (45) and 0.16/0.28 (horizontal); a
// glazing turned over past 90 is taken as itself (180 - tilt, and 180 + x as -x). Where the heat flows
// down (A 0), the glazing's angle phi from the horizontal for ISO 15099's cavity heated from above,
// Nu = 1 + (Nu_v - 1) sin(phi), Nu_v EN 673's vertical value.
struct HandTilt {
  double tilt;
  double A = 0, n = 0;
  double fromHorizontal = 0;  // [degrees]
};

inline double HandNusselt(const HandTilt& t, double rayleigh) {
  const auto en673 = [rayleigh](double A, double n) { return std::max(1.0, A * std::pow(rayleigh, n)); };
  if (t.A > 0) return en673(t.A, t.n);
  return 1 + (en673(0.035, 0.38) - 1) * std::sin(t.fromHorizontal * std::numbers::pi / 180);
}

// Tilts on every side of vertical, with the neighbours a hundredth of a degree away where the
// correlations meet or the glazing turns over.
inline const std::vector<HandTilt>& HandTilts() {
  const double a001 = 0.035 + 0.065 * 0.01 / 45, n001 = 0.38 - 0.07 * 0.01 / 45;        // 0.01 degrees
  const double a30 = 0.035 + 0.065 * 30 / 45, n30 = 0.38 - 0.07 * 30 / 45;              // 0.07833, 0.33333
  const double a8999 = 0.16 - 0.06 * 0.01 / 45, n8999 = 0.28 + 0.03 * 0.01 / 45;       // 89.99 degrees
  static const std::vector<HandTilt> tilts{
      // Heat flowing up.
      {0, 0.035, 0.38}, {0.01, a001, n001}, {30, a30, n30}, {45, 0.10, 0.31}, {60, 0.12, 0.30},
      {89.99, a8999, n8999}, {90, 0.16, 0.28},
      // Turned over: 90.01 is 89.99, 135 is 45, 179.99 is 0.01, 180 and -180 are vertical.
      {90.01, a8999, n8999}, {120, 0.12, 0.30}, {135, 0.10, 0.31}, {150, a30, n30}, {179.99, a001, n001},
      {180, 0.035, 0.38}, {-180, 0.035, 0.38},
      // Heat flowing down: phi = 90 + tilt.
      {-0.01, 0, 0, 89.99}, {-30, 0, 0, 60}, {-45, 0, 0, 45}, {-60, 0, 0, 30}, {-89.99, 0, 0, 0.01},
      {-90, 0, 0, 0},
      // Turned over: -90.01 is -89.99, -120 is -60, -179.99 is -0.01.
      {-90.01, 0, 0, 0.01}, {-120, 0, 0, 30}, {-150, 0, 0, 60}, {-179.99, 0, 0, 89.99}};
  return tilts;
}

// The tilt that describes the same glazing turned over: 180 - tilt, and -180 - tilt below 0.
inline double TurnedOver(double tilt) { return tilt >= 0 ? 180 - tilt : -180 - tilt; }

// The settings row for the life of the object; the empty row afterwards.
class ScopedSettings {
public:
  explicit ScopedSettings(const SettingsRow& row) { calcContext.StoreRow(row); }
  ~ScopedSettings() { calcContext.StoreRow({}); }
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;
};

}  // namespace qor::calc
