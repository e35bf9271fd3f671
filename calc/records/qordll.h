#pragma once
// The fifteen exported functions of the calculation library. Arguments are 32-bit integers; results
// reach the caller through the calculation database beside the calling program and through the output
// files. A flag is set when non-zero. They are the only symbols libqordll.so exports.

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
