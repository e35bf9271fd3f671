#pragma once
// -----------------------------------------------------------------------------
// File: qordll.h
// -----------------------------------------------------------------------------
//
// The public header of the calculation library libqordll.so: its fifteen exported functions and
// nothing else. Arguments are 32-bit integers. The angular and spectral flags of the CreateGraph and
// CreateTable exports are 0 or 1 (another value is refused with a box); the other flags are set when
// non-zero. Results reach the caller through the calculation database beside the calling program
// and through the output files.
//
// Each call opens QOR.mdb (else QOR.mde) in the folder of the calling program (its executable
// file, links resolved; a folder that cannot be found is named, and no database is opened), which it
// makes the current directory, reads the record with the identifier, computes, writes the results
// back into the record's row in one transaction and closes the database again. Failures are shown as message boxes
// (owned by a window of class "QorWClass" titled "Calculating Window Properties" when the caller has
// one); a call made while another runs is refused. Reports, tables and graph data are written as
// report.tmp, qortable.tmp and qorplot.tmp beside the program.
//
// Example:
//
//   #include "entry/qordll.h"
//
//   // Band values and colour rendering index of pane 3, stored in its rows.
//   if (CalcRCPane(3) == 1.0) { /* the pane was found */ }
//
//   // U, g and light transmittance of transparent system 7, per angle (1) on the grid of 19 angles.
//   CalcAllTransp_sys(7, 1, 0, 1);
//
//   // Its report with every section (2047: basics, per-angle and spectral tables, temperatures,
//   // network, layers and environment) into report.tmp, shown in the text viewer.
//   CreateTableTranspSysSolAbs(7, 2047, 0);

#include <cstdint>

#define QORDLL_EXPORT __attribute__((visibility("default")))

extern "C" {

QORDLL_EXPORT double CalcRCPane(std::int32_t paneId);
QORDLL_EXPORT void CreateGraphPane(std::int32_t paneId, std::int32_t angular, std::int32_t spectral);
QORDLL_EXPORT void CreateReportPane(std::int32_t paneId, std::int32_t sections);
QORDLL_EXPORT void CreateTablePane(std::int32_t paneId, std::int32_t angular, std::int32_t spectral);

QORDLL_EXPORT double CalcRCShading(std::int32_t shadingId);
QORDLL_EXPORT void CreateGraphShading(std::int32_t shadingId, std::int32_t angular, std::int32_t spectral);
QORDLL_EXPORT void CreateReportShading(std::int32_t shadingId, std::int32_t sections);
QORDLL_EXPORT void CreateTableShading(std::int32_t shadingId, std::int32_t angular, std::int32_t spectral);

QORDLL_EXPORT void CalcAllTransp_sys(std::int32_t transparentSystemId, std::int32_t angular,
                                     std::int32_t spectral, std::int32_t fullGrid);
QORDLL_EXPORT void CreateGraphTranspSys(std::int32_t transparentSystemId, std::int32_t angular,
                                        std::int32_t spectral, std::int32_t fullGrid);
QORDLL_EXPORT void CreateTableTranspSys(std::int32_t transparentSystemId, std::int32_t angular,
                                        std::int32_t spectral, std::int32_t fullGrid);
QORDLL_EXPORT void CreateTableTranspSysSolAbs(std::int32_t transparentSystemId, std::int32_t sections,
                                              std::int32_t fullGrid);

QORDLL_EXPORT double CalcRCLayer(std::int32_t first, std::int32_t second);

QORDLL_EXPORT void CalcAllWindow_system(std::int32_t windowSystemId, std::int32_t angular, std::int32_t spectral,
                                        std::int32_t fullGrid);
QORDLL_EXPORT void CreateTableWindowSysSolAbs(std::int32_t windowSystemId, std::int32_t sections,
                                              std::int32_t fullGrid);

}  // extern "C"
