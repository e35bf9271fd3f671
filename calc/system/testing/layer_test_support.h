#pragma once
// Test helpers of the layers: the gases of EN 673, gaps and pane layers built without a database, and
// the settings of one test.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "optics/pane_table.h"
#include "data/gas.h"
#include "data/library_state.h"
#include "system/layer.h"

namespace qor::calc {

// Gas properties of EN 673 at one temperature: conductivity, density, dynamic viscosity, specific heat.
struct En673Gas {
  double lambda, rho, mu, cp;
};

// The EN 673 table at -10, 0, 10 and 20 degrees Celsius.
inline const std::map<std::string, std::array<En673Gas, 4>>& En673Table() {
  static const std::map<std::string, std::array<En673Gas, 4>> table{
      {"Air",
       {{{2.336e-2, 1.326, 1.661e-5, 1008}, {2.416e-2, 1.277, 1.711e-5, 1008}, {2.496e-2, 1.232, 1.761e-5, 1008},
         {2.576e-2, 1.189, 1.811e-5, 1008}}}},
      {"Argon",
       {{{1.584e-2, 1.829, 2.038e-5, 519}, {1.634e-2, 1.762, 2.101e-5, 519}, {1.684e-2, 1.699, 2.164e-5, 519},
         {1.734e-2, 1.640, 2.228e-5, 519}}}},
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

// The settings row for the life of the object; the empty row afterwards.
class ScopedSettings {
public:
  explicit ScopedSettings(const SettingsRow& row) { calcContext.StoreRow(row); }
  ~ScopedSettings() { calcContext.StoreRow({}); }
  ScopedSettings(const ScopedSettings&) = delete;
  ScopedSettings& operator=(const ScopedSettings&) = delete;
};

}  // namespace qor::calc
