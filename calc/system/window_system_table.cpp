#include "system/window_system_table.h"

#include "ado/ado_error.h"
#include "data/database.h"
#include "data/environment.h"
#include "data/frame.h"
#include "data/show_message.h"
#include "system/transparent_system_glazing.h"
#include "system/window_glazing.h"

namespace qor::calc {

namespace {

// The columns of "Window_system"; the window's eleven results are written back. A result that holds no
// number is none (Finite). The window's own inputs (height, width, psi) must be there and be finite: a
// NULL psi is not read as 0.
const RecordColumns<Window_system>& WindowSystemColumns() {
  static const RecordColumns<Window_system> columns{
      {"Window_system_id", "%d", kReadOnly, &Window_system::Window_system_id, WholeNumber{}},
      {"name", "'%s'", kReadOnly, &Window_system::name, Text{}},
      {"u_value", "%f", kWritten, &Window_system::u_value, Finite{}},
      {"g_value", "%f", kWritten, &Window_system::g_value, Finite{}},
      {"transmission_solar", "%f", kWritten, &Window_system::transmission_solar, Finite{}},
      {"transmission_visual", "%f", kWritten, &Window_system::transmission_visual, Finite{}},
      {"transmission_uv", "%f", kWritten, &Window_system::transmission_uv, Finite{}},
      {"area_frame", "%f", kWritten, &Window_system::area_frame, Finite{}},
      {"area_transparent_system", "%f", kWritten, &Window_system::area_transparent_system, Finite{}},
      {"Frame_id", "%d", kReadOnly, &Window_system::Frame_id, WholeNumber{}},
      {"Transparent_system_id", "%d", kReadOnly, &Window_system::Transparent_system_id, WholeNumber{}},
      {"height", "%f", kWritten, &Window_system::height, FiniteNumber{}},
      {"width", "%f", kWritten, &Window_system::width, FiniteNumber{}},
      {"Environment_id", "%d", kReadOnly, &Window_system::Environment_id, WholeNumber{}},
      {"psi_value", "%f", kWritten, &Window_system::psi_value, FiniteNumber{}},
      {"perimeter", "%f", kWritten, &Window_system::perimeter, Finite{}}};
  return columns;
}

}  // namespace

Window_systemTable::Window_systemTable(Database* owner, FrameTable* frames, WindowGlazings* transparentSystems,
                                       EnvironmentTable* environments)
    : RecordTable(owner, "Window_system", WindowSystemColumns()),
      frames_(frames),
      transparentSystems_(transparentSystems),
      environments_(environments) {}

Window_systemTable::Window_systemTable(Database* owner, FrameTable* frames,
                                       Transparent_systemTable* transparentSystems, EnvironmentTable* environments)
    : Window_systemTable(owner, frames, static_cast<WindowGlazings*>(nullptr), environments) {
  if (transparentSystems) {
    ownGlazings_ = std::make_unique<TransparentSystemGlazings>(*transparentSystems);
    transparentSystems_ = ownGlazings_.get();
  }
}

int Window_systemTable::Update(const TableRecord& record) {
  return WriteGiven(WindowSystemColumns(), static_cast<const Window_system&>(record));
}

std::vector<int> Window_systemTable::Keys(const Window_system& record) const { return {record.Window_system_id}; }

std::unique_ptr<Window_system> Window_systemTable::MakeRecord(const qor::ado::Fields& fields) {
  auto record = std::make_unique<Window_system>();
  record->table = this;
  // A row that cannot be read whole still gives its window, which names the failure when it is used.
  try {
    WindowSystemColumns().ReadNamed(*record, fields, "");
  } catch (const qor::ado::Error& error) {
    record->readFailure = error.Description();
  }
  return record;
}

void Window_systemTable::LinkRecord(Window_system& record) {
  // A row that was not read whole is not calculated: its links are not loaded.
  if (!record.readFailure.empty()) return;
  record.frame = GetFrame(record.Frame_id, frames_);
  record.linkRefused = !record.frame && frames_ && frames_->Refused(record.Frame_id);
  if (transparentSystems_)
    record.transparentSystem = transparentSystems_->FindGlazing(record.Transparent_system_id);
  else
    ShowMessage("Transparent_systemTable not available", "Error", MB_OK);
  record.environment = GetEnvironment(record.Environment_id, environments_);
  if (!record.environment && environments_ && environments_->Refused(record.Environment_id))
    record.linkRefused = true;
}

Window_system* GetWindow_system(std::int32_t id, Window_systemTable* table) {
  return LookupRecord(table, "Window_systemTable", id);
}

}  // namespace qor::calc
