/*
 * Turns the rows of two queries into records and writes changed angle values back. Each query has
 * one column list, which describes the columns to the table's constructor and reads a row into a
 * plain struct, from which MakeRecord builds the record. Changes to an angle record go the other
 * way: its Update hands it to the table, which copies the set values into a fresh row struct and
 * lets WriteGiven build the statement. Both lists are over these structs and not over the records,
 * so UpdateBuffer supplies no values for either table.
 */
#include "shading_data_records.h"

#include <string>

#include "data/show_message.h"

namespace qor::calc {

namespace {

// The name of angle value i: reflection_solar_outdoor_dir_dir and so on, in column order.
std::string AngleValueColumn(int i) {
  static constexpr const char* kBands[] = {"solar", "visual", "uv"};
  static constexpr const char* kQuantities[][2] = {
      {"reflection", "outdoor"}, {"reflection", "indoor"}, {"transmission", "outdoor"}, {"transmission", "indoor"}};
  // For example i = 17 gives part 1, band 5 / 4 = 1 and quantity 17 % 4 = 1, which makes
  // reflection_visual_indoor_dir_diff.
  const int part = i / Data_record_shading_int::kDirectDiffuseOffset;
  const int band = (i % Data_record_shading_int::kDirectDiffuseOffset) / 4;
  const auto& quantity = kQuantities[i % 4];
  return std::string(quantity[0]) + "_" + kBands[band] + "_" + quantity[1] + (part == 0 ? "_dir_dir" : "_dir_diff");
}

// What an angle row holds; also the values an update writes, none for a value it leaves. An angle
// that is not a whole number is the row's fault, and the row takes an angle no other row has.
struct ShadingAngleRow {
  std::int32_t shadingId = 0;
  std::int32_t angle = Data_record_shading_int::kUnreadableAngle;
  std::int32_t angleHor = 0;
  std::array<std::optional<double>, Data_record_shading_int::kValueCount> values;
  std::optional<ColumnFault> fault;
};

// The columns of "Shading_integrated_dataQtot": the three keys, then the twenty-four values in their
// order.
RecordColumns<ShadingAngleRow> BuildShadingAngleColumns() {
  // The keys come first and in the order of WhereClause, because WriteGiven fills the placeholders
  // there from the first columns of the list.
  RecordColumns<ShadingAngleRow> columns{{"Shading_id", "%d", kReadOnly, &ShadingAngleRow::shadingId, WholeNumber{}},
                                  {"angle", "%d", kReadOnly, &ShadingAngleRow::angle, CheckedWholeNumber{}},
                                  {"angle_hor", "%d", kReadOnly, &ShadingAngleRow::angleHor, WholeNumber{}}};
  // Name and array element are both derived from i, so the index taken by Value, SetValue and
  // IsSet stands for the same column here.
  for (int i = 0; i < Data_record_shading_int::kValueCount; ++i)
    columns.Add({AngleValueColumn(i), "%f", kWritten, At(&ShadingAngleRow::values, static_cast<std::size_t>(i)), Finite{}});
  return columns;
}

const RecordColumns<ShadingAngleRow>& ShadingAngleColumns() {
  // Built on the first call and then shared by the constructor, MakeRecord and Update of the
  // table.
  static const RecordColumns<ShadingAngleRow> columns = BuildShadingAngleColumns();
  return columns;
}

// What a spectral row holds.
struct ShadingSpectralRow {
  std::int32_t shadingId = 0;
  std::optional<double> wavelength;
  Data_record_shading::Values values;
};

// The columns of "Shading_spectral_dataQ". The values are marked written as the query's statements
// have them; spectral rows are never written back.
const RecordColumns<ShadingSpectralRow>& ShadingSpectralColumns() {
  using enum Data_record_shading::Value;
  // Each value goes to the element of its enumerator, so the order of the lines here need not
  // follow the enum.
  static const RecordColumns<ShadingSpectralRow> columns{
      {"Shading_id", "%d", kReadOnly, &ShadingSpectralRow::shadingId, WholeNumber{}},
      {"wavelength", "%f", kWritten, &ShadingSpectralRow::wavelength, Finite{}},
      {"R_in_BB", "%f", kWritten, At(&ShadingSpectralRow::values, kR_in_BB), Finite{}},
      {"R_out_BB", "%f", kWritten, At(&ShadingSpectralRow::values, kR_out_BB), Finite{}},
      {"T_out_BB", "%f", kWritten, At(&ShadingSpectralRow::values, kT_out_BB), Finite{}},
      {"T_in_BB", "%f", kWritten, At(&ShadingSpectralRow::values, kT_in_BB), Finite{}},
      {"R_in_BD", "%f", kWritten, At(&ShadingSpectralRow::values, kR_in_BD), Finite{}},
      {"R_out_BD", "%f", kWritten, At(&ShadingSpectralRow::values, kR_out_BD), Finite{}},
      {"T_out_BD", "%f", kWritten, At(&ShadingSpectralRow::values, kT_out_BD), Finite{}},
      {"T_in_BD", "%f", kWritten, At(&ShadingSpectralRow::values, kT_in_BD), Finite{}}};
  return columns;
}

}  // namespace

Data_record_shading_int::Data_record_shading_int(Data_record_shading_intTable* table, std::int32_t shadingId,
                                                 std::int32_t angle, std::int32_t angleHor,
                                                 const std::array<std::optional<double>, kValueCount>& values,
                                                 std::optional<ColumnFault> angleFault)
    : table_(table),
      shadingId_(shadingId),
      angle_(angle),
      angleHor_(angleHor),
      angleFault_(std::move(angleFault)),
      values_{} {
  // The known_ bit tells a missing value from a stored 0, as both read as 0. No set_ bit is
  // touched, so a new record has nothing to write.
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
    : RecordTable(owner, "Shading_integrated_dataQtot", ShadingAngleColumns()) {}

// The number of placeholders decides how many key columns are appended after the new values, so a
// change here must go together with the head of the column list.
std::string Data_record_shading_intTable::WhereClause() const {
  return " WHERE Shading_id = %d AND angle = %d AND angle_hor = %d";
}

int Data_record_shading_intTable::Update(const TableRecord& tableRecord) {
  const auto& record = static_cast<const Data_record_shading_int&>(tableRecord);
  // The keys are those the record was read with; all values start as none, which WriteGiven leaves
  // out of the statement.
  ShadingAngleRow set{record.Shading_id(), record.Angle(), record.AngleHor(), {}, {}};
  for (int i = 0; i < Data_record_shading_int::kValueCount; ++i) {
    // With only values 0 and 5 set, the statement sets two columns and binds five values, the last
    // three being the keys. Copying the others too would overwrite a stored NULL with the 0 it
    // reads as.
    if (record.IsSet(i)) set.values[static_cast<std::size_t>(i)] = record.Value(i);
  }
  return WriteGiven(ShadingAngleColumns(), set);
}

std::vector<int> Data_record_shading_intTable::Keys(const Data_record_shading_int& record) const {
  // A row with an unreadable angle is keyed by kUnreadableAngle and is still found through its
  // shading's identifier.
  return {record.Shading_id(), record.Angle(), record.AngleHor()};
}

std::unique_ptr<Data_record_shading_int> Data_record_shading_intTable::MakeRecord(const qor::ado::Fields& fields) {
  ShadingAngleRow row;
  ShadingAngleColumns().Read(row, fields);
  return std::make_unique<Data_record_shading_int>(this, row.shadingId, row.angle, row.angleHor, row.values, row.fault);
}

Data_record_shadingTable::Data_record_shadingTable(Database* owner)
    : RecordTable(owner, "Shading_spectral_dataQ", ShadingSpectralColumns()) {}

std::vector<int> Data_record_shadingTable::Keys(const Data_record_shading& record) const {
  // Wavelengths 382 and 382.5 both give key 382, so a key can stand for more than one row; the
  // record keeps the full wavelength.
  return {record.Shading_id(), TruncatedKey(record.Wavelength().value_or(0))};
}

std::unique_ptr<Data_record_shading> Data_record_shadingTable::MakeRecord(const qor::ado::Fields& fields) {
  ShadingSpectralRow row;
  ShadingSpectralColumns().Read(row, fields);
  return std::make_unique<Data_record_shading>(this, row.shadingId, row.wavelength, row.values);
}

std::optional<std::vector<Data_record_shading_int*>> GetShadingIntRecords(std::int32_t shadingId,
                                                                          Data_record_shading_intTable* table) {
  // A shading without rows gives an empty list, which differs from no list for a missing table.
  return LookupRecords(table, "Data_record_shading_intTable", shadingId);
}

std::optional<std::vector<Data_record_shading*>> GetShadingRecords(std::int32_t shadingId,
                                                                   Data_record_shadingTable* table) {
  return LookupRecords(table, "Data_record_shadingTable", shadingId);
}

}  // namespace qor::calc
