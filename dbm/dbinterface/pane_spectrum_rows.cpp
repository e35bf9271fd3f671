/*
 * Copies database rows, point by point, into a newly made shared spectrum.
 */
#include "dbinterface/pane_spectrum_rows.h"

#include <cstddef>

namespace qor::dbm {

std::shared_ptr<SpectralData> SpectrumOfRows(const std::vector<SpectralRow>& rows) {
  auto spectrum = std::make_shared<SpectralData>();
  // Allocate is given the last index: three rows give 2, no rows give -1.
  spectrum->Allocate(static_cast<std::ptrdiff_t>(rows.size()) - 1);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto i = static_cast<std::ptrdiff_t>(k);
    spectrum->Setwl(i, rows[k].wl);
    spectrum->SetTf(i, rows[k].T);
    spectrum->SetTb(i, rows[k].T);
    spectrum->SetRf(i, rows[k].Rf);
    spectrum->SetRb(i, rows[k].Rb);
  }
  return spectrum;
}

}  // namespace qor::dbm
