/*
 * Translates emittance-source codes to names and back. An unlisted code does not survive the round
 * trip: 9 becomes "Unknown Emittance Source", which reads back as Unknown.
 */
#include "emittance_source.h"

#include "glazing_codes.h"
#include "text_utility.h"

namespace qor::dbm::Utility {

std::string EmittanceSourceName(std::int32_t code) {
  switch (code) {
    case EmittanceSource::SpectralData: return "Spectral Data";
    case EmittanceSource::Material: return "Material";
    case EmittanceSource::TextFile: return "Text File";
    default: return "Unknown Emittance Source";
  }
}

// Differences other than letter case are left to SameText.
std::int32_t EmittanceSourceCode(std::string_view name) {
  if (SameText(name, "Material")) return EmittanceSource::Material;
  if (SameText(name, "Spectral Data")) return EmittanceSource::SpectralData;
  if (SameText(name, "Text File")) return EmittanceSource::TextFile;
  return EmittanceSource::Unknown;
}

}  // namespace qor::dbm::Utility
