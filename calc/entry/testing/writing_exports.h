#pragma once
// Test support of calls that fail part way: every export on a demo record whose results the demo
// database as built does not hold yet, so that the call writes, with its result (0 for the exports
// that return nothing), and the two pane outputs, which compute no Ra and so write nothing.

#include <functional>
#include <ostream>

#include "entry/qordll.h"

namespace qor::calc {

struct Export {
  const char* name;
  std::function<double()> call;
};

inline void PrintTo(const Export& e, std::ostream* out) { *out << e.name; }

inline const Export kWritingExports[] = {
    {"CalcRCPane", [] { return CalcRCPane(4); }},
    {"CreateReportPane", [] { CreateReportPane(4, 1); return 0.0; }},
    {"CalcRCShading", [] { return CalcRCShading(1); }},
    {"CreateGraphShading", [] { CreateGraphShading(1, 1, 0); return 0.0; }},
    {"CreateReportShading", [] { CreateReportShading(1, 1); return 0.0; }},
    {"CreateTableShading", [] { CreateTableShading(1, 1, 0); return 0.0; }},
    {"CalcAllTransp_sys", [] { CalcAllTransp_sys(7, 0, 1, 0); return 0.0; }},
    {"CreateGraphTranspSys", [] { CreateGraphTranspSys(7, 0, 1, 0); return 0.0; }},
    {"CreateTableTranspSys", [] { CreateTableTranspSys(7, 0, 1, 0); return 0.0; }},
    {"CreateTableTranspSysSolAbs", [] { CreateTableTranspSysSolAbs(7, 1, 0); return 0.0; }},
    {"CalcRCLayer", [] { return CalcRCLayer(1, 5); }},
    {"CalcAllWindow_system", [] { CalcAllWindow_system(1, 0, 0, 0); return 0.0; }},
    {"CreateTableWindowSysSolAbs", [] { CreateTableWindowSysSolAbs(1, 1, 0); return 0.0; }},
};

inline const Export kPaneOutputExports[] = {
    {"CreateGraphPane", [] { CreateGraphPane(4, 1, 1); return 0.0; }},
    {"CreateTablePane", [] { CreateTablePane(4, 1, 1); return 0.0; }},
};

// Shading 6, which CalcRCLayer works on: a copy of the demo's venetian blind with its angle rows.
inline constexpr const char* kShadingSix = R"sql(
CREATE TEMP TABLE blind AS SELECT * FROM Shading WHERE Shading_id = 1;
UPDATE blind SET Shading_id = 6;
INSERT INTO Shading SELECT * FROM blind;
CREATE TEMP TABLE rows AS SELECT * FROM Shading_integrated_data_temp WHERE Shading_id = 1;
UPDATE rows SET Shading_id = 6;
INSERT INTO Shading_integrated_data_temp SELECT * FROM rows;
)sql";

}  // namespace qor::calc
