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
  system_.results = system_.stored;
  if (system_.Update() == 0) ShowWriteError("Transparent_system::CalcAll");
  system_.results = computed;
  return 1;
}

double TransparentSystemGlazing::GetUValue() const { return system_.GetUValue(); }
double TransparentSystemGlazing::GetGValue() const { return system_.GetGValue(); }
double TransparentSystemGlazing::GetSolarTransmittance() const { return system_.GetSolarTransmittance(); }
double TransparentSystemGlazing::GetVisualTransmittance() const { return system_.GetVisualTransmittance(); }
double TransparentSystemGlazing::GetUvTransmittance() const { return system_.GetUvTransmittance(); }
const OpticalProperties& TransparentSystemGlazing::Optics() const { return system_.Optics(); }
int TransparentSystemGlazing::UsesEstimation() const { return system_.UsesEstimation(); }
void TransparentSystemGlazing::WriteReport(int sections, std::ostream& out) { system_.WriteReport(sections, out); }

WindowGlazing* TransparentSystemGlazings::FindGlazing(std::int32_t id) {
  Transparent_system* system = table_.Find(id);
  if (!system) return nullptr;
  auto& glazing = glazings_[system];
  if (!glazing) glazing = std::make_unique<TransparentSystemGlazing>(*system);
  return glazing.get();
}

}  // namespace qor::calc
