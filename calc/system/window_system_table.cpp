#include "system/window_system_table.h"

#include "data/database.h"
#include "data/environment.h"
#include "data/frame.h"
#include "data/show_message.h"
#include "system/transparent_system_glazing.h"
#include "system/window_glazing.h"

namespace qor::calc {

Window_systemTable::Window_systemTable(Database* owner, FrameTable* frames, WindowGlazings* transparentSystems,
                                       EnvironmentTable* environments)
    : RecordTable(owner, "Window_system"),
      frames_(frames),
      transparentSystems_(transparentSystems),
      environments_(environments) {
  struct Column {
    const char* name;
    const char* format;
    int written;
  };
  static constexpr Column kColumns[] = {
      {"Window_system_id", "%d", 0}, {"name", "'%s'", 0},
      {"u_value", "%f", 1},          {"g_value", "%f", 1},
      {"transmission_solar", "%f", 1}, {"transmission_visual", "%f", 1},
      {"transmission_uv", "%f", 1},  {"area_frame", "%f", 1},
      {"area_transparent_system", "%f", 1}, {"Frame_id", "%d", 0},
      {"Transparent_system_id", "%d", 0}, {"height", "%f", 1},
      {"width", "%f", 1},            {"Environment_id", "%d", 0},
      {"psi_value", "%f", 1},        {"perimeter", "%f", 1},
  };
  int number = 0;
  for (const Column& column : kColumns) AddColumn(TableColumn(++number, column.name, column.format, column.written, 1));
}

Window_systemTable::Window_systemTable(Database* owner, FrameTable* frames,
                                       Transparent_systemTable* transparentSystems, EnvironmentTable* environments)
    : Window_systemTable(owner, frames, static_cast<WindowGlazings*>(nullptr), environments) {
  if (transparentSystems) {
    ownGlazings_ = std::make_unique<TransparentSystemGlazings>(*transparentSystems);
    transparentSystems_ = ownGlazings_.get();
  }
}

std::vector<int> Window_systemTable::Keys(const Window_system& record) const { return {record.Window_system_id}; }

std::unique_ptr<Window_system> Window_systemTable::MakeRecord(const qor::ado::Fields& fields) {
  auto record = std::make_unique<Window_system>();
  record->table = this;
  record->Window_system_id = FieldAsLong(fields, 0);
  record->name = FieldAsText(fields, 1);
  record->u_value = FieldAsDouble(fields, 2);
  record->g_value = FieldAsDouble(fields, 3);
  record->transmission_solar = FieldAsDouble(fields, 4);
  record->transmission_visual = FieldAsDouble(fields, 5);
  record->transmission_uv = FieldAsDouble(fields, 6);
  record->area_frame = FieldAsDouble(fields, 7);
  record->area_transparent_system = FieldAsDouble(fields, 8);
  record->Frame_id = FieldAsLong(fields, 9);
  record->Transparent_system_id = FieldAsLong(fields, 10);
  record->height = FieldAsDouble(fields, 11);
  record->width = FieldAsDouble(fields, 12);
  record->Environment_id = FieldAsLong(fields, 13);
  record->psi_value = FieldAsDouble(fields, 14);
  record->perimeter = FieldAsDouble(fields, 15);
  return record;
}

void Window_systemTable::UpdateValues(std::vector<qor::ado::Variant>& values, const Window_system& record) const {
  for (double value : {record.u_value, record.g_value, record.transmission_solar, record.transmission_visual,
                       record.transmission_uv, record.area_frame, record.area_transparent_system, record.height,
                       record.width, record.psi_value, record.perimeter}) {
    values.emplace_back(value);
  }
  values.emplace_back(record.Window_system_id);
}

void Window_systemTable::LinkRecord(Window_system& record) {
  record.frame = GetFrame(record.Frame_id, frames_);
  if (transparentSystems_)
    record.transparentSystem = transparentSystems_->FindGlazing(record.Transparent_system_id);
  else
    ShowMessage("Transparent_systemTable not available", "Error", MB_OK);
  record.environment = GetEnvironment(record.Environment_id, environments_);
}

Window_system* GetWindow_system(std::int32_t id, Window_systemTable* table) {
  return LookupRecord(table, "Window_systemTable", id);
}

}  // namespace qor::calc
