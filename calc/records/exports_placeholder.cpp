// Empty exports so that the library links while their implementations are written; replaced by the
// real exported functions.

#include "records/qordll.h"

extern "C" {

// The parameter lists must agree with qordll.h: functions with C linkage cannot be overloaded, so
// a different list under the same name does not compile. The header also gives these definitions
// their default visibility, which is what exports them.
double CalcRCPane(std::int32_t) { return 0.0; }
void CreateGraphPane(std::int32_t, std::int32_t, std::int32_t) {}
void CreateReportPane(std::int32_t, std::int32_t) {}
void CreateTablePane(std::int32_t, std::int32_t, std::int32_t) {}
// Returns 0.0 for every identifier, like the other CalcRC functions here, and leaves the database
// unread.
double CalcRCShading(std::int32_t) { return 0.0; }
void CreateGraphShading(std::int32_t, std::int32_t, std::int32_t) {}
void CreateReportShading(std::int32_t, std::int32_t) {}
void CreateTableShading(std::int32_t, std::int32_t, std::int32_t) {}
void CalcAllTransp_sys(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void CreateGraphTranspSys(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void CreateTableTranspSys(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void CreateTableTranspSysSolAbs(std::int32_t, std::int32_t, std::int32_t) {}
double CalcRCLayer(std::int32_t, std::int32_t) { return 0.0; }
void CalcAllWindow_system(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void CreateTableWindowSysSolAbs(std::int32_t, std::int32_t, std::int32_t) {}

}  // extern "C"
