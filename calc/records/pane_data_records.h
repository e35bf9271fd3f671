#pragma once
// The detail rows of a pane: one angle row per angle of incidence with the twelve band-integrated
// reflectances and transmittances (Data_record_int), and one spectral row per angle and wavelength
// (Data_record). Both are owned by their tables; lists handed to a pane only point at them.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "records/record_table.h"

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

  Data_record_int(Data_record_intTable* table, std::int32_t paneId, std::int32_t angle, const Values& values);

  std::int32_t PaneID() const { return paneId_; }
  std::int32_t Angle() const { return angle_; }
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

  // The nine values the spectral panes write back; the transmittances from indoors have no setter.
  void SetReflectionSolarOutdoor(double value) { values_[kReflectionSolarOutdoor] = value; }
  void SetReflectionSolarIndoor(double value) { values_[kReflectionSolarIndoor] = value; }
  void SetTransmissionSolarOutdoor(double value) { values_[kTransmissionSolarOutdoor] = value; }
  void SetReflectionVisualOutdoor(double value) { values_[kReflectionVisualOutdoor] = value; }
  void SetReflectionVisualIndoor(double value) { values_[kReflectionVisualIndoor] = value; }
  void SetTransmissionVisualOutdoor(double value) { values_[kTransmissionVisualOutdoor] = value; }
  void SetReflectionUvOutdoor(double value) { values_[kReflectionUvOutdoor] = value; }
  void SetReflectionUvIndoor(double value) { values_[kReflectionUvIndoor] = value; }
  void SetTransmissionUvOutdoor(double value) { values_[kTransmissionUvOutdoor] = value; }

  // Writes all twelve values into the pane's row at this angle; non-zero on success.
  int Update();

private:
  Data_record_intTable* table_;
  std::int32_t paneId_;
  std::int32_t angle_;
  Values values_;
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
  using Values = std::array<double, kValueCount>;

  Data_record(Data_recordTable* table, std::int32_t paneId, double angle, double wavelength, const Values& values);

  std::int32_t PaneID() const { return paneId_; }
  double Angle() const { return angle_; }
  double Wavelength() const { return wavelength_; }
  double ReflectionIndoor() const { return values_[kReflectionIndoor]; }
  double ReflectionOutdoor() const { return values_[kReflectionOutdoor]; }
  double TransmissionOutdoor() const { return values_[kTransmissionOutdoor]; }
  double ReflectionSub() const { return values_[kReflectionSub]; }
  double TransmissionSub() const { return values_[kTransmissionSub]; }
  Data_recordTable* Table() const { return table_; }

private:
  Data_recordTable* table_;
  std::int32_t paneId_;
  double angle_;
  double wavelength_;
  Values values_;
};

// Angle rows of panes, query Pane_integrated_dataQ; keys PaneID and Angle.
class Data_record_intTable : public RecordTable<Data_record_int> {
public:
  explicit Data_record_intTable(Database* owner);
  std::string WhereClause() const override;  // on both keys
  std::vector<int> Keys(const Data_record_int& record) const override;
  void UpdateValues(std::vector<qor::ado::Variant>& values, const Data_record_int& record) const override;
  std::unique_ptr<Data_record_int> MakeRecord(const qor::ado::Fields& fields) override;
};

// Spectral rows of panes, query Pane_spectral_dataQ; keys PaneID, Angle and wavelength, both
// truncated toward zero. Only read.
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
