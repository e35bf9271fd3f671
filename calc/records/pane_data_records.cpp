/*
 * Maps the angle rows and spectral rows of a pane between database queries and record objects.
 * Each table's constructor lists its columns, and MakeRecord later picks the fields by position,
 * so column order, value enum and field offsets must change together. Angle rows can also be
 * written back: Update on a record passes it to its table, which supplies the new values followed
 * by the keys. The two free functions at the end give the rows of one pane by way of
 * LookupRecords.
 */
#include "pane_data_records.h"

#include "records/database.h"
#include "records/show_message.h"

namespace qor::calc {

namespace {

// Same order as Data_record_int::Value, because values are read and written by index and not by
// name.
constexpr const char* kAngleValueColumns[Data_record_int::kValueCount] = {
    "reflection_solar_outdoor",   "reflection_solar_indoor",   "transmission_solar_outdoor",
    "transmission_solar_indoor",  "reflection_visual_outdoor", "reflection_visual_indoor",
    "transmission_visual_outdoor", "transmission_visual_indoor", "reflection_uv_outdoor",
    "reflection_uv_indoor",       "transmission_uv_outdoor",   "transmission_uv_indoor"};

// The wavelength comes first as it is a key field of its own; the five names after it follow
// Data_record::Value.
constexpr const char* kSpectralColumns[] = {"wavelength",           "reflection_indoor", "reflection_outdoor",
                                            "transmission_outdoor", "reflection_sub",    "transmission_sub"};

}  // namespace

Data_record_int::Data_record_int(Data_record_intTable* table, std::int32_t paneId, std::int32_t angle,
                                 const Values& values)
    : table_(table), paneId_(paneId), angle_(angle), values_(values) {}

int Data_record_int::Update() {
  if (!table_) {
    ShowMessage("Data_record_int not available", "Error", MB_OK);
    return 0;
  }
  return table_->Update(*this);
}

Data_record::Data_record(Data_recordTable* table, std::int32_t paneId, double angle, double wavelength,
                         const Values& values)
    : table_(table), paneId_(paneId), angle_(angle), wavelength_(wavelength), values_(values) {}

Data_record_intTable::Data_record_intTable(Database* owner) : RecordTable(owner, "Pane_integrated_dataQ") {
  AddColumn(TableColumn(1, "PaneID", "%d", 0, 1));
  AddColumn(TableColumn(2, "Angle", "%d", 0, 1));
  int number = 3;
  // Numbers 3 to 14 go to the twelve values, after the two keys.
  for (const char* name : kAngleValueColumns) AddColumn(TableColumn(number++, name, "%f", 1, 1));
}

std::string Data_record_intTable::WhereClause() const { return " WHERE PaneID = %d AND Angle = %d"; }

// The order has to follow the placeholders of the statement: twelve values first, then PaneID and
// Angle as in WhereClause.
void Data_record_intTable::UpdateValues(std::vector<qor::ado::Variant>& values, const Data_record_int& record) const {
  for (double value : record.AllValues()) values.emplace_back(value);
  values.emplace_back(record.PaneID());
  values.emplace_back(record.Angle());
}

std::vector<int> Data_record_intTable::Keys(const Data_record_int& record) const {
  return {record.PaneID(), record.Angle()};
}

std::unique_ptr<Data_record_int> Data_record_intTable::MakeRecord(const qor::ado::Fields& fields) {
  Data_record_int::Values values{};
  for (int i = 0; i < Data_record_int::kValueCount; ++i) {
    // Fields count from 0 while column numbers count from 1, so value 0 is field 2, which is
    // column 3.
    values[static_cast<std::size_t>(i)] = FieldAsDouble(fields, 2 + i);
  }
  return std::make_unique<Data_record_int>(this, FieldAsLong(fields, 0), FieldAsLong(fields, 1), values);
}

Data_recordTable::Data_recordTable(Database* owner) : RecordTable(owner, "Pane_spectral_dataQ") {
  AddColumn(TableColumn(1, "PaneID", "%d", 0, 1));
  AddColumn(TableColumn(2, "Angle", "%d", 0, 1));
  int number = 3;
  for (const char* name : kSpectralColumns) AddColumn(TableColumn(number++, name, "%f", 1, 1));
}

std::vector<int> Data_recordTable::Keys(const Data_record& record) const {
  // Keys are whole numbers, so a wavelength of 380.7 gives key 380; the record itself keeps the
  // full value.
  return {record.PaneID(), TruncatedKey(record.Angle()), TruncatedKey(record.Wavelength())};
}

std::unique_ptr<Data_record> Data_recordTable::MakeRecord(const qor::ado::Fields& fields) {
  Data_record::Values values{};
  for (int i = 0; i < Data_record::kValueCount; ++i) {
    // Fields 0 to 2 hold pane, angle and wavelength, so the values start at field 3.
    values[static_cast<std::size_t>(i)] = FieldAsDouble(fields, 3 + i);
  }
  return std::make_unique<Data_record>(this, FieldAsLong(fields, 0), FieldAsDouble(fields, 1),
                                       FieldAsDouble(fields, 2), values);
}

std::optional<std::vector<Data_record_int*>> GetDataRecordsInt(std::int32_t paneId, Data_record_intTable* table) {
  return LookupRecords(table, "Data_record_intTable", paneId);
}

std::optional<std::vector<Data_record*>> GetDataRecords(std::int32_t paneId, Data_recordTable* table) {
  return LookupRecords(table, "Data_recordTable", paneId);
}

}  // namespace qor::calc
