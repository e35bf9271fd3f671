#pragma once
// The boundary conditions of a transparent or window system: air and radiant temperatures on both
// sides, direct solar irradiance and convective coefficients. The system calculation may change the
// temperatures in memory; environments are never written back.

#include <cstdint>
#include <ostream>
#include <string>

#include "data/record_table.h"

namespace qor::calc {

class EnvironmentTable;

struct EnvironmentValues {
  double temperatureOutdoorAir = 0.0;
  double temperatureOutdoorRadiant = 0.0;
  double temperatureIndoorAir = 0.0;
  double temperatureIndoorRadiant = 0.0;
  double radiationSolarDirect = 0.0;
  double convectionOutdoor = 0.0;
  double convectionIndoor = 0.0;
};

class Environment : public TableRecord {
public:
  Environment() = default;
  Environment(EnvironmentTable* table, std::int32_t id, std::string name, const EnvironmentValues& values);

  // The fixed standard environment used while only CEN methods are allowed.
  static Environment PrEN673(EnvironmentTable* table);

  std::int32_t Id() const { return id_; }
  std::string GetName() const { return name_; }
  EnvironmentTable* Table() const { return table_; }

  double TemperatureOutdoorAir() const { return values_.temperatureOutdoorAir; }
  double TemperatureOutdoorRadiant() const { return values_.temperatureOutdoorRadiant; }
  double TemperatureIndoorAir() const { return values_.temperatureIndoorAir; }
  double TemperatureIndoorRadiant() const { return values_.temperatureIndoorRadiant; }
  double RadiationSolarDirect() const { return values_.radiationSolarDirect; }
  double ConvectionOutdoor() const { return values_.convectionOutdoor; }
  double ConvectionIndoor() const { return values_.convectionIndoor; }

  void SetTemperatureOutdoorAir(double value) { values_.temperatureOutdoorAir = value; }
  void SetTemperatureOutdoorRadiant(double value) { values_.temperatureOutdoorRadiant = value; }
  void SetTemperatureIndoorAir(double value) { values_.temperatureIndoorAir = value; }
  void SetTemperatureIndoorRadiant(double value) { values_.temperatureIndoorRadiant = value; }

  // The environment paragraph of the system reports, in the stream's number format.
  void Report(std::ostream& out) const;

private:
  std::int32_t id_ = 0;
  std::string name_;
  EnvironmentValues values_;
  EnvironmentTable* table_ = nullptr;
};

// Environments, table Environment; key Environment_id. Never written. While only CEN methods are
// allowed every environment found is the standard one, and a call holds one such record.
class EnvironmentTable : public RecordTable<Environment> {
public:
  explicit EnvironmentTable(Database* owner);
  std::vector<int> Keys(const Environment& record) const override;
  std::unique_ptr<Environment> MakeRecord(const qor::ado::Fields& fields) override;

  // True when the table has a row with the identifier; reads no record.
  bool HasRow(std::int32_t id);
};

// The environment with the identifier; null when there is no row, or after "EnvironmentTable not
// available".
Environment* GetEnvironment(std::int32_t id, EnvironmentTable* table);

}  // namespace qor::calc
