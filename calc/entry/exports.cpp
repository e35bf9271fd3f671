// The fifteen exported functions. Each is one complete call inside the export guard: connect, look
// the record up in the table of its kind, run one operation, write back, end the transaction,
// disconnect (ExportCall disconnects on every way out).

#include "entry/qordll.h"

#include "optics/pane_table.h"
#include "optics/shading_table.h"
#include "entry/export_guard.h"
#include "system/transparent_system_table.h"
#include "system/window_system_table.h"

namespace qor::calc {

namespace {

// Whether the element's results may be written back: a shading whose calculation failed (after its
// box) writes nothing.
bool MayWriteBack(const Pane&) { return true; }
bool MayWriteBack(const Shading& shading) { return !shading.CalculationFailed(); }

// The road of the pane and shading outputs: the output of the element, then its write-back.
template <typename TableType, typename Element, typename Output>
void RunElementOutput(const char* exportName, const TableSlot<TableType>& (QorDB::*slot)() const,
                      Element* (*lookup)(std::int32_t, TableType*), const char* kind, std::int32_t id,
                      Output output) {
  GuardedExport(exportName, [&](ExportCall& call) {
    TableType* table = call.ElementTable(slot);
    if (!table) return;
    Element* element = call.Record(lookup(id, table), kind, id);
    if (!element || !CheckReadWhole(*element)) return;
    output(*element);
    if (MayWriteBack(*element)) call.CheckWriteBack(element->Save());
  });
}

template <typename Output>
void RunPaneOutput(const char* exportName, std::int32_t paneId, Output output) {
  RunElementOutput(exportName, &QorDB::Panes, &GetPane, "pane", paneId, output);
}

template <typename Output>
void RunShadingOutput(const char* exportName, std::int32_t shadingId, Output output) {
  RunElementOutput(exportName, &QorDB::Shadings, &GetShading, "shading", shadingId, output);
}

// The road of the transparent-system outputs: the output of the system, then its write-back.
template <typename Output>
void RunTranspSysOutput(const char* exportName, std::int32_t systemId, std::int32_t fullGrid, Output output) {
  GuardedExport(exportName, [&](ExportCall& call) {
    Transparent_systemTable* table = call.SystemTable(&QorDB::TransparentSystems, fullGrid);
    if (!table) return;
    Transparent_system* system = call.Record(GetTransparent_system(systemId, table), "transparent system", systemId);
    if (!system) return;
    output(*system);
    call.CheckWriteBack(system->Update());
  });
}

// The road of the two window exports: the operation of the window, then its write-back when the
// operation was not refused.
template <typename Operation>
void RunWindowExport(const char* exportName, std::int32_t windowSystemId, std::int32_t fullGrid,
                     Operation operation) {
  GuardedExport(exportName, [&](ExportCall& call) {
    Window_systemTable* table = call.SystemTable(&QorDB::WindowSystems, fullGrid);
    if (!table) return;
    Window_system* window = call.Record(GetWindow_system(windowSystemId, table), "window system", windowSystemId);
    if (!window || !operation(*window)) return;
    call.CheckWriteBack(window->Update());
  });
}

}  // namespace

}  // namespace qor::calc

using qor::calc::CheckReadWhole;
using qor::calc::ExportCall;
using qor::calc::GetPane;
using qor::calc::GetShading;
using qor::calc::GetTransparent_system;
using qor::calc::GuardedExport;
using qor::calc::Pane;
using qor::calc::PaneTable;
using qor::calc::QorDB;
using qor::calc::RunPaneOutput;
using qor::calc::RunShadingOutput;
using qor::calc::RunTranspSysOutput;
using qor::calc::RunWindowExport;
using qor::calc::Shading;
using qor::calc::ShadingTable;
using qor::calc::Transparent_system;
using qor::calc::Transparent_systemTable;
using qor::calc::Window_system;

extern "C" {

double CalcRCPane(std::int32_t paneId) {
  return GuardedExport("CalcRCPane", [&](ExportCall& call) {
    PaneTable* table = call.ElementTable(&QorDB::Panes);
    if (!table) return 0.0;
    Pane* pane = call.Record(GetPane(paneId, table), "pane", paneId);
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

double CalcRCShading(std::int32_t shadingId) {
  return GuardedExport("CalcRCShading", [&](ExportCall& call) {
    ShadingTable* table = call.ElementTable(&QorDB::Shadings);
    if (!table) return 0.0;
    Shading* shading = call.Record(GetShading(shadingId, table), "shading", shadingId);
    if (!shading) return 0.0;
    if (CheckReadWhole(*shading)) {
      shading->Calculate(1, 1);
      if (!shading->CalculationFailed()) call.CheckWriteBack(shading->Save());
    }
    return 1.0;
  });
}

void CreateGraphShading(std::int32_t shadingId, std::int32_t angular, std::int32_t spectral) {
  RunShadingOutput("CreateGraphShading", shadingId, [=](Shading& shading) { shading.CreateGraph(angular, spectral); });
}

void CreateReportShading(std::int32_t shadingId, std::int32_t sections) {
  RunShadingOutput("CreateReportShading", shadingId, [=](Shading& shading) { shading.CreateReport(sections); });
}

void CreateTableShading(std::int32_t shadingId, std::int32_t angular, std::int32_t spectral) {
  RunShadingOutput("CreateTableShading", shadingId, [=](Shading& shading) { shading.CreateTable(angular, spectral); });
}

// The calculation writes its own results; the export shows no write error of its own.
void CalcAllTransp_sys(std::int32_t transparentSystemId, std::int32_t angular, std::int32_t spectral,
                       std::int32_t fullGrid) {
  GuardedExport("CalcAllTransp_sys", [&](ExportCall& call) {
    Transparent_systemTable* table = call.SystemTable(&QorDB::TransparentSystems, fullGrid);
    if (!table) return;
    if (Transparent_system* system =
            call.Record(GetTransparent_system(transparentSystemId, table), "transparent system", transparentSystemId))
      system->CalcAll(angular, spectral);
  });
}

void CreateGraphTranspSys(std::int32_t transparentSystemId, std::int32_t angular, std::int32_t spectral,
                          std::int32_t fullGrid) {
  RunTranspSysOutput("CreateGraphTranspSys", transparentSystemId, fullGrid,
                     [=](Transparent_system& system) { system.CreateGraphRT(angular, spectral); });
}

void CreateTableTranspSys(std::int32_t transparentSystemId, std::int32_t angular, std::int32_t spectral,
                          std::int32_t fullGrid) {
  RunTranspSysOutput("CreateTableTranspSys", transparentSystemId, fullGrid,
                     [=](Transparent_system& system) { system.CreateTableRT(angular, spectral); });
}

void CreateTableTranspSysSolAbs(std::int32_t transparentSystemId, std::int32_t sections, std::int32_t fullGrid) {
  RunTranspSysOutput("CreateTableTranspSysSolAbs", transparentSystemId, fullGrid,
                     [=](Transparent_system& system) { system.CreateReport(sections); });
}

// Both arguments stay unused: every caller passes fixed numbers and ignores the result, and the
// call works on shading 6 as it always has. Selecting a record by them would change which row a
// caller's call writes.
double CalcRCLayer(std::int32_t /*first*/, std::int32_t /*second*/) {
  GuardedExport("CalcRCLayer", [&](ExportCall& call) {
    ShadingTable* table = call.ElementTable(&QorDB::Shadings);
    if (!table) return;
    Shading* shading = call.Record(GetShading(6, table), "shading", 6);
    if (!shading || !CheckReadWhole(*shading)) return;
    static_cast<void>(shading->RecordText());
    call.CheckWriteBack(shading->Save());
    shading->Calculate(1, 0);
    shading->Returnn();
  });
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
