#pragma once
// The calculation context: what every calculation of an exported call needs besides the records. One
// instance lives for the whole process; it is read again at the start of every exported call.

#include "data/angle_grid.h"
#include "data/settings_table.h"
#include "data/standard_spectra.h"

namespace qor::calc {

class CalcContext : public AngleGrid, public SettingsTable {
public:
  CalcContext() = default;

  // Loads the standard spectra files (whose result this is), then refreshes the settings.
  int Read() override;

  int NumSolWavelengths() const;
  int NumVisWavelengths() const;
  int NumUvWavelengths() const;

  // 1-based; an index outside the band gives 0.
  double SolWavelength(int i) const;
  double VisWavelength(int i) const;
  double UvWavelength(int i) const;
  // Solar weighting A (air mass 1) when airmass1 is set, else weighting B.
  double SolWeight(int i) const;
  double VisWeight(int i) const;
  double UvWeight(int i) const;

  // The standard spectra of the last read; none before the first.
  const StandardSpectra& Spectra() const { return spectra_; }

private:
  // The Settings row of the calculation database.
  void ReadSettings() { SettingsTable::Read(); }

  StandardSpectra spectra_;
};

}  // namespace qor::calc
