#pragma once
// A gas mix of a gap: thermal properties stored at -10, 0, 10 and 20 degrees Celsius, and the values
// at the temperature last set, interpolated linearly between the stored points.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "data/record_table.h"

namespace qor::calc {

class GasTable;

class Gas : public TableRecord {
public:
  // The stored temperatures, in degrees Celsius.
  static constexpr std::array<double, 4> kTemperatures{-10.0, 0.0, 10.0, 20.0};
  using Points = std::array<double, 4>;

  Gas() = default;
  Gas(GasTable* table, std::int32_t id, std::string name, const Points& conduction, const Points& density,
      const Points& dynvisc, const Points& cp);

  // Sets the current values at t degrees Celsius: the end values outside -10 to 20, linear
  // interpolation between the neighbouring points inside. A temperature that is not a number makes
  // every current value not a number, so that the fault shows in whatever is computed from it.
  void SetTemperature(double t);

  double Conductivity() const { return conductivity_; }
  double Density() const { return density_; }
  double Viscosity() const { return viscosity_; }
  double Cp() const { return cp_; }

  // The stored values at the four temperatures.
  const Points& ConductionPoints() const { return conductionPoints_; }
  const Points& DensityPoints() const { return densityPoints_; }
  const Points& ViscosityPoints() const { return dynviscPoints_; }
  const Points& CpPoints() const { return cpPoints_; }

  std::int32_t Id() const { return id_; }
  std::string GetName() const { return name_; }
  GasTable* Table() const { return table_; }

  // The property table at the four stored temperatures, in the stream's number format.
  void Report(std::ostream& out) const;

private:
  std::int32_t id_ = 0;
  std::string name_;
  Points conductionPoints_{};
  Points densityPoints_{};
  Points dynviscPoints_{};
  Points cpPoints_{};
  double conductivity_ = 0.0;
  double density_ = 0.0;
  double viscosity_ = 0.0;
  double cp_ = 0.0;
  GasTable* table_ = nullptr;
};

// Gas mixes, query Gas_mixQ; key Gas_mix_id. Never written.
class GasTable : public RecordTable<Gas> {
public:
  explicit GasTable(Database* owner);
  std::vector<int> Keys(const Gas& record) const override;
  std::unique_ptr<Gas> MakeRecord(const qor::ado::Fields& fields) override;
};

// The gas mix with the identifier; null when there is no row, or after "GasTable not available".
Gas* GetGas(std::int32_t id, GasTable* table);

}  // namespace qor::calc
