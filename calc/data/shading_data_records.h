#pragma once
// The detail rows of a shading: one angle row per grid angle plus the row of the hemispherical values
// (angle 1000), with the direct-direct and direct-diffuse band values (Data_record_shading_int), and
// for the spectral kinds one row per wavelength (Data_record_shading). Owned by their tables. Their
// numbers are read through FiniteField: a value that is NULL or not finite is no value.

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "data/column_fault.h"
#include "data/record_table.h"

namespace qor::calc {

class Data_record_shading_intTable;
class Data_record_shadingTable;

class Data_record_shading_int : public TableRecord {
public:
  // The twenty-four values in column order: twelve direct-direct, then twelve direct-diffuse, each
  // as solar, visual, UV times reflection outdoor, reflection indoor, transmission outdoor,
  // transmission indoor.
  static constexpr int kValueCount = 24;
  static constexpr int kDirectDiffuseOffset = 12;
  using Values = std::array<double, kValueCount>;

  // The angle of a row whose angle cannot be read: none of the angles a row can have.
  static constexpr std::int32_t kUnreadableAngle = std::numeric_limits<std::int32_t>::min();

  // Values that are none read as 0 and are not Known. A row whose angle could not be read has
  // kUnreadableAngle and the fault of its angle.
  Data_record_shading_int(Data_record_shading_intTable* table, std::int32_t shadingId, std::int32_t angle,
                          std::int32_t angleHor, const std::array<std::optional<double>, kValueCount>& values,
                          std::optional<ColumnFault> angleFault = std::nullopt);

  std::int32_t Shading_id() const { return shadingId_; }
  std::int32_t Angle() const { return angle_; }
  // Why the angle could not be read (NULL, a text, a number beyond a whole number); none when it was.
  const std::optional<ColumnFault>& AngleFault() const { return angleFault_; }
  std::int32_t AngleHor() const { return angleHor_; }
  Data_record_shading_intTable* Table() const { return table_; }

  // Value i (0-based, column order above).
  double Value(int i) const { return values_.at(static_cast<std::size_t>(i)); }
  // Whether value i was read as a finite number; one that was not reads as 0.
  bool Known(int i) const { return known_.test(static_cast<std::size_t>(i)); }
  void SetValue(int i, double value) {
    values_.at(static_cast<std::size_t>(i)) = value;
    set_.set(static_cast<std::size_t>(i));
  }
  const Values& AllValues() const { return values_; }
  // The values set since the record was read, which Update writes.
  bool IsSet(int i) const { return set_.test(static_cast<std::size_t>(i)); }

  // Writes the values set since the record was read into the row this record was read from; the
  // others keep what is stored, also a NULL or a value that is not finite. Non-zero on success, and
  // when nothing was set.
  int Update();

private:
  Data_record_shading_intTable* table_;
  std::int32_t shadingId_;
  std::int32_t angle_;
  std::int32_t angleHor_;
  std::optional<ColumnFault> angleFault_;
  Values values_;
  std::bitset<kValueCount> known_;
  std::bitset<kValueCount> set_;
};

class Data_record_shading : public TableRecord {
public:
  enum Value { kR_in_BB, kR_out_BB, kT_out_BB, kT_in_BB, kR_in_BD, kR_out_BD, kT_out_BD, kT_in_BD, kValueCount };
  // A value or wavelength that is none was NULL or not a finite number.
  using Values = std::array<std::optional<double>, kValueCount>;

  Data_record_shading(Data_record_shadingTable* table, std::int32_t shadingId, std::optional<double> wavelength,
                      const Values& values);

  std::int32_t Shading_id() const { return shadingId_; }
  std::optional<double> Wavelength() const { return wavelength_; }
  std::optional<double> Get(Value value) const { return values_[value]; }
  Data_record_shadingTable* Table() const { return table_; }

private:
  Data_record_shadingTable* table_;
  std::int32_t shadingId_;
  std::optional<double> wavelength_;
  Values values_;
};

// Angle rows of shadings, query Shading_integrated_dataQtot; keys Shading_id, angle and angle_hor.
class Data_record_shading_intTable : public RecordTable<Data_record_shading_int> {
public:
  explicit Data_record_shading_intTable(Database* owner);
  std::string WhereClause() const override;  // on the three keys
  std::vector<int> Keys(const Data_record_shading_int& record) const override;
  // The UPDATE of the record's values set since it was read; 1 without a statement when none was set.
  int Update(const TableRecord& record) override;
  std::unique_ptr<Data_record_shading_int> MakeRecord(const qor::ado::Fields& fields) override;
};

// Spectral rows of shadings, query Shading_spectral_dataQ; keys Shading_id and the wavelength
// truncated toward zero (none as 0). Only read.
class Data_record_shadingTable : public RecordTable<Data_record_shading> {
public:
  explicit Data_record_shadingTable(Database* owner);
  std::vector<int> Keys(const Data_record_shading& record) const override;
  std::unique_ptr<Data_record_shading> MakeRecord(const qor::ado::Fields& fields) override;
};

// The shading's angle or spectral records; no list (after "... not available") when the table is
// missing.
std::optional<std::vector<Data_record_shading_int*>> GetShadingIntRecords(std::int32_t shadingId,
                                                                          Data_record_shading_intTable* table);
std::optional<std::vector<Data_record_shading*>> GetShadingRecords(std::int32_t shadingId,
                                                                   Data_record_shadingTable* table);

}  // namespace qor::calc
