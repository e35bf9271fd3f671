#pragma once
// The fifteen exported functions of the calculation library. Arguments are 32-bit integers; results
// reach the caller through the calculation database beside the calling program and through the output
// files. A flag is set when non-zero.

#include <cstdint>

extern "C" {

double CalcRCPane(std::int32_t paneId);
void CreateGraphPane(std::int32_t paneId, std::int32_t angular, std::int32_t spectral);
void CreateReportPane(std::int32_t paneId, std::int32_t sections);
void CreateTablePane(std::int32_t paneId, std::int32_t angular, std::int32_t spectral);

double CalcRCShading(std::int32_t shadingId);
void CreateGraphShading(std::int32_t shadingId, std::int32_t angular, std::int32_t spectral);
void CreateReportShading(std::int32_t shadingId, std::int32_t sections);
void CreateTableShading(std::int32_t shadingId, std::int32_t angular, std::int32_t spectral);

void CalcAllTransp_sys(std::int32_t transparentSystemId, std::int32_t angular, std::int32_t spectral,
                       std::int32_t fullGrid);
void CreateGraphTranspSys(std::int32_t transparentSystemId, std::int32_t angular, std::int32_t spectral,
                          std::int32_t fullGrid);
void CreateTableTranspSys(std::int32_t transparentSystemId, std::int32_t angular, std::int32_t spectral,
                          std::int32_t fullGrid);
void CreateTableTranspSysSolAbs(std::int32_t transparentSystemId, std::int32_t sections, std::int32_t fullGrid);

double CalcRCLayer(std::int32_t first, std::int32_t second);

void CalcAllWindow_system(std::int32_t windowSystemId, std::int32_t angular, std::int32_t spectral,
                          std::int32_t fullGrid);
void CreateTableWindowSysSolAbs(std::int32_t windowSystemId, std::int32_t sections, std::int32_t fullGrid);

}  // extern "C"
