// The pane report: the report file with its heading and notice, and the report body that the
// transparent-system report embeds for each pane layer.

#include <ostream>

#include "optics/output_file.h"
#include "optics/pane.h"

namespace qor::calc {

namespace {

// Bits of the sections mask, combined by addition: 5 = 1 + 4 asks for the basic data and the
// angular table.
constexpr int kBasicData = 1, kSpectralTable = 2, kAngularTable = 4, kAngularSpectralTable = 8;

}  // namespace

// Report writes neither the heading nor the two notices, so a caller that embeds the body alone
// must add them and calculate beforehand.
void Pane::WriteReport(int sections, int curves) {
  WriteOutput(kReportOutput, [&](std::ostream& out) {
    out << "--- Report pane : " << name << " --- " << "\n\n";
    // Report reads stored values and does not call Calculate, so this must come first. The angular
    // model runs only if an angular table is asked for: sections 5 gives 5 & 12 = 4 and passes 1,
    // sections 3 gives 0.
    Calculate((sections & (kAngularTable | kAngularSpectralTable)) ? 1 : 0, 1);
    Report(sections, curves, out);
    if (UsesEstimation()) out << "\n used estimated (not accurate) values for angle dependent properties !!!\n\n";
    if (!HasOpticalModel())
      out << "\n no optical model for a pane measured with and without its film: its transmittances, reflectances"
             " and Ra are not computed and show 0 !!!\n\n";
    return true;
  });
}

// The new precision stays on the stream after the return, so numbers the caller writes next also
// get three digits.
void Pane::Report(int sections, int curves, std::ostream& out) {
  // Three significant digits in the stream's notation: 4 mm stays "4", 1.05 W/(m.K) "1.05".
  out.precision(3);
  if (sections & kBasicData) {
    // The value is a generic parameter, so text and numbers share one layout; gap adds the empty
    // line that ends a group.
    const auto line = [&out](const char* label, const auto& value, const char* unit, bool gap = false) {
      out << label << value << unit << '\n';
      if (gap) out << '\n';
    };
    line(" name                                : ", name, "");
    line(" id                                  : ", PaneID, "");
    line(" thickness                           : ", thickness, " [mm] ");
    line(" thermal conductance                 : ", conduction, " [W/(m.K)] ", true);
    line(" coating code                        : ", coatingcode, " [-] ", true);
    line(" IR transmittance                    : ", transmission_IR_outdoor, " [-] ");
    line(" IR emissivity outdoor               : ", emission_IR_outdoor, " [-] ");
    line(" IR emissivity indoor                : ", emission_IR_indoor, " [-] ", true);
    // Column 1 holds the values at normal incidence, so these lines need no angular run.
    line(" solar direct transmittance          : ", Get(PropertyMatrix::Tout, Band::Sol, 1), " [-] ");
    line(" solar direct reflectance outdoor    : ", Get(PropertyMatrix::Rout, Band::Sol, 1), " [-] ");
    line(" solar direct reflectance indoor     : ", Get(PropertyMatrix::Rin, Band::Sol, 1), " [-] ", true);
    line(" light transmittance                 : ", Get(PropertyMatrix::Tout, Band::Vis, 1), " [-] ");
    line(" light reflectance outdoor           : ", Get(PropertyMatrix::Rout, Band::Vis, 1), " [-] ");
    line(" light reflectance indoor            : ", Get(PropertyMatrix::Rin, Band::Vis, 1), " [-] ", true);
    line(" UV transmitance                     : ", Get(PropertyMatrix::Tout, Band::UV, 1), " [-] ");
    line(" UV reflectance outdoor              : ", Get(PropertyMatrix::Rout, Band::UV, 1), " [-] ");
    line(" UV reflectance indoor               : ", Get(PropertyMatrix::Rin, Band::UV, 1), " [-] ", true);
    // The pane's own index: computed from its visual spectra, else the value of its row.
    line(" General colour rendering index (Ra) : ", Ra, " [-]   (0-100) ", true);
    out << " component information \n" << Info << "\n\n";
  }
  // A table needs both its bit and data in at least one band, otherwise it is left out silently.
  // The order of output is angular-spectral, angular, spectral, not the order of the bits.
  if ((sections & kAngularSpectralTable) && (SolAngularSpectral || UvAngularSpectral || VisAngularSpectral))
    OpticalProperties::CreateTable(1, 1, curves, out);
  if ((sections & kAngularTable) && (SolAngular || UvAngular || VisAngular))
    OpticalProperties::CreateTable(1, 0, curves, out);
  if ((sections & kSpectralTable) && (nSol > 0 || nUv > 0 || nVis > 0))
    OpticalProperties::CreateTable(0, 1, curves, out);
}

}  // namespace qor::calc
