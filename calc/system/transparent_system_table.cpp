#include "system/transparent_system_table.h"

#include "data/database.h"
#include "data/environment.h"
#include "system/layer_table.h"

namespace qor::calc {

Transparent_systemTable::Transparent_systemTable(Database* owner, LayerTable* layers, EnvironmentTable* environments)
    : RecordTable(owner, "Transparent_system"), layers_(layers), environments_(environments) {
  AddColumn(TableColumn(1, "Transparent_system_id", "%d", 0, 1));
  AddColumn(TableColumn(2, "name", "'%s'", 1, 1));
  int number = 3;
  for (const char* column : {"u_value", "g_value", "g_value_conv", "g_value_vent", "g_value_ir", "f_value",
                             "transmission_solar", "transmission_visual", "transmission_uv", "Ra"})
    AddColumn(TableColumn(number++, column, "%f", 1, 1));
  for (const char* column : {"height", "width", "tilt_angle"}) AddColumn(TableColumn(number++, column, "%f", 0, 1));
  AddColumn(TableColumn(number++, "Environment_id", "%d", 0, 1));
  AddColumn(TableColumn(number, "Calculation_method", "'%s'", 1, 1));
}

std::vector<int> Transparent_systemTable::Keys(const Transparent_system& system) const { return {system.id}; }

void Transparent_systemTable::UpdateValues(std::vector<qor::ado::Variant>& values,
                                           const Transparent_system& system) const {
  values.emplace_back(system.name);
  for (auto column : kResultColumns) values.emplace_back(system.results.*column);
  values.emplace_back(system.calculationMethod);
  values.emplace_back(system.id);
}

std::unique_ptr<Transparent_system> Transparent_systemTable::MakeRecord(const qor::ado::Fields& fields) {
  auto system = std::make_unique<Transparent_system>();
  system->table = this;
  system->id = FieldAsLong(fields, 0);
  system->name = FieldAsText(fields, 1);
  int index = 2;
  for (auto column : kResultColumns) system->results.*column = FieldAsDouble(fields, index++);
  system->stored = system->results;
  system->height = FieldAsDouble(fields, 12);
  system->width = FieldAsDouble(fields, 13);
  system->tilt_angle = FieldAsDouble(fields, 14);
  system->environmentId = FieldAsLong(fields, 15);
  system->calculationMethod = FieldAsText(fields, 16);
  return system;
}

void Transparent_systemTable::LinkRecord(Transparent_system& system) {
  system.SetLayers(GetLayers(system.id, layers_));
  const std::int32_t environmentId = system.environmentId;
  system.SetEnvironment(GetEnvironment(environmentId, environments_));
  // The row's identifier stays, also when no environment has it.
  system.environmentId = environmentId;
}

Transparent_system* GetTransparent_system(std::int32_t id, Transparent_systemTable* table) {
  return LookupRecord(table, "Transparent_systemTable", id);
}

}  // namespace qor::calc
