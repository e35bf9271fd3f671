#include "dbinterface/pane_spectrum_validation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "automation/automation_error.h"
#include "dbinterface/database_interface_errors.h"
#include "records/glazing_codes.h"
#include "records/program_names.h"
#include "ui/message_box.h"

namespace qor::dbm {
namespace {

using GlazingWavelengthUnit::Micrometres;
using GlazingWavelengthUnit::Nanometres;

bool Fraction(float value) { return value >= 0.0f && value <= 1.0f; }

// Two wavelengths in nanometres, each a single converted from its own unit: the same point when they
// differ by at most 1e-3 nm or, at long wavelengths where a single holds fewer decimals, by no more
// than the rounding of the two conversions.
bool SameWavelength(float a, float b) {
  const double rounding = 2.0 * std::numeric_limits<float>::epsilon() * std::max(std::fabs(a), std::fabs(b));
  return std::fabs(static_cast<double>(a) - b) <= std::max(1e-3, rounding);
}

void CheckPanePoints(const SpectralData& spectrum) {
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(spectrum.count()); ++i) {
    RaiseErrorUnless(spectrum.ConvertedWl(i, Nanometres) > 50.0f && spectrum.ConvertedWl(i, Micrometres) < 100.0f &&
                         Fraction(spectrum.Tf(i)) && Fraction(spectrum.Tb(i)) && Fraction(spectrum.Rf(i)) &&
                         Fraction(spectrum.Rb(i)),
                     kPaneSpectrumInvalid);
  }
}

// The substrate's Tb and Rb are neither checked nor stored.
void CheckSubstrate(const SpectralData& pane, const GlazingData& substrate) {
  const auto& spectrum = substrate.SpectralData();
  RaiseErrorUnless(spectrum && spectrum->count() == pane.count(), kWavelengthsDiffer);  // none: no such points
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(pane.count()); ++i) {
    RaiseErrorUnless(SameWavelength(pane.ConvertedWl(i, Nanometres), spectrum->ConvertedWl(i, Nanometres)),
                     kWavelengthsDiffer);
    RaiseErrorUnless(Fraction(spectrum->Tf(i)) && Fraction(spectrum->Rf(i)), kSubstrateSpectrumInvalid);
  }
}

bool UserAgrees(const std::string& question) {
  return ui::MessageBox(nullptr, question, kProgramTitle, ui::MB_YESNO | ui::MB_DEFBUTTON1) == ui::IDYES;
}

}  // namespace

void ValidatePaneSpectralData(GlazingData& data, bool& ignoreIncompatibleSubstrates) {
  const auto& spectrum = data.SpectralData();
  if (!spectrum || spectrum->count() < 1) return;
  CheckPanePoints(*spectrum);
  if (!data.HasSubstrate()) return;
  try {
    CheckSubstrate(*spectrum, *data.SubstrateReference());
  } catch (const automation::AutomationError& fault) {
    if (!ignoreIncompatibleSubstrates) {
      if (!UserAgrees(fault.Description() + "\r\n\r\nDo you want to save this pane (" + data.filename() +
                      ") without saving the substrate data?")) {
        throw;
      }
      ignoreIncompatibleSubstrates =
          UserAgrees("Do you want to ignore the substrate for other files with incompatible substrate data?");
    }
    data.SetSubstrateFilename("");
    data.Setwith_and_without_film(false);
    data.SetSubstrateReference(nullptr);
  }
}

}  // namespace qor::dbm
