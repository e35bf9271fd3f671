/*
 * Reads environments from the database and prints them for reports. A row passes through the
 * column list, which checks its values, into an EnvironmentRow and from there into an Environment
 * held by the table. While calcContext allows only CEN methods, the row's contents are ignored and
 * the fixed standard environment is made instead; GetEnvironment then asks the database only
 * whether the row exists.
 */
#include "environment.h"

#include "data/database.h"
#include "data/library_state.h"

namespace qor::calc {

Environment::Environment(EnvironmentTable* table, std::int32_t id, std::string name,
                         const EnvironmentValues& values)
    : id_(id), name_(std::move(name)), values_(values), table_(table) {}

// The identifier is 1 whatever row was asked for, so a record made here cannot be found again by
// the requested key. The conditions give 15 degrees between the sides (17.5 - 2.5).
Environment Environment::PrEN673(EnvironmentTable* table) {
  EnvironmentValues values;
  values.temperatureOutdoorAir = 2.5;
  values.temperatureOutdoorRadiant = 2.5;
  values.temperatureIndoorAir = 17.5;
  values.temperatureIndoorRadiant = 17.5;
  values.radiationSolarDirect = 0.0;
  values.convectionOutdoor = 1000000.0;
  values.convectionIndoor = 1000000.0;
  return Environment(table, 1, "PrEN673", values);
}

// Radiant temperatures are printed before air temperatures, the reverse of their order in
// EnvironmentValues.
void Environment::Report(std::ostream& out) const {
  out << "--- Environment --- " << std::endl;
  out << std::endl;
  out << " name                               : " << name_ << std::endl;
  out << " id                                 : " << id_ << std::endl;
  out << std::endl;
  out << " radiant temperature outdoor        : " << values_.temperatureOutdoorRadiant << " [oC] " << std::endl;
  out << " air temperature outdoor            : " << values_.temperatureOutdoorAir << " [oC] " << std::endl;
  out << " radiant temperature indoor         : " << values_.temperatureIndoorRadiant << " [oC] " << std::endl;
  out << " air temperature indoor             : " << values_.temperatureIndoorAir << " [oC] " << std::endl;
  out << std::endl;
  out << " Solar radiation                    : " << values_.radiationSolarDirect << " [W/m2] " << std::endl;
  out << " Convection coeff. outdoor          : " << values_.convectionOutdoor << " [W/(m2.K)] " << std::endl;
  out << " Convection coeff. indoor           : " << values_.convectionIndoor << " [W/(m2.K)] " << std::endl;
  out << std::endl;
  out << std::endl;
}

namespace {

// What an environment's row holds.
struct EnvironmentRow : EnvironmentValues {
  std::int32_t id = 0;
  std::string name;
};

constexpr RequiredPhysicalNumber kTemperature{"Environment", PhysicalBound::kTemperature};
constexpr RequiredPhysicalNumber kNotNegative{"Environment", PhysicalBound::kNotNegative};

// The columns of "Environment". Name and values are marked written as the table's statements have
// them; environments are never written back. A value that is missing, not finite or outside its
// physics refuses the row.
const RecordColumns<EnvironmentRow>& EnvironmentColumns() {
  // Built once, at the first call, so the table's constructor and MakeRecord share one list, and
  // it exists even when a static object of another source file asks for it.
  static const RecordColumns<EnvironmentRow> columns{
      {"Environment_id", " %d ", kReadOnly, &EnvironmentRow::id, WholeNumber{}},
      {"name", "'%s'", kWritten, &EnvironmentRow::name, Text{}},
      {"temperature_outdoor_air", "%f", kWritten, &EnvironmentRow::temperatureOutdoorAir, kTemperature},
      {"temperature_outdoor_radiant", "%f", kWritten, &EnvironmentRow::temperatureOutdoorRadiant, kTemperature},
      {"temperature_indoor_air", "%f", kWritten, &EnvironmentRow::temperatureIndoorAir, kTemperature},
      {"temperature_indoor_radiant", "%f", kWritten, &EnvironmentRow::temperatureIndoorRadiant, kTemperature},
      {"radiation_solar_direct", "%f", kWritten, &EnvironmentRow::radiationSolarDirect, kNotNegative},
      {"convection_outdoor", "%f", kWritten, &EnvironmentRow::convectionOutdoor, kNotNegative},
      {"convection_indoor", "%f", kWritten, &EnvironmentRow::convectionIndoor, kNotNegative}};
  return columns;
}

}  // namespace

EnvironmentTable::EnvironmentTable(Database* owner) : RecordTable(owner, "Environment", EnvironmentColumns()) {}

std::vector<int> EnvironmentTable::Keys(const Environment& record) const { return {record.Id()}; }

// With only CEN methods the fields are not read at all, so a row with missing or impossible values
// still yields the standard environment; otherwise Read throws for such a row and no record is
// made.
std::unique_ptr<Environment> EnvironmentTable::MakeRecord(const qor::ado::Fields& fields) {
  if (calcContext.OnlyCen()) return std::make_unique<Environment>(Environment::PrEN673(this));
  EnvironmentRow row;
  EnvironmentColumns().Read(row, fields);
  // The row is passed twice on purpose: as the last argument it is taken as its base
  // EnvironmentValues, which holds the seven numbers.
  return std::make_unique<Environment>(this, row.id, row.name, row);
}

bool EnvironmentTable::HasRow(std::int32_t id) {
  BoundStatement bound;
  try {
    bound = BindTemplate(FindByIdStatement(), {qor::ado::Variant(id)});
  } catch (const qor::ado::Error& error) {
    ShowErrors(error);
    return false;
  }
  if (!RecordsetOpen(*this, bound.sql, bound.parameters)) return false;
  // Null stands for no row as well as for a failed read, so false does not prove that the row is
  // absent.
  const bool found = GetRowFields(*this) != nullptr;
  // Without this close the next open on the same table would be refused as already open.
  RecordsetClose(*this);
  return found;
}

// Under CEN only, the first request goes through Find and leaves one record with id 1. A later
// request for id 7 then checks that row 7 exists and returns that same record, so a temperature
// set through one pointer is seen by every later caller.
Environment* GetEnvironment(std::int32_t id, EnvironmentTable* table) {
  if (!TableAvailable(table, "EnvironmentTable")) return nullptr;
  // Only CEN methods: every environment found is the one standard record of the call.
  if (calcContext.OnlyCen() && !table->Records().empty()) {
    return table->HasRow(id) ? &table->Held(0) : nullptr;
  }
  return table->Find(id);
}

}  // namespace qor::calc
