#include "system/window_system.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "format/number_format.h"
#include "data/environment.h"
#include "data/frame.h"
#include "data/show_message.h"
#include "system/window_glazing.h"
#include "system/window_system_table.h"

namespace qor::calc {

namespace {

// Refuses the calculation of a window: nothing is computed and nothing is written.
int Refuse(const char* text) {
  ShowMessage(text, "QOR error message", MB_OK | MB_ICONWARNING);
  return 0;
}

// The edge of a glazing in its frame adds at most a few tenths of a W/(m K) (EN ISO 10077-1 tables
// 0.02 to 0.11); a psi beyond 1 either way is no product's.
constexpr double kLargestPsi = 1;

}  // namespace

int Window_system::RefuseNamed(const std::string& reason) const {
  ShowMessage("Window System " + std::to_string(Window_system_id) + " (" + name + "): " + reason +
                  "; the window system is not calculated",
              "QOR error message", MB_OK | MB_ICONWARNING);
  return 0;
}

bool Window_system::AreasPossible() const {
  if (!frame) return Refuse("No Frame found for Window System !");
  const double frameWidth = frame->GetWidth();
  // Written so that a value that is not a number is refused as well.
  if (!(frameWidth >= 0.0 && 2.0 * frameWidth < width && 2.0 * frameWidth < height))
    return Refuse("Frame width of Window System must be at least 0 and less than half its width and height !");
  return true;
}

int Window_system::CalcAreas() {
  if (!AreasPossible()) return 0;
  const double frameWidth = frame->GetWidth();
  const double innerWidth = width - 2.0 * frameWidth;
  const double innerHeight = height - 2.0 * frameWidth;
  const double transparent = innerWidth * innerHeight;
  area_transparent_system = transparent;
  area_frame = width * height - transparent;
  perimeter = 2.0 * (innerWidth + innerHeight);
  return 1;
}

// Checked areas make the total area positive.
double Window_system::TransparentFraction() const {
  return *area_transparent_system / (*area_transparent_system + *area_frame);
}

int Window_system::CalcAll(int angular, int spectral) {
  if (!readFailure.empty()) return RefuseNamed(readFailure);
  if (!(std::fabs(psi_value) <= kLargestPsi))
    return RefuseNamed(qor::fmt::Format("psi_value = %g lies outside -1 to 1 W/(m K), beyond any glazing edge", psi_value));
  if (linkRefused) return 0;
  if (!transparentSystem) return Refuse("No Transparent System found for Window System !");
  if (!environment) return Refuse("No Environment found for Window System !");
  if (!AreasPossible()) return 0;
  transparentSystem->SetEnvironment(environment);
  // The glazing has named its own failure; the window says that it is not calculated for it.
  if (!transparentSystem->CalcAllInWindow(angular, spectral))
    return RefuseNamed("its transparent system " + std::to_string(Transparent_system_id) + " (" +
                       transparentSystem->GetName() + ") cannot be calculated");
  // The results, kept as stored until they are known to be storable.
  const std::pair<const char*, std::optional<double>*> results[] = {
      {"u_value", &u_value},           {"g_value", &g_value},
      {"transmission_solar", &transmission_solar}, {"transmission_visual", &transmission_visual},
      {"transmission_uv", &transmission_uv},       {"area_frame", &area_frame},
      {"area_transparent_system", &area_transparent_system}, {"perimeter", &perimeter}};
  std::optional<double> stored[std::size(results)];
  for (std::size_t i = 0; i < std::size(results); ++i) stored[i] = *results[i].second;
  CalcAreas();
  const double f = TransparentFraction();
  // What the transparent system could not compute in the window's environment (it has said so)
  // keeps what the window's row holds.
  const auto take = [f](std::optional<double>& result, std::optional<double> glazing) {
    if (glazing) result = f * *glazing;
  };
  take(g_value, transparentSystem->GetGValue());
  take(transmission_solar, transparentSystem->GetSolarTransmittance());
  take(transmission_uv, transparentSystem->GetUvTransmittance());
  take(transmission_visual, transparentSystem->GetVisualTransmittance());
  const std::optional<double> glazingU = transparentSystem->GetUValue();
  if (glazingU)
    u_value = f * *glazingU + (1.0 - f) * frame->GetUValue() +
              psi_value * *perimeter / (*area_transparent_system + *area_frame);
  // A result that is not finite, or a window that would gain heat from the cold (a large negative
  // psi), is not stored: the row keeps its results.
  std::string notFinite;
  for (const auto& [result, value] : results)
    if (*value && !std::isfinite(**value)) notFinite += (notFinite.empty() ? "" : ", ") + std::string(result);
  std::string reason;
  if (!notFinite.empty())
    reason = "the results " + notFinite + " are not finite numbers";
  else if (glazingU && *u_value < 0)
    reason = qor::fmt::Format("the U-value is below 0 with psi_value %g", psi_value);
  if (reason.empty()) return 1;
  for (std::size_t i = 0; i < std::size(results); ++i) *results[i].second = stored[i];
  return RefuseNamed(reason);
}

int Window_system::Update() {
  if (!TableAvailable(table, "Window_systemTable")) return 0;
  return table->Update(*this);
}

int Window_system::UsesEstimation() const {
  return transparentSystem && frame && transparentSystem->UsesEstimation() ? 1 : 0;
}

}  // namespace qor::calc
