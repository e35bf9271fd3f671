#include "pane_data_records.h"

#include "data/database.h"
#include "data/finite_value.h"
#include "data/show_message.h"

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
                                 const std::array<std::optional<double>, kValueCount>& values)
    : table_(table), paneId_(paneId), angle_(angle), values_{} {
  for (std::size_t i = 0; i < values.size(); ++i) {
    values_[i] = values[i].value_or(0.0);
    known_[i] = values[i].has_value();
  }
}

int Data_record_int::Update() {
  if (!table_) {
    ShowMessage("Data_record_int not available", "Error", MB_OK);
    return 0;
  }
  return table_->Update(*this);
}

Data_record::Data_record(Data_recordTable* table, std::int32_t paneId, std::optional<double> angle,
                         std::optional<double> wavelength, const Values& values)
    : table_(table), paneId_(paneId), angle_(angle), wavelength_(wavelength), values_(values) {}

Data_record_intTable::Data_record_intTable(Database* owner) : RecordTable(owner, "Pane_integrated_dataQ") {
  AddColumn(TableColumn(1, "PaneID", "%d", 0, 1));
  AddColumn(TableColumn(2, "Angle", "%d", 0, 1));
  int number = 3;
  for (const char* name : kAngleValueColumns) AddColumn(TableColumn(number++, name, "%f", 1, 1));
}

std::string Data_record_intTable::WhereClause() const { return " WHERE PaneID = %d AND Angle = %d"; }

int Data_record_intTable::Update(const TableRecord& tableRecord) {
  const auto& record = static_cast<const Data_record_int&>(tableRecord);
  std::string set;
  std::vector<qor::ado::Variant> values;
  for (int i = 0; i < Data_record_int::kValueCount; ++i) {
    const auto which = static_cast<Data_record_int::Value>(i);
    if (!record.IsSet(which)) continue;
    set += std::string(set.empty() ? "" : ", ") + kAngleValueColumns[i] + " = %f";
    values.emplace_back(record.AllValues()[static_cast<std::size_t>(i)]);
  }
  if (values.empty()) return 1;
  values.emplace_back(record.PaneID());
  values.emplace_back(record.Angle());
  return Write("UPDATE " + Name() + " SET " + set + WhereClause() + ";", values);
}

std::vector<int> Data_record_intTable::Keys(const Data_record_int& record) const {
  return {record.PaneID(), record.Angle()};
}

std::unique_ptr<Data_record_int> Data_record_intTable::MakeRecord(const qor::ado::Fields& fields) {
  std::array<std::optional<double>, Data_record_int::kValueCount> values;
  for (int i = 0; i < Data_record_int::kValueCount; ++i) values[static_cast<std::size_t>(i)] = FiniteField(fields, 2 + i);
  return std::make_unique<Data_record_int>(this, FieldAsLong(fields, 0), FieldAsLong(fields, 1), values);
}

Data_recordTable::Data_recordTable(Database* owner) : RecordTable(owner, "Pane_spectral_dataQ") {
  AddColumn(TableColumn(1, "PaneID", "%d", 0, 1));
  AddColumn(TableColumn(2, "Angle", "%d", 0, 1));
  int number = 3;
  for (const char* name : kSpectralColumns) AddColumn(TableColumn(number++, name, "%f", 1, 1));
}

std::vector<int> Data_recordTable::Keys(const Data_record& record) const {
  return {record.PaneID(), TruncatedKey(record.Angle().value_or(0)), TruncatedKey(record.Wavelength().value_or(0))};
}

std::unique_ptr<Data_record> Data_recordTable::MakeRecord(const qor::ado::Fields& fields) {
  Data_record::Values values;
  for (int i = 0; i < Data_record::kValueCount; ++i) values[static_cast<std::size_t>(i)] = FiniteField(fields, 3 + i);
  return std::make_unique<Data_record>(this, FieldAsLong(fields, 0), FiniteField(fields, 1), FiniteField(fields, 2),
                                       values);
}

std::optional<std::vector<Data_record_int*>> GetDataRecordsInt(std::int32_t paneId, Data_record_intTable* table) {
  return LookupRecords(table, "Data_record_intTable", paneId);
}

std::optional<std::vector<Data_record*>> GetDataRecords(std::int32_t paneId, Data_recordTable* table) {
  return LookupRecords(table, "Data_recordTable", paneId);
}

}  // namespace qor::calc
