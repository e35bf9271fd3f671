#include "shading_data_records.h"

#include <string>

#include "data/database.h"
#include "data/finite_value.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// The name of angle value i: reflection_solar_outdoor_dir_dir and so on, in column order.
std::string AngleValueColumn(int i) {
  static constexpr const char* kBands[] = {"solar", "visual", "uv"};
  static constexpr const char* kQuantities[][2] = {
      {"reflection", "outdoor"}, {"reflection", "indoor"}, {"transmission", "outdoor"}, {"transmission", "indoor"}};
  const int part = i / Data_record_shading_int::kDirectDiffuseOffset;
  const int band = (i % Data_record_shading_int::kDirectDiffuseOffset) / 4;
  const auto& quantity = kQuantities[i % 4];
  return std::string(quantity[0]) + "_" + kBands[band] + "_" + quantity[1] + (part == 0 ? "_dir_dir" : "_dir_diff");
}

constexpr const char* kSpectralColumns[] = {"wavelength", "R_in_BB", "R_out_BB", "T_out_BB", "T_in_BB",
                                            "R_in_BD",    "R_out_BD", "T_out_BD", "T_in_BD"};

}  // namespace

Data_record_shading_int::Data_record_shading_int(Data_record_shading_intTable* table, std::int32_t shadingId,
                                                 std::int32_t angle, std::int32_t angleHor,
                                                 const std::array<std::optional<double>, kValueCount>& values)
    : table_(table), shadingId_(shadingId), angle_(angle), angleHor_(angleHor), values_{} {
  for (std::size_t i = 0; i < values.size(); ++i) {
    values_[i] = values[i].value_or(0.0);
    known_[i] = values[i].has_value();
  }
}

int Data_record_shading_int::Update() {
  if (!table_) {
    ShowMessage("Data_record_shading_int not available", "Error", MB_OK);
    return 0;
  }
  return table_->Update(*this);
}

Data_record_shading::Data_record_shading(Data_record_shadingTable* table, std::int32_t shadingId,
                                         std::optional<double> wavelength, const Values& values)
    : table_(table), shadingId_(shadingId), wavelength_(wavelength), values_(values) {}

Data_record_shading_intTable::Data_record_shading_intTable(Database* owner)
    : RecordTable(owner, "Shading_integrated_dataQtot") {
  AddColumn(TableColumn(1, "Shading_id", "%d", 0, 1));
  AddColumn(TableColumn(2, "angle", "%d", 0, 1));
  AddColumn(TableColumn(3, "angle_hor", "%d", 0, 1));
  for (int i = 0; i < Data_record_shading_int::kValueCount; ++i) {
    AddColumn(TableColumn(4 + i, AngleValueColumn(i), "%f", 1, 1));
  }
}

std::string Data_record_shading_intTable::WhereClause() const {
  return " WHERE Shading_id = %d AND angle = %d AND angle_hor = %d";
}

int Data_record_shading_intTable::Update(const TableRecord& tableRecord) {
  const auto& record = static_cast<const Data_record_shading_int&>(tableRecord);
  std::string set;
  std::vector<qor::ado::Variant> values;
  for (int i = 0; i < Data_record_shading_int::kValueCount; ++i) {
    if (!record.IsSet(i)) continue;
    set += (set.empty() ? "" : ", ") + AngleValueColumn(i) + " = %f";
    values.emplace_back(record.Value(i));
  }
  if (values.empty()) return 1;
  values.emplace_back(record.Shading_id());
  values.emplace_back(record.Angle());
  values.emplace_back(record.AngleHor());
  return Write("UPDATE " + Name() + " SET " + set + WhereClause() + ";", values);
}

std::vector<int> Data_record_shading_intTable::Keys(const Data_record_shading_int& record) const {
  return {record.Shading_id(), record.Angle(), record.AngleHor()};
}

std::unique_ptr<Data_record_shading_int> Data_record_shading_intTable::MakeRecord(const qor::ado::Fields& fields) {
  std::array<std::optional<double>, Data_record_shading_int::kValueCount> values;
  for (int i = 0; i < Data_record_shading_int::kValueCount; ++i) {
    values[static_cast<std::size_t>(i)] = FiniteField(fields, 3 + i);
  }
  return std::make_unique<Data_record_shading_int>(this, FieldAsLong(fields, 0), FieldAsLong(fields, 1),
                                                   FieldAsLong(fields, 2), values);
}

Data_record_shadingTable::Data_record_shadingTable(Database* owner) : RecordTable(owner, "Shading_spectral_dataQ") {
  AddColumn(TableColumn(1, "Shading_id", "%d", 0, 1));
  int number = 2;
  for (const char* name : kSpectralColumns) AddColumn(TableColumn(number++, name, "%f", 1, 1));
}

std::vector<int> Data_record_shadingTable::Keys(const Data_record_shading& record) const {
  return {record.Shading_id(), TruncatedKey(record.Wavelength().value_or(0))};
}

std::unique_ptr<Data_record_shading> Data_record_shadingTable::MakeRecord(const qor::ado::Fields& fields) {
  Data_record_shading::Values values;
  for (int i = 0; i < Data_record_shading::kValueCount; ++i) {
    values[static_cast<std::size_t>(i)] = FiniteField(fields, 2 + i);
  }
  return std::make_unique<Data_record_shading>(this, FieldAsLong(fields, 0), FiniteField(fields, 1), values);
}

std::optional<std::vector<Data_record_shading_int*>> GetShadingIntRecords(std::int32_t shadingId,
                                                                          Data_record_shading_intTable* table) {
  return LookupRecords(table, "Data_record_shading_intTable", shadingId);
}

std::optional<std::vector<Data_record_shading*>> GetShadingRecords(std::int32_t shadingId,
                                                                   Data_record_shadingTable* table) {
  return LookupRecords(table, "Data_record_shadingTable", shadingId);
}

}  // namespace qor::calc
