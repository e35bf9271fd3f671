#include "system/window_system.h"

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

}  // namespace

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
  area_transparent_system = innerWidth * innerHeight;
  area_frame = width * height - area_transparent_system;
  perimeter = 2.0 * (innerWidth + innerHeight);
  return 1;
}

// Checked areas make the total area positive.
double Window_system::TransparentFraction() const {
  return area_transparent_system / (area_transparent_system + area_frame);
}

int Window_system::CalcAll(int angular, int spectral) {
  if (!transparentSystem) return Refuse("No Transparent System found for Window System !");
  if (!environment) return Refuse("No Environment found for Window System !");
  if (!AreasPossible()) return 0;
  transparentSystem->SetEnvironment(environment);
  if (!transparentSystem->CalcAllInWindow(angular, spectral)) return 0;
  CalcAreas();
  const double f = TransparentFraction();
  g_value = f * transparentSystem->GetGValue();
  transmission_solar = f * transparentSystem->GetSolarTransmittance();
  transmission_uv = f * transparentSystem->GetUvTransmittance();
  transmission_visual = f * transparentSystem->GetVisualTransmittance();
  u_value = f * transparentSystem->GetUValue() + (1.0 - f) * frame->GetUValue() +
            psi_value * perimeter / (area_transparent_system + area_frame);
  return 1;
}

int Window_system::Update() {
  if (!TableAvailable(table, "Window_systemTable")) return 0;
  return table->Update(*this);
}

int Window_system::UsesEstimation() const {
  return transparentSystem && frame && transparentSystem->UsesEstimation() ? 1 : 0;
}

}  // namespace qor::calc
