#pragma once
// The writer of pane spectral text files, in the format the pane reader reads: the header lines with
// units, thickness, conductivity, IR transmittance and emissivities, the comment lines of the record's
// names and classification, and one row per point (wavelength, T, Rf, Rb).

#include <string>
#include <string_view>

#include "glazing_data.h"

namespace qor::dbm {

// The text of the file, lines ended by CR LF. Raises 1022 for a back emissivity without a front one,
// 5 for a glazing type, coated side or wavelength unit the format has no word for, or a text that holds
// a brace, and 91 for a record without a spectrum.
std::string SpectralFileText(const GlazingData& record);

// Applies the record's rules (EnforceSemantics, whose fills the file shows) and writes the file of that
// name (a plain name, else 52) in the folder. The text goes to a new file beside it that then replaces
// the target, so a failure leaves an existing file as it was.
void WriteSpectralFile(std::string_view folder, std::string_view filename, GlazingData& record);

}  // namespace qor::dbm
