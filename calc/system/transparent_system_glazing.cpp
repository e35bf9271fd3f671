/*
 * Lets a window use a transparent system as its glazing: calls are forwarded to the wrapped
 * system, and a lookup by identifier hands out one lasting adapter per system. Calculation has to
 * come before reading, because the U-value, g-value and transmittance getters pass a value on only
 * once the system has marked it as computed.
 */
#include "system/transparent_system_glazing.h"

#include "data/database.h"
#include "system/transparent_system.h"
#include "system/transparent_system_table.h"

namespace qor::calc {

std::string TransparentSystemGlazing::GetName() const { return system_.GetName(); }

void TransparentSystemGlazing::SetEnvironment(Environment* environment) { system_.SetEnvironment(environment); }

int TransparentSystemGlazing::CalcAllInWindow(int angular, int spectral) {
  // Checked first so that an invalid stack is named once and its row not written at all.
  if (system_.CheckLayers() != 0) return 0;
  // A stack that cannot be solved leaves its row and its results as they were read.
  if (!system_.CalcAll(angular, spectral)) return 0;
  const TransparentSystemResults computed = system_.results;
  // The stored results stand in for the computed ones just for the Update. The copy is put back
  // afterwards even if Update fails, so the window's results stay in memory.
  system_.results = system_.stored;
  if (system_.Update() == 0) ShowWriteError("Transparent_system::CalcAll");
  system_.results = computed;
  return 1;
}

namespace {

// The getter has already run when the flag is tested; the flag only decides whether its value is
// passed on.
std::optional<double> IfComputed(bool computed, std::optional<double> value) { return computed ? value : std::nullopt; }

}  // namespace

std::optional<double> TransparentSystemGlazing::GetUValue() const {
  return IfComputed(system_.computed.u, system_.GetUValue());
}
std::optional<double> TransparentSystemGlazing::GetGValue() const {
  return IfComputed(system_.computed.g, system_.GetGValue());
}
std::optional<double> TransparentSystemGlazing::GetSolarTransmittance() const {
  return IfComputed(system_.computed.solar, system_.GetSolarTransmittance());
}
std::optional<double> TransparentSystemGlazing::GetVisualTransmittance() const {
  return IfComputed(system_.computed.visual, system_.GetVisualTransmittance());
}
std::optional<double> TransparentSystemGlazing::GetUvTransmittance() const {
  return IfComputed(system_.computed.uv, system_.GetUvTransmittance());
}
const OpticalProperties& TransparentSystemGlazing::Optics() const { return system_.Optics(); }
int TransparentSystemGlazing::UsesEstimation() const { return system_.UsesEstimation(); }
void TransparentSystemGlazing::WriteReport(int sections, std::ostream& out) { system_.WriteReport(sections, out); }

WindowGlazing* TransparentSystemGlazings::FindGlazing(std::int32_t id) {
  Transparent_system* system = table_.Find(id);
  if (!system) return nullptr;
  // A first request inserts an empty pointer, which is then filled; later requests return the same
  // adapter, which the map owns.
  auto& glazing = glazings_[system];
  if (!glazing) glazing = std::make_unique<TransparentSystemGlazing>(*system);
  return glazing.get();
}

}  // namespace qor::calc
