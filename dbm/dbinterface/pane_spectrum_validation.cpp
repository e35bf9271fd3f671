#include "dbinterface/pane_spectrum_validation.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "automation/automation_error.h"
#include "dbinterface/database_interface_errors.h"
#include "records/glazing_codes.h"
#include "records/measured_wavelengths.h"
#include "records/number_text.h"
#include "records/program_names.h"
#include "ui/message_box.h"

namespace qor::dbm {
namespace {

using GlazingWavelengthUnit::Micrometres;
using GlazingWavelengthUnit::Nanometres;

// Two values of a side stored as singles may round to this much above their sum; the calculation
// library allows as much before it refuses a pane whose side sends back more than it receives.
constexpr double kStoredRounding = 1e-6;

bool Fraction(float value) { return value >= 0.0f && value <= 1.0f; }

void CheckPanePoints(const SpectralData& spectrum) {
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(spectrum.count()); ++i) {
    RaiseErrorUnless(spectrum.ConvertedWl(i, Nanometres) > kShortestWavelengthNm &&
                         spectrum.ConvertedWl(i, Micrometres) < kLongestWavelengthUm && Fraction(spectrum.Tf(i)) &&
                         Fraction(spectrum.Tb(i)) && Fraction(spectrum.Rf(i)) && Fraction(spectrum.Rb(i)),
                     kPaneSpectrumInvalid);
  }
}

std::string WavelengthOf(const SpectralData& spectrum, std::ptrdiff_t i) {
  return WavelengthText(spectrum.wl(i), spectrum.WavelengthUnit() == Micrometres);
}

// Each side, as the pane is stored (its transmittance and the reflectance of that side), sends back
// no more than it receives. Tb is not stored: the pane is read back with Tf on both sides.
void CheckSides(const GlazingData& data, const SpectralData& spectrum) {
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(spectrum.count()); ++i) {
    for (const auto& [column, reflectance] :
         {std::pair{"reflection_outdoor", spectrum.Rf(i)}, std::pair{"reflection_indoor", spectrum.Rb(i)}}) {
      const double sum = static_cast<double>(reflectance) + spectrum.Tf(i);
      if (sum > 1 + kStoredRounding) {
        throw DatabaseInterfaceError(kPaneSpectrumInvalid,
                                     "The spectral data of " + data.filename() + " is invalid: " + column +
                                         " + transmission_outdoor " + SingleText(static_cast<float>(sum)) + " at " +
                                         WavelengthOf(spectrum, i) + " is more than 1.");
      }
    }
  }
}

void CheckWavelengthsHeldOnce(const GlazingData& data, const SpectralData& spectrum) {
  std::vector<double> nanometres;
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(spectrum.count()); ++i)
    nanometres.push_back(spectrum.ConvertedWl(i, Nanometres));
  if (const auto repeated = RepeatedWavelength(nanometres)) {
    throw DatabaseInterfaceError(kPaneSpectrumInvalid,
                                 "The spectral data of " + data.filename() + " holds the wavelength " +
                                     WavelengthOf(spectrum, static_cast<std::ptrdiff_t>(repeated->first)) +
                                     " more than once.");
  }
}

// A substrate record with neither an identifier nor a name stands for a product that the pane's
// source does not hold (the reader of IGDB and Optics5 databases leaves it so).
bool LackedBySource(const GlazingData& substrate) {
  return !substrate.SpectralData() && substrate.id() == kUnknownId && substrate.filename().empty();
}

// The substrate's Tb and Rb are neither checked nor stored.
void CheckSubstrate(const GlazingData& data) {
  const SpectralData& pane = *data.SpectralData();
  const GlazingData& substrate = *data.SubstrateReference();
  if (LackedBySource(substrate)) {
    throw DatabaseInterfaceError(kWavelengthsDiffer,
                                 "The substrate " + data.SubstrateFilename() + " of this pane is not in its source.");
  }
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
  CheckSides(data, *spectrum);
  CheckWavelengthsHeldOnce(data, *spectrum);
  if (!data.HasSubstrate()) return;
  try {
    CheckSubstrate(data);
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
