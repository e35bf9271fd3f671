#pragma once
// The spectral rows of one pane as the spectral panes compute with them, read by one prepared
// statement bound by the pane's id into one flat list: of each row its angle, its wavelength and the
// three values of the fit, the only columns selected. The rows are read by the rules of the pane's
// Data_record list: one row per key (the pane, the angle and the wavelength truncated toward zero),
// the row read first; a value that is NULL or not a finite number is none, and the first of the
// three values that a row holds as something else than a finite number is kept for the pane to name.
// No record is made and the table holds nothing of them.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/column_fault.h"
#include "data/pane_data_records.h"

namespace qor::calc {

struct PaneSpectrumRow {
  std::optional<double> angle;       // degrees
  std::optional<double> wavelength;  // nm
  std::optional<double> reflectionOutdoor, reflectionIndoor, transmissionOutdoor;
  // What the row holds in place of the first of reflection_indoor, reflection_outdoor and
  // transmission_outdoor (in that order) that is none; null when all three are numbers. Rare: kept
  // apart, so that a row stays small.
  std::shared_ptr<const ColumnFault> firstUnusable;
};

struct PaneSpectrum {
  std::int32_t paneId = 0;
  std::vector<PaneSpectrumRow> rows;  // in the order of the query
};

// The pane's spectral rows through the table's query; no spectrum (after "Data_recordTable not
// available") when the table is missing. A failure of the query is shown as the table shows its
// own and ends the reading: the rows read before it are kept.
std::optional<PaneSpectrum> GetPaneSpectrum(std::int32_t paneId, Data_recordTable* table);

}  // namespace qor::calc
