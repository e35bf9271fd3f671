#pragma once
// Test support of the window system: a transparent system with set results that records what the
// window asks of it, the lookup of such systems by identifier, and the reference window linked to one.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "optics/optical_properties.h"
#include "data/environment.h"
#include "data/frame.h"
#include "system/window_glazing.h"
#include "system/window_system.h"

namespace qor::calc {

class RecordedGlazing : public WindowGlazing {
public:
  // Results at normal incidence; the optical set has one column and the given spectral row counts.
  explicit RecordedGlazing(int nSolar = 0, int nUV = 0, int nVisual = 0) {
    optics.Init(1, nSolar, nUV, nVisual);
    optics.SetToutSol(1, 0.5);
    optics.SetRoutSol(1, 0.3);
    optics.SetRinSol(1, 0.25);
    optics.SetToutVis(1, 0.75);
    optics.SetRoutVis(1, 0.125);
    optics.SetRinVis(1, 0.0625);
    optics.SetToutUV(1, 0.375);
    optics.SetRoutUV(1, 0.1875);
    optics.SetRinUV(1, 0.15625);
  }

  std::string GetName() const override { return name; }
  void SetEnvironment(Environment* environment) override { environmentBound = environment; }
  int CalcAllInWindow(int angular, int spectral) override {
    calculations.emplace_back(angular, spectral);
    return invalidStack ? 0 : 1;
  }
  std::optional<double> GetUValue() const override { return uValue; }
  std::optional<double> GetGValue() const override { return gValue; }
  std::optional<double> GetSolarTransmittance() const override { return solarTransmittance; }
  std::optional<double> GetVisualTransmittance() const override { return visualTransmittance; }
  std::optional<double> GetUvTransmittance() const override { return uvTransmittance; }
  const OpticalProperties& Optics() const override { return optics; }
  int UsesEstimation() const override { return estimation; }
  void WriteReport(int sections, std::ostream& out) override {
    reports.push_back(sections);
    out << "<transparent system body, sections " << sections << ">\n";
  }

  std::string name = "Double glazing 4-16-4";
  // None: not computed.
  std::optional<double> uValue = 1.1, gValue = 0.6, solarTransmittance = 0.5, visualTransmittance = 0.75,
                        uvTransmittance = 0.375;
  int estimation = 0;
  bool invalidStack = false;  // the calculation refuses the stack
  OpticalProperties optics;

  Environment* environmentBound = nullptr;
  std::vector<std::pair<int, int>> calculations;  // (angular, spectral) of every calculation asked for
  std::vector<int> reports;                       // section words of the report bodies asked for
};

class RecordedGlazings : public WindowGlazings {
public:
  WindowGlazing* FindGlazing(std::int32_t id) override {
    const auto found = systems.find(id);
    return found == systems.end() ? nullptr : found->second;
  }
  std::map<std::int32_t, RecordedGlazing*> systems;
};

// The reference window of EN ISO 10077-1: 1.23 m x 1.48 m, frame width 0.1 m, U_f 1.4, psi 0.06, linked
// to its frame, an environment and a transparent system of U 1.1 and g 0.6 (nSolar solar wavelengths).
struct ReferenceWindowSetup {
  explicit ReferenceWindowSetup(double frameWidth = 0.1, double frameU = 1.4, int nSolar = 0)
      : frame(nullptr, 1, "Wood 68", frameU, frameWidth, ""), glazing(nSolar, 0, 0) {
    window.name = "Reference window";
    window.width = 1.23;
    window.height = 1.48;
    window.psi_value = 0.06;
    window.frame = &frame;
    window.environment = &environment;
    window.transparentSystem = &glazing;
  }
  ReferenceWindowSetup(const ReferenceWindowSetup&) = delete;
  ReferenceWindowSetup& operator=(const ReferenceWindowSetup&) = delete;

  Frame frame;
  Environment environment{nullptr, 2, "ISO 15099 winter", {-18, -18, 21, 21, 0, 26, 3.6}};
  RecordedGlazing glazing;
  Window_system window;
};

}  // namespace qor::calc
