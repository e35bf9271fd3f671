#pragma once
// Test support of the table, graph and report writers: a property set whose every cell tells where it
// was read from, the angle grid chosen for one test, and the text of the golden files.

#include <string>

#include <gtest/gtest.h>

#include "optics/optical_properties.h"
#include "process/launcher.h"
#include "data/library_state.h"
#include "data/testing/spectra_folder.h"
#include "ui/message_box.h"
#include "test_scratch_folder.h"

namespace qor::calc {

namespace optics_test {

// Cell value 0.2 * m + 0.01 * column + 0.001 * d + 0.0002, with m 1 for Tout, 2 for Rout, 3 for Rin and d
// the band digit of the band rows (solar 1, visual 2, UV 3) or the row digit of the spectral rows
// (solar 1 to 3, visual 4 and 5): three decimals show matrix, column and row.
inline void FillTracedValues(OpticalProperties& set, int columns) {
  set.Init(columns, 3, 0, 2);
  using Setter = void (OpticalPropertySet::*)(int, int, double);
  struct Row {
    Setter tout, rout, rin;
    int k, digit;
  };
  const Row rows[] = {
      {&OpticalPropertySet::SetToutSolSpectral, &OpticalPropertySet::SetRoutSolSpectral,
       &OpticalPropertySet::SetRinSolSpectral, OpticalPropertySet::kBandRow, 1},
      {&OpticalPropertySet::SetToutVisSpectral, &OpticalPropertySet::SetRoutVisSpectral,
       &OpticalPropertySet::SetRinVisSpectral, OpticalPropertySet::kBandRow, 2},
      {&OpticalPropertySet::SetToutUVSpectral, &OpticalPropertySet::SetRoutUVSpectral,
       &OpticalPropertySet::SetRinUVSpectral, OpticalPropertySet::kBandRow, 3},
      {&OpticalPropertySet::SetToutSolSpectral, &OpticalPropertySet::SetRoutSolSpectral,
       &OpticalPropertySet::SetRinSolSpectral, 1, 1},
      {&OpticalPropertySet::SetToutSolSpectral, &OpticalPropertySet::SetRoutSolSpectral,
       &OpticalPropertySet::SetRinSolSpectral, 2, 2},
      {&OpticalPropertySet::SetToutSolSpectral, &OpticalPropertySet::SetRoutSolSpectral,
       &OpticalPropertySet::SetRinSolSpectral, 3, 3},
      {&OpticalPropertySet::SetToutVisSpectral, &OpticalPropertySet::SetRoutVisSpectral,
       &OpticalPropertySet::SetRinVisSpectral, 1, 4},
      {&OpticalPropertySet::SetToutVisSpectral, &OpticalPropertySet::SetRoutVisSpectral,
       &OpticalPropertySet::SetRinVisSpectral, 2, 5},
  };
  for (int c = 1; c <= columns; ++c)
    for (const Row& row : rows) {
      const double rest = 0.01 * c + 0.001 * row.digit + 0.0002;
      (set.*row.tout)(c, row.k, 0.2 + rest);
      (set.*row.rout)(c, row.k, 0.4 + rest);
      (set.*row.rin)(c, row.k, 0.6 + rest);
    }
}

// Chooses the 10- or 19-angle grid for the lifetime of the guard.
class ScopedGrid {
public:
  explicit ScopedGrid(int angles) { calcContext.Build(angles == 19 ? 2 : 1); }
  ~ScopedGrid() { calcContext.Build(1); }
  ScopedGrid(const ScopedGrid&) = delete;
  ScopedGrid& operator=(const ScopedGrid&) = delete;
};

// Each test runs in a fresh current directory, with boxes and program starts recorded.
class OutputFolderTest : public ::testing::Test {
protected:
  ScopedSpectraFolder folder_;
  qor::ui::ScopedRecordingPresenter boxes_;
  qor::process::ScopedRecordingLauncher starts_;
};

inline std::string ReadText(const std::string& path) { return qor::test::ReadFile(path); }

inline std::string Golden(const std::string& name) { return ReadText(std::string(OPTICS_TESTDATA "/") + name); }

}  // namespace optics_test

}  // namespace qor::calc
