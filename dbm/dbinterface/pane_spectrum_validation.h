#pragma once
// The check of a pane's spectrum before the pane is stored. The pane's own points must lie above
// 50 nm and below 100 micrometres with every transmittance and reflectance from 0 to 1, else
// kPaneSpectrumInvalid; then, with a text that names the pane and the wavelength, each side as stored
// must send back at most what it receives (Tf + Rf and Tf + Rb at most 1, within the 1e-6 of the
// calculation library) and each wavelength must be held once. A substrate must have the same points
// (wavelengths within 1e-3 nm, kWavelengthsDiffer; a substrate that the source lacks is named so) with
// its Tf and Rf from 0 to 1 (kSubstrateSpectrumInvalid); a substrate that does not fit is dropped
// from the record (SubstrateFilename empty, with_and_without_film false, no SubstrateReference) when
// ignoreIncompatibleSubstrates is set, else after the user agrees, who may then set it for the rest of
// the run; when the user declines, the substrate's fault is raised and the record keeps its substrate.

#include "records/glazing_data.h"

namespace qor::dbm {

void ValidatePaneSpectralData(GlazingData& data, bool& ignoreIncompatibleSubstrates);

}  // namespace qor::dbm
