#pragma once
// Test support of the pane exports called through the library: the calculation database with the
// demo panes and the standard spectra files placed in the folder of the test program, where the
// library looks for them.

#include <filesystem>

#include "test_database.h"
#include "data/testing/spectra_folder.h"

namespace qor::calc {

namespace pane_exports_test {

// Air mass 1 for the solar weighting.
inline constexpr const char* kSettings =
    "INSERT INTO Settings (OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, CalculationMethod, "
    "NumberOfRays) VALUES (0, -1, 0, -1, 0, 0, 1, 1000);";

inline void PlaceDemoPaneDatabase(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  CopyStandardSpectra(QOR_SPECTRA_DIR, folder);
  qor::dbbuild::BuildDatabase(folder / "QOR.mdb", {qor::dbbuild::ReadSqlFile(qor::dbbuild::SchemaFile()),
                                                   {"settings", kSettings},
                                                   qor::dbbuild::ReadSqlFile(fs::path(QOR_DEMO_DIR) / "panes.sql")});
}

}  // namespace pane_exports_test

}  // namespace qor::calc
