#pragma once
// The detail rows of a pane: one angle row per angle of incidence with the twelve band-integrated
// reflectances and transmittances (Data_record_int), and one spectral row per angle and wavelength
// (Data_record). Both are owned by their tables; lists handed to a pane only point at them. Their
// numbers are read through FiniteField: a value that is NULL or not finite is no value, and what the
// row held in its place is kept for the pane that computes with it to name.

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/column_fault.h"
#include "data/record_table.h"

namespace qor::calc {

class Data_record_intTable;
class Data_recordTable;

class Data_record_int : public TableRecord {
public:
  // The twelve values in column order.
  enum Value {
    kReflectionSolarOutdoor,
    kReflectionSolarIndoor,
    kTransmissionSolarOutdoor,
    kTransmissionSolarIndoor,
    kReflectionVisualOutdoor,
    kReflectionVisualIndoor,
    kTransmissionVisualOutdoor,
    kTransmissionVisualIndoor,
    kReflectionUvOutdoor,
    kReflectionUvIndoor,
    kTransmissionUvOutdoor,
    kTransmissionUvIndoor,
    kValueCount
  };
  using Values = std::array<double, kValueCount>;

  // The angle of a row whose angle cannot be read: none of the angles a row can have.
  static constexpr std::int32_t kUnreadableAngle = std::numeric_limits<std::int32_t>::min();

  // Values that are none read as 0 and are not Known; unusable names those of them that the row held
  // as something else than a number or held as no finite one. A row whose angle could not be read has
  // kUnreadableAngle and the fault of its angle.
  Data_record_int(Data_record_intTable* table, std::int32_t paneId, std::int32_t angle,
                  const std::array<std::optional<double>, kValueCount>& values,
                  std::optional<ColumnFault> angleFault = std::nullopt, std::vector<ColumnFault> unusable = {});

  std::int32_t PaneID() const { return paneId_; }
  std::int32_t Angle() const { return angle_; }
  // Why the angle could not be read (NULL, a text, a number beyond a whole number); none when it was.
  const std::optional<ColumnFault>& AngleFault() const { return angleFault_; }
  const Values& AllValues() const { return values_; }
  Data_record_intTable* Table() const { return table_; }

  double ReflectionSolarOutdoor() const { return values_[kReflectionSolarOutdoor]; }
  double ReflectionSolarIndoor() const { return values_[kReflectionSolarIndoor]; }
  double TransmissionSolarOutdoor() const { return values_[kTransmissionSolarOutdoor]; }
  double TransmissionSolarIndoor() const { return values_[kTransmissionSolarIndoor]; }
  double ReflectionVisualOutdoor() const { return values_[kReflectionVisualOutdoor]; }
  double ReflectionVisualIndoor() const { return values_[kReflectionVisualIndoor]; }
  double TransmissionVisualOutdoor() const { return values_[kTransmissionVisualOutdoor]; }
  double TransmissionVisualIndoor() const { return values_[kTransmissionVisualIndoor]; }
  double ReflectionUvOutdoor() const { return values_[kReflectionUvOutdoor]; }
  double ReflectionUvIndoor() const { return values_[kReflectionUvIndoor]; }
  double TransmissionUvOutdoor() const { return values_[kTransmissionUvOutdoor]; }
  double TransmissionUvIndoor() const { return values_[kTransmissionUvIndoor]; }

  // Whether the value was read as a finite number; one that was not reads as 0.
  bool Known(Value value) const { return known_[value]; }
  // The value, none when it is not Known.
  std::optional<double> KnownValue(Value value) const {
    return known_[value] ? std::optional<double>(values_[value]) : std::nullopt;
  }
  // What the row holds in place of a value that is not Known, e.g. "transmission_solar_outdoor NULL is
  // not a number"; none for a Known value.
  std::optional<ColumnFault> UnusableValue(Value value) const;
  // The column of the value in the query, e.g. "transmission_solar_outdoor".
  static const std::string& ColumnName(Value value);

  // The nine values the spectral panes write back; the transmittances from indoors have no setter.
  void SetReflectionSolarOutdoor(double value) { Set(kReflectionSolarOutdoor, value); }
  void SetReflectionSolarIndoor(double value) { Set(kReflectionSolarIndoor, value); }
  void SetTransmissionSolarOutdoor(double value) { Set(kTransmissionSolarOutdoor, value); }
  void SetReflectionVisualOutdoor(double value) { Set(kReflectionVisualOutdoor, value); }
  void SetReflectionVisualIndoor(double value) { Set(kReflectionVisualIndoor, value); }
  void SetTransmissionVisualOutdoor(double value) { Set(kTransmissionVisualOutdoor, value); }
  void SetReflectionUvOutdoor(double value) { Set(kReflectionUvOutdoor, value); }
  void SetReflectionUvIndoor(double value) { Set(kReflectionUvIndoor, value); }
  void SetTransmissionUvOutdoor(double value) { Set(kTransmissionUvOutdoor, value); }
  // The values set since the record was read, which Update writes.
  bool IsSet(Value value) const { return set_[value]; }

  // Writes the values set since the record was read into the pane's row at this angle; the others
  // keep what is stored, also a NULL or a value that is not finite. Non-zero on success, and when
  // nothing was set.
  int Update();

private:
  void Set(Value which, double value) {
    values_[which] = value;
    set_.set(which);
  }

  Data_record_intTable* table_;
  std::int32_t paneId_;
  std::int32_t angle_;
  std::optional<ColumnFault> angleFault_;
  std::vector<ColumnFault> unusable_;
  Values values_;
  std::bitset<kValueCount> known_;
  std::bitset<kValueCount> set_;
};

class Data_record : public TableRecord {
public:
  enum Value {
    kReflectionIndoor,
    kReflectionOutdoor,
    kTransmissionOutdoor,
    kReflectionSub,
    kTransmissionSub,
    kValueCount
  };
  // A value, angle or wavelength that is none was NULL or not a finite number.
  using Values = std::array<std::optional<double>, kValueCount>;

  // firstUnusable: the first of the two reflectances and the outdoor transmittance that the row holds
  // as something else than a finite number.
  Data_record(Data_recordTable* table, std::int32_t paneId, std::optional<double> angle,
              std::optional<double> wavelength, const Values& values,
              std::optional<ColumnFault> firstUnusable = std::nullopt);

  std::int32_t PaneID() const { return paneId_; }
  std::optional<double> Angle() const { return angle_; }
  std::optional<double> Wavelength() const { return wavelength_; }
  std::optional<double> ReflectionIndoor() const { return values_[kReflectionIndoor]; }
  std::optional<double> ReflectionOutdoor() const { return values_[kReflectionOutdoor]; }
  std::optional<double> TransmissionOutdoor() const { return values_[kTransmissionOutdoor]; }
  std::optional<double> ReflectionSub() const { return values_[kReflectionSub]; }
  std::optional<double> TransmissionSub() const { return values_[kTransmissionSub]; }
  // What the row holds in place of the first reflectance or outdoor transmittance that is none; null
  // when they are all numbers.
  const ColumnFault* FirstUnusable() const { return firstUnusable_.get(); }
  Data_recordTable* Table() const { return table_; }

private:
  Data_recordTable* table_;
  std::int32_t paneId_;
  std::optional<double> angle_;
  std::optional<double> wavelength_;
  Values values_;
  std::shared_ptr<const ColumnFault> firstUnusable_;  // rare: kept apart, so that a row stays small
};

// Angle rows of panes, query Pane_integrated_dataQ; keys PaneID and Angle.
class Data_record_intTable : public RecordTable<Data_record_int> {
public:
  explicit Data_record_intTable(Database* owner);
  std::string WhereClause() const override;  // on both keys
  std::vector<int> Keys(const Data_record_int& record) const override;
  // The UPDATE of the record's values set since it was read; 1 without a statement when none was set.
  int Update(const TableRecord& record) override;
  std::unique_ptr<Data_record_int> MakeRecord(const qor::ado::Fields& fields) override;
};

// Spectral rows of panes, query Pane_spectral_dataQ; keys PaneID, Angle and wavelength, both
// truncated toward zero (a key that is none as 0). Only read.
class Data_recordTable : public RecordTable<Data_record> {
public:
  explicit Data_recordTable(Database* owner);
  std::vector<int> Keys(const Data_record& record) const override;
  std::unique_ptr<Data_record> MakeRecord(const qor::ado::Fields& fields) override;
};

// The pane's angle or spectral records; no list (after "... not available") when the table is
// missing.
std::optional<std::vector<Data_record_int*>> GetDataRecordsInt(std::int32_t paneId, Data_record_intTable* table);
std::optional<std::vector<Data_record*>> GetDataRecords(std::int32_t paneId, Data_recordTable* table);

}  // namespace qor::calc
