// The window report: basics, the system description with the frame and the transparent system, and
// the environment.

#include <iomanip>
#include <optional>
#include <ostream>

#include "optics/optical_properties.h"
#include "optics/output_file.h"
#include "data/environment.h"
#include "data/frame.h"
#include "data/library_state.h"
#include "system/report_sections.h"
#include "system/window_glazing.h"
#include "system/window_system.h"

namespace qor::calc {

namespace {

// The sections of the transparent system's body in the system description: basics, temperatures,
// system description and environment.
constexpr int kTransparentSystemSections = 0xA81;

// A result as the report shows it: a stored result that holds no number as "-".
struct Shown {
  const std::optional<double>& result;
};
std::ostream& operator<<(std::ostream& out, Shown shown) {
  if (!shown.result) return out << "-";
  return out << *shown.result;
}

void WriteSettingLevel(std::ostream& out) {
  switch (calcContext.CalcMode()) {
    case 1:
      out << " Calculated using setting: Allow only Cen methods \n"
          << " Therefore all results are calculated according to existing CEN or most \n"
          << " recent PrEn methodes (on January 1st 1996)\n"
          << " (Parts for which no CEN or PrEn methods are available are not allowed) \n\n";
      break;
    case 2:
      out << " Calculated using setting: Use CEN methods if present, if not allow other \n"
          << " Therefore results are calculated according to existing CEN or most recent \n"
          << " PrEn methodes (on January 1st 1996) \n"
          << " For parts for which no CEN or PrEn methods are available 'QOR methods' are used \n"
          << " (e.g. angle dependent properties, solar shading, ventilation)\n\n";
      break;
    case 3:
      out << " Calculated using setting: No restrictions (expert level) \n"
          << " Therefore results are calculated using user selected methods and settings \n\n";
      break;
    default:
      break;
  }
  out << '\n';
}

// Whether a band was calculated from spectra (more than one wavelength) or from band values.
void WriteSpectralUse(std::ostream& out, const char* range, int wavelengths) {
  out << " For solar calculations in the " << range << ", ";
  if (wavelengths > 1)
    out << "spectral properties are used \n\n";
  else
    out << "\n spectral properties are not used due to insufficient input \n\n";
}

}  // namespace

int Window_system::CreateReport(int sections) {
  if (!CalcAll(0, 1)) return 0;
  WriteOutput(kReportOutput, [&](std::ostream& out) {
    WriteReport(sections, out);
    return true;
  });
  return 1;
}

void Window_system::WriteReport(int sections, std::ostream& out) const {
  out << std::fixed << std::setprecision(3);
  out << "--- Report window system : " << name << " --- \n\n";
  if (sections & kBasics) {
    const double f = TransparentFraction();
    const OpticalProperties& optics = transparentSystem->Optics();
    out << "--- Basics (key thermal and solar properties total window system) --- \n\n";
    out << " name window system           : " << name << '\n';
    out << " U-value                      : " << Shown{u_value} << " [W/(m2.K)] \n";
    out << " solar factor (g)             : " << Shown{g_value} << "        [-] "
        << " (total solar energy transmittance) \n\n";
    const auto value = [&](const char* label, double systemValue) {
      out << label << f * systemValue << "        [-] \n";
    };
    value(" solar transmittance         : ", optics.GetToutSol(1));
    value(" solar reflectance outdoor   : ", optics.GetRoutSol(1));
    value(" solar reflectance indoor    : ", optics.GetRinSol(1));
    out << '\n';
    value(" light transmittance         : ", optics.GetToutVis(1));
    value(" light reflectance outdoor   : ", optics.GetRoutVis(1));
    value(" light reflectance indoor    : ", optics.GetRinVis(1));
    out << '\n';
    value(" UV transmittance            : ", optics.GetToutUV(1));
    value(" UV reflectance outdoor      : ", optics.GetRoutUV(1));
    value(" UV reflectance indoor       : ", optics.GetRinUV(1));
    out << "\n\n";
    out << " Height total window system   : " << height << "        [m] \n";
    out << " width total window system    : " << width << "        [m] \n\n";
    out << " Area transparent system      : " << Shown{area_transparent_system} << "      [m^2] \n";
    out << " Area frame                   : " << Shown{area_frame} << "      [m^2] \n";
    out << " Perimeter length             : " << Shown{perimeter} << "        [m] \n";
    out << " PSI value spacer             : " << psi_value << "  [W/(m.K)] \n\n\n\n";
    out << "--- used elements ---\n\n";
    out << " name transparent system name : " << transparentSystem->GetName() << '\n';
    out << " name frame                   : " << frame->GetName() << '\n';
    if (!calcContext.OnlyCen()) out << " name environment             : " << environment->GetName() << "\n\n";
    out << "\n\n";
    out << "--- Short description conditions used for calculations ---\n\n";
    if (UsesEstimation()) {
      out << " For angular and diffuse properties estimated values are used (not very accurate) !! \n"
          << " awaiting results from ongoing research \n\n";
    }
    WriteSettingLevel(out);
    WriteSpectralUse(out, "total solar range", optics.NumSolar());
    WriteSpectralUse(out, "visual range", optics.NumVisual());
    WriteSpectralUse(out, "uv range", optics.UvCount());
    if (optics.NumSolar() > 1 || optics.NumVisual() > 1)
      out << " The solar spectrum of PrEn410 is used with air mass " << (calcContext.AirMass() == 1 ? 1 : 2) << "\n\n";
    out << '\n';
  }
  if (sections & kDescription) {
    out << "\n\n--- System description ---\n\n";
    frame->Report(out);
    transparentSystem->WriteReport(kTransparentSystemSections, out);
  }
  if ((sections & kEnvironment) && calcContext.CalcMode() > 1) environment->Report(out);
}

}  // namespace qor::calc
