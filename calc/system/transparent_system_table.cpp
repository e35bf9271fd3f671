#include "system/transparent_system_table.h"

#include "data/database.h"
#include "data/environment.h"
#include "system/layer_table.h"

namespace qor::calc {

namespace {

// The part of a result column: a member of the system's results.
auto Result(std::optional<double> TransparentSystemResults::*result) {
  return [result](auto& system) -> auto& { return system.results.*result; };
}

// The columns of "Transparent_system"; name, the ten results and the calculation method are written
// back. A result that holds no number is none (Finite). Height and width must be finite numbers and the
// tilt one within -180 to 180 degrees; an Environment_id NULL names no environment.
const RecordColumns<Transparent_system>& TransparentSystemColumns() {
  static const RecordColumns<Transparent_system> columns{
      {"Transparent_system_id", "%d", kReadOnly, &Transparent_system::id, WholeNumber{}},
      {"name", "'%s'", kWritten, &Transparent_system::name, Text{}},
      {"u_value", "%f", kWritten, Result(&TransparentSystemResults::u_value), Finite{}},
      {"g_value", "%f", kWritten, Result(&TransparentSystemResults::g_value), Finite{}},
      {"g_value_conv", "%f", kWritten, Result(&TransparentSystemResults::g_value_conv), Finite{}},
      {"g_value_vent", "%f", kWritten, Result(&TransparentSystemResults::g_value_vent), Finite{}},
      {"g_value_ir", "%f", kWritten, Result(&TransparentSystemResults::g_value_ir), Finite{}},
      {"f_value", "%f", kWritten, Result(&TransparentSystemResults::f_value), Finite{}},
      {"transmission_solar", "%f", kWritten, Result(&TransparentSystemResults::transmission_solar), Finite{}},
      {"transmission_visual", "%f", kWritten, Result(&TransparentSystemResults::transmission_visual), Finite{}},
      {"transmission_uv", "%f", kWritten, Result(&TransparentSystemResults::transmission_uv), Finite{}},
      {"Ra", "%f", kWritten, Result(&TransparentSystemResults::Ra), Finite{}},
      {"height", "%f", kReadOnly, &Transparent_system::height, CheckedNumber{}},
      {"width", "%f", kReadOnly, &Transparent_system::width, CheckedNumber{}},
      {"tilt_angle", "%f", kReadOnly, &Transparent_system::tilt_angle, CheckedNumber{PhysicalBound::kTilt}},
      {"Environment_id", "%d", kReadOnly, &Transparent_system::environmentId,
       Noted<WholeNumber>{WholeNumber{}, "is not a whole number"}},
      {"Calculation_method", "'%s'", kWritten, &Transparent_system::calculationMethod, Text{}}};
  return columns;
}

}  // namespace

Transparent_systemTable::Transparent_systemTable(Database* owner, LayerTable* layers, EnvironmentTable* environments)
    : RecordTable(owner, "Transparent_system", TransparentSystemColumns()), layers_(layers), environments_(environments) {}

int Transparent_systemTable::Update(const TableRecord& record) {
  return WriteGiven(TransparentSystemColumns(), static_cast<const Transparent_system&>(record));
}

std::vector<int> Transparent_systemTable::Keys(const Transparent_system& system) const { return {system.id}; }

std::unique_ptr<Transparent_system> Transparent_systemTable::MakeRecord(const qor::ado::Fields& fields) {
  auto system = std::make_unique<Transparent_system>();
  system->table = this;
  TransparentSystemColumns().Read(*system, fields);
  system->stored = system->results;
  return system;
}

void Transparent_systemTable::LinkRecord(Transparent_system& system) {
  system.SetLayers(GetLayers(system.id, layers_));
  const std::int32_t environmentId = system.environmentId;
  system.SetEnvironment(GetEnvironment(environmentId, environments_));
  // The row's identifier stays, also when no environment has it.
  system.environmentId = environmentId;
  system.environmentRefused = environments_ && environments_->Refused(environmentId);
}

Transparent_system* GetTransparent_system(std::int32_t id, Transparent_systemTable* table) {
  return LookupRecord(table, "Transparent_systemTable", id);
}

}  // namespace qor::calc
