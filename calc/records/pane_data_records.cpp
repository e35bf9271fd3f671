#include "pane_data_records.h"

#include "records/database.h"
#include "records/key_list.h"
#include "records/record_lookup.h"
#include "records/show_message.h"

namespace qor::calc {

namespace {

constexpr const char* kAngleValueColumns[Data_record_int::kValueCount] = {
    "reflection_solar_outdoor",   "reflection_solar_indoor",   "transmission_solar_outdoor",
    "transmission_solar_indoor",  "reflection_visual_outdoor", "reflection_visual_indoor",
    "transmission_visual_outdoor", "transmission_visual_indoor", "reflection_uv_outdoor",
    "reflection_uv_indoor",       "transmission_uv_outdoor",   "transmission_uv_indoor"};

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

Data_record_intTable::Data_record_intTable(Database* owner) : Table(owner, "Pane_integrated_dataQ") {
  AddColumn(TableColumn(1, "PaneID", "%d", 0, 1));
  AddColumn(TableColumn(2, "Angle", "%d", 0, 1));
  int number = 3;
  for (const char* name : kAngleValueColumns) AddColumn(TableColumn(number++, name, "%f", 1, 1));
}

std::string Data_record_intTable::WhereClause() const { return " WHERE PaneID = %d AND Angle = %d"; }

void Data_record_intTable::UpdateBuffer(std::vector<qor::ado::Variant>& values, const std::string&,
                                        const TableRecord& record) {
  const auto& angleRecord = static_cast<const Data_record_int&>(record);
  for (double value : angleRecord.AllValues()) values.emplace_back(value);
  values.emplace_back(angleRecord.PaneID());
  values.emplace_back(angleRecord.Angle());
}

std::vector<int> Data_record_intTable::ID(const TableRecord& record, int icID) {
  const auto& angleRecord = static_cast<const Data_record_int&>(record);
  return KeyList({angleRecord.PaneID(), angleRecord.Angle()}, icID);
}

std::unique_ptr<TableRecord> Data_record_intTable::CreateInstance(const qor::ado::Fields& fields) {
  Data_record_int::Values values{};
  for (int i = 0; i < Data_record_int::kValueCount; ++i) {
    values[static_cast<std::size_t>(i)] = FieldAsDouble(fields, 2 + i);
  }
  return std::make_unique<Data_record_int>(this, FieldAsLong(fields, 0), FieldAsLong(fields, 1), values);
}

Data_recordTable::Data_recordTable(Database* owner) : Table(owner, "Pane_spectral_dataQ") {
  AddColumn(TableColumn(1, "PaneID", "%d", 0, 1));
  AddColumn(TableColumn(2, "Angle", "%d", 0, 1));
  int number = 3;
  for (const char* name : kSpectralColumns) AddColumn(TableColumn(number++, name, "%f", 1, 1));
}

// Spectral rows are never written.
void Data_recordTable::UpdateBuffer(std::vector<qor::ado::Variant>&, const std::string&, const TableRecord&) {}

std::vector<int> Data_recordTable::ID(const TableRecord& record, int icID) {
  const auto& spectral = static_cast<const Data_record&>(record);
  return KeyList({spectral.PaneID(), TruncatedKey(spectral.Angle()), TruncatedKey(spectral.Wavelength())}, icID);
}

std::unique_ptr<TableRecord> Data_recordTable::CreateInstance(const qor::ado::Fields& fields) {
  Data_record::Values values{};
  for (int i = 0; i < Data_record::kValueCount; ++i) {
    values[static_cast<std::size_t>(i)] = FieldAsDouble(fields, 3 + i);
  }
  return std::make_unique<Data_record>(this, FieldAsLong(fields, 0), FieldAsDouble(fields, 1),
                                       FieldAsDouble(fields, 2), values);
}

std::optional<std::vector<Data_record_int*>> GetDataRecordsInt(std::int32_t paneId, Data_record_intTable* table) {
  return LookupRecords<Data_record_int>(table, "Data_record_intTable", paneId);
}

std::optional<std::vector<Data_record*>> GetDataRecords(std::int32_t paneId, Data_recordTable* table) {
  return LookupRecords<Data_record>(table, "Data_recordTable", paneId);
}

}  // namespace qor::calc
