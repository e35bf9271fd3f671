// The fifteen exported functions. Each is one complete call inside the export guard: connect, look
// the record up in the table of its kind, run one operation, write back, end the transaction,
// disconnect (ExportCall disconnects on every way out). The tables of shadings and transparent
// systems are still empty slots of the database object, so their exports end at the table check with
// "... is not available".

#include "records/qordll.h"

#include "optics/pane_table.h"
#include "records/export_guard.h"
#include "system/window_system_table.h"

namespace qor::calc {

namespace {

// The road of the three pane outputs: the output of the pane, then its write-back.
template <typename Output>
void RunPaneOutput(const char* exportName, std::int32_t paneId, Output output) {
  GuardedExport(exportName, [&](ExportCall& call) {
    PaneTable* table = call.ElementTable(&QorDB::Panes);
    if (!table) return;
    Pane* pane = call.Record(GetPane(paneId, table));
    if (!pane || !CheckReadWhole(*pane)) return;
    output(*pane);
    call.CheckWriteBack(pane->Save());
  });
}

// The road of an export whose table the library does not have yet: it ends at the table check.
template <typename TableType>
void RunElementExport(const char* exportName, const TableSlot<TableType>& (QorDB::*slot)() const) {
  GuardedExport(exportName, [&](ExportCall& call) { call.ElementTable(slot); });
}

template <typename TableType>
void RunSystemExport(const char* exportName, const TableSlot<TableType>& (QorDB::*slot)() const,
                     std::int32_t fullGrid) {
  GuardedExport(exportName, [&](ExportCall& call) { call.SystemTable(slot, fullGrid); });
}

// The road of the two window exports: the operation of the window, then its write-back when the
// operation was not refused.
template <typename Operation>
void RunWindowExport(const char* exportName, std::int32_t windowSystemId, std::int32_t fullGrid,
                     Operation operation) {
  GuardedExport(exportName, [&](ExportCall& call) {
    Window_systemTable* table = call.SystemTable(&QorDB::WindowSystems, fullGrid);
    if (!table) return;
    Window_system* window = call.Record(GetWindow_system(windowSystemId, table));
    if (!window || !operation(*window)) return;
    call.CheckWriteBack(window->Update());
  });
}

}  // namespace

}  // namespace qor::calc

using qor::calc::CheckReadWhole;
using qor::calc::ExportCall;
using qor::calc::GetPane;
using qor::calc::GuardedExport;
using qor::calc::Pane;
using qor::calc::PaneTable;
using qor::calc::QorDB;
using qor::calc::RunElementExport;
using qor::calc::RunPaneOutput;
using qor::calc::RunSystemExport;
using qor::calc::RunWindowExport;
using qor::calc::Window_system;

extern "C" {

double CalcRCPane(std::int32_t paneId) {
  return GuardedExport("CalcRCPane", [&](ExportCall& call) {
    PaneTable* table = call.ElementTable(&QorDB::Panes);
    if (!table) return 0.0;
    Pane* pane = call.Record(GetPane(paneId, table));
    if (!pane) return 0.0;
    if (CheckReadWhole(*pane)) {
      pane->Calculate(0, 1);
      pane->Returnn();
      call.CheckWriteBack(pane->Save());
    }
    return 1.0;
  });
}

void CreateGraphPane(std::int32_t paneId, std::int32_t angular, std::int32_t spectral) {
  RunPaneOutput("CreateGraphPane", paneId,
                           [=](Pane& pane) { pane.CreateGraph(angular, spectral); });
}

void CreateReportPane(std::int32_t paneId, std::int32_t sections) {
  RunPaneOutput("CreateReportPane", paneId, [=](Pane& pane) { pane.CreateReport(sections); });
}

void CreateTablePane(std::int32_t paneId, std::int32_t angular, std::int32_t spectral) {
  RunPaneOutput("CreateTablePane", paneId,
                           [=](Pane& pane) { pane.CreateTable(angular, spectral); });
}

double CalcRCShading(std::int32_t /*shadingId*/) {
  RunElementExport("CalcRCShading", &QorDB::Shadings);
  return 0.0;
}

void CreateGraphShading(std::int32_t /*shadingId*/, std::int32_t /*angular*/, std::int32_t /*spectral*/) {
  RunElementExport("CreateGraphShading", &QorDB::Shadings);
}

void CreateReportShading(std::int32_t /*shadingId*/, std::int32_t /*sections*/) {
  RunElementExport("CreateReportShading", &QorDB::Shadings);
}

void CreateTableShading(std::int32_t /*shadingId*/, std::int32_t /*angular*/, std::int32_t /*spectral*/) {
  RunElementExport("CreateTableShading", &QorDB::Shadings);
}

void CalcAllTransp_sys(std::int32_t /*transparentSystemId*/, std::int32_t /*angular*/, std::int32_t /*spectral*/,
                       std::int32_t fullGrid) {
  RunSystemExport("CalcAllTransp_sys", &QorDB::TransparentSystems, fullGrid);
}

void CreateGraphTranspSys(std::int32_t /*transparentSystemId*/, std::int32_t /*angular*/, std::int32_t /*spectral*/,
                          std::int32_t fullGrid) {
  RunSystemExport("CreateGraphTranspSys", &QorDB::TransparentSystems, fullGrid);
}

void CreateTableTranspSys(std::int32_t /*transparentSystemId*/, std::int32_t /*angular*/, std::int32_t /*spectral*/,
                          std::int32_t fullGrid) {
  RunSystemExport("CreateTableTranspSys", &QorDB::TransparentSystems, fullGrid);
}

void CreateTableTranspSysSolAbs(std::int32_t /*transparentSystemId*/, std::int32_t /*sections*/,
                                std::int32_t fullGrid) {
  RunSystemExport("CreateTableTranspSysSolAbs", &QorDB::TransparentSystems, fullGrid);
}

// Both arguments stay unused: every caller passes fixed numbers and ignores the result, and the
// call works on shading 6 as it always has. Selecting a record by them would change which row a
// caller's call writes.
double CalcRCLayer(std::int32_t /*first*/, std::int32_t /*second*/) {
  RunElementExport("CalcRCLayer", &QorDB::Shadings);
  return 0.0;
}

void CalcAllWindow_system(std::int32_t windowSystemId, std::int32_t angular, std::int32_t spectral,
                          std::int32_t fullGrid) {
  RunWindowExport("CalcAllWindow_system", windowSystemId, fullGrid,
                  [=](Window_system& window) { return window.CalcAll(angular, spectral); });
}

void CreateTableWindowSysSolAbs(std::int32_t windowSystemId, std::int32_t sections, std::int32_t fullGrid) {
  RunWindowExport("CreateTableWindowSysSolAbs", windowSystemId, fullGrid,
                  [=](Window_system& window) { return window.CreateReport(sections); });
}

}  // extern "C"
