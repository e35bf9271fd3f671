#pragma once
// A pane spectrum made from rows of a database, which hold one transmittance for both sides.

#include <memory>
#include <vector>

#include "records/spectral_data.h"

namespace qor::dbm {

struct SpectralRow {
  float wl = 0, T = 0, Rf = 0, Rb = 0;
};

// The points of one row or more in the rows' order, Tf and Tb both the row's T. A negative value
// raises 5 (the spectrum's own check). The unit is left to the record the spectrum is attached to.
std::shared_ptr<SpectralData> SpectrumOfRows(const std::vector<SpectralRow>& rows);

}  // namespace qor::dbm
