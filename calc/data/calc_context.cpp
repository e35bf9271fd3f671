/*
 * Serves the band tables by 1-based index and refreshes the spectra and settings. Wavelengths and
 * weights are read through Entry; SolWeight alone also depends on state, the current settings row.
 */
#include "calc_context.h"

#include "data/band_tables.h"

namespace qor::calc {

namespace {

// Index i reads element i - 1 times scale: VisWeight(4) is 103 * 1e-6 = 1.03e-4.
template <typename Table>
double Entry(const Table& table, int i, double scale = 1.0) {
  if (i < 1 || i > static_cast<int>(table.size())) return 0;
  return table[static_cast<std::size_t>(i - 1)] * scale;
}

}  // namespace

int CalcContext::Read() {
  // The result is held back until the settings are refreshed, so a failed load does not skip
  // ReadSettings.
  const int result = spectra_.Load();
  ReadSettings();
  return result;
}

int CalcContext::NumSolWavelengths() const { return band_tables::kSolCount; }
int CalcContext::NumVisWavelengths() const { return band_tables::kVisCount; }
int CalcContext::NumUvWavelengths() const { return band_tables::kUvCount; }

double CalcContext::SolWavelength(int i) const { return Entry(band_tables::kSolWavelength, i); }
double CalcContext::VisWavelength(int i) const { return Entry(band_tables::kVisWavelength, i); }
double CalcContext::UvWavelength(int i) const { return Entry(band_tables::kUvWavelength, i); }

double CalcContext::SolWeight(int i) const {
  const auto& weighting = Row().airmass1 != 0 ? band_tables::kSolWeightA : band_tables::kSolWeightB;
  return Entry(weighting, i, band_tables::kSolScale);
}
double CalcContext::VisWeight(int i) const { return Entry(band_tables::kVisWeight, i, band_tables::kVisScale); }
double CalcContext::UvWeight(int i) const { return Entry(band_tables::kUvWeight, i, band_tables::kUvScale); }

}  // namespace qor::calc
