// A stand-in for the calculation library with the same file name and exports: every export appends
// "Name(arg,...) status=TEXT" to the record, TEXT being the driver's status text during the call.
// When QOR_RECORD_MESSAGE is set, every export also shows that text through the library's
// ShowMessage, so that a test can see which window owns the library's boxes; when QOR_RECORD_MENU is
// set, the driver's menu is recorded before the call.

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "record_file.h"
#include "entry/qordll.h"
#include "data/show_message.h"

namespace {

void Called(const char* name, std::initializer_list<std::int32_t> arguments) {
  if (std::getenv("QOR_RECORD_MENU")) probe::testing::RecordMenu();
  std::string line = std::string(name) + "(";
  const char* separator = "";
  for (std::int32_t argument : arguments) {
    line += separator + std::to_string(argument);
    separator = ",";
  }
  probe::testing::Record(line + ") status=" + probe::testing::DriverStatus());
  if (const char* message = std::getenv("QOR_RECORD_MESSAGE"))
    qor::calc::ShowMessage(message, "Message", qor::ui::MB_OK | qor::ui::MB_ICONINFORMATION);
}

}  // namespace

extern "C" {

double CalcRCPane(std::int32_t id) { return Called("CalcRCPane", {id}), 1.0; }
void CreateGraphPane(std::int32_t id, std::int32_t a, std::int32_t s) { Called("CreateGraphPane", {id, a, s}); }
void CreateReportPane(std::int32_t id, std::int32_t sections) { Called("CreateReportPane", {id, sections}); }
void CreateTablePane(std::int32_t id, std::int32_t a, std::int32_t s) { Called("CreateTablePane", {id, a, s}); }

double CalcRCShading(std::int32_t id) { return Called("CalcRCShading", {id}), 1.0; }
void CreateGraphShading(std::int32_t id, std::int32_t a, std::int32_t s) { Called("CreateGraphShading", {id, a, s}); }
void CreateReportShading(std::int32_t id, std::int32_t sections) { Called("CreateReportShading", {id, sections}); }
void CreateTableShading(std::int32_t id, std::int32_t a, std::int32_t s) { Called("CreateTableShading", {id, a, s}); }

void CalcAllTransp_sys(std::int32_t id, std::int32_t a, std::int32_t s, std::int32_t g) {
  Called("CalcAllTransp_sys", {id, a, s, g});
}
void CreateGraphTranspSys(std::int32_t id, std::int32_t a, std::int32_t s, std::int32_t g) {
  Called("CreateGraphTranspSys", {id, a, s, g});
}
void CreateTableTranspSys(std::int32_t id, std::int32_t a, std::int32_t s, std::int32_t g) {
  Called("CreateTableTranspSys", {id, a, s, g});
}
void CreateTableTranspSysSolAbs(std::int32_t id, std::int32_t sections, std::int32_t g) {
  Called("CreateTableTranspSysSolAbs", {id, sections, g});
}

double CalcRCLayer(std::int32_t first, std::int32_t second) { return Called("CalcRCLayer", {first, second}), 0.0; }

void CalcAllWindow_system(std::int32_t id, std::int32_t a, std::int32_t s, std::int32_t g) {
  Called("CalcAllWindow_system", {id, a, s, g});
}
void CreateTableWindowSysSolAbs(std::int32_t id, std::int32_t sections, std::int32_t g) {
  Called("CreateTableWindowSysSolAbs", {id, sections, g});
}

}  // extern "C"
