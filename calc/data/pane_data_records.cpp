/*
 * Turns the angle rows and spectral rows of panes into records, and writes changed angle values
 * back. For each kind of row, one static column list drives the reading: a table fills a plain row
 * struct through it and builds the record from that struct. Values that cannot be used become
 * empty optionals, with a note of what the row held, so one bad number does not cost the whole
 * row. Writing takes the opposite path: a record passes itself to its table, which copies only the
 * values set since reading into an otherwise empty row struct.
 */
#include "pane_data_records.h"

#include "ado/text_compare.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// What an angle row holds; also the values an update writes, none for a value it leaves. An angle
// that is not a whole number is the row's fault, and the row takes an angle no other row has; the
// values that are not finite numbers are noted.
struct AngleRow {
  std::int32_t paneId = 0;
  // Starts at the impossible angle rather than 0, because 0 is a real angle of incidence and an
  // unread angle would pass for it.
  std::int32_t angle = Data_record_int::kUnreadableAngle;
  // Empty has two meanings here: no finite number when the row was read, or leave the column alone
  // when the row is written.
  std::array<std::optional<double>, Data_record_int::kValueCount> values;
  std::optional<ColumnFault> fault;
  std::vector<ColumnFault> unusable;
};

// The columns of "Pane_integrated_dataQ": the keys, then the twelve values.
const RecordColumns<AngleRow>& AngleColumns() {
  using enum Data_record_int::Value;
  // The order is binding: the two keys come first, then the values in the order of the enum,
  // because ColumnName finds a column by its position.
  static const RecordColumns<AngleRow> columns{
      {"PaneID", "%d", kReadOnly, &AngleRow::paneId, WholeNumber{}},
      {"Angle", "%d", kReadOnly, &AngleRow::angle, CheckedWholeNumber{}},
      {"reflection_solar_outdoor", "%f", kWritten, At(&AngleRow::values, kReflectionSolarOutdoor), FiniteNoted{}},
      {"reflection_solar_indoor", "%f", kWritten, At(&AngleRow::values, kReflectionSolarIndoor), FiniteNoted{}},
      {"transmission_solar_outdoor", "%f", kWritten, At(&AngleRow::values, kTransmissionSolarOutdoor), FiniteNoted{}},
      {"transmission_solar_indoor", "%f", kWritten, At(&AngleRow::values, kTransmissionSolarIndoor), FiniteNoted{}},
      {"reflection_visual_outdoor", "%f", kWritten, At(&AngleRow::values, kReflectionVisualOutdoor), FiniteNoted{}},
      {"reflection_visual_indoor", "%f", kWritten, At(&AngleRow::values, kReflectionVisualIndoor), FiniteNoted{}},
      {"transmission_visual_outdoor", "%f", kWritten, At(&AngleRow::values, kTransmissionVisualOutdoor), FiniteNoted{}},
      {"transmission_visual_indoor", "%f", kWritten, At(&AngleRow::values, kTransmissionVisualIndoor), FiniteNoted{}},
      {"reflection_uv_outdoor", "%f", kWritten, At(&AngleRow::values, kReflectionUvOutdoor), FiniteNoted{}},
      {"reflection_uv_indoor", "%f", kWritten, At(&AngleRow::values, kReflectionUvIndoor), FiniteNoted{}},
      {"transmission_uv_outdoor", "%f", kWritten, At(&AngleRow::values, kTransmissionUvOutdoor), FiniteNoted{}},
      {"transmission_uv_indoor", "%f", kWritten, At(&AngleRow::values, kTransmissionUvIndoor), FiniteNoted{}}};
  return columns;
}

// What a spectral row holds; the reflectances and the transmittance the panes compute with that are
// not finite numbers are noted.
struct SpectralRow {
  std::int32_t paneId = 0;
  // The angle stays a double although the column's format is %d; it is cut to a whole number only
  // when the keys are formed.
  std::optional<double> angle;
  std::optional<double> wavelength;
  Data_record::Values values;
  std::vector<ColumnFault> unusable;
};

// The columns of "Pane_spectral_dataQ". The values are marked written as the query's statements have
// them; spectral rows are never written back.
const RecordColumns<SpectralRow>& SpectralColumns() {
  // Only the two reflectances and the outdoor transmittance are noted when unusable. The two sub
  // values, the angle and the wavelength just become empty.
  static const RecordColumns<SpectralRow> columns{
      {"PaneID", "%d", kReadOnly, &SpectralRow::paneId, WholeNumber{}},
      {"Angle", "%d", kReadOnly, &SpectralRow::angle, Finite{}},
      {"wavelength", "%f", kWritten, &SpectralRow::wavelength, Finite{}},
      {"reflection_indoor", "%f", kWritten, At(&SpectralRow::values, Data_record::kReflectionIndoor), FiniteNoted{}},
      {"reflection_outdoor", "%f", kWritten, At(&SpectralRow::values, Data_record::kReflectionOutdoor), FiniteNoted{}},
      {"transmission_outdoor", "%f", kWritten, At(&SpectralRow::values, Data_record::kTransmissionOutdoor), FiniteNoted{}},
      {"reflection_sub", "%f", kWritten, At(&SpectralRow::values, Data_record::kReflectionSub), Finite{}},
      {"transmission_sub", "%f", kWritten, At(&SpectralRow::values, Data_record::kTransmissionSub), Finite{}}};
  return columns;
}

}  // namespace

Data_record_int::Data_record_int(Data_record_intTable* table, std::int32_t paneId, std::int32_t angle,
                                 const std::array<std::optional<double>, kValueCount>& values,
                                 std::optional<ColumnFault> angleFault, std::vector<ColumnFault> unusable)
    : table_(table),
      paneId_(paneId),
      angle_(angle),
      angleFault_(std::move(angleFault)),
      unusable_(std::move(unusable)),
      values_{} {
  // A missing value is stored as 0 with its known bit off, which tells it apart from a measured 0.
  // No set bit is turned on here, so a record just read has nothing to write.
  for (std::size_t i = 0; i < values.size(); ++i) {
    values_[i] = values[i].value_or(0.0);
    known_[i] = values[i].has_value();
  }
}

// Searches the faults noted at reading, so a later setter call does not change the answer.
std::optional<ColumnFault> Data_record_int::UnusableValue(Value value) const {
  // The fault names the column as the database does, which may differ in letter case.
  for (const ColumnFault& fault : unusable_)
    if (qor::ado::SameIgnoringCase(fault.column, ColumnName(value))) return fault;
  return std::nullopt;
}

// The first value, 0, is found at position 2 and the last, 11, at position 13. Another key column
// would need a new offset here.
const std::string& Data_record_int::ColumnName(Value value) {
  // The list holds the two keys, then the twelve values in their order.
  return AngleColumns().Columns().at(2 + static_cast<std::size_t>(value)).Name();
}

// Returns 0 without a table, after a message. The set marks are not cleared by a write, so a
// second call writes the same values again.
int Data_record_int::Update() {
  if (!table_) {
    ShowMessage("Data_record_int not available", "Error", MB_OK);
    return 0;
  }
  return table_->Update(*this);
}

// The fault is moved to the heap only when there is one, and copies of the record share it
// unchanged.
Data_record::Data_record(Data_recordTable* table, std::int32_t paneId, std::optional<double> angle,
                         std::optional<double> wavelength, const Values& values,
                         std::optional<ColumnFault> firstUnusable)
    : table_(table),
      paneId_(paneId),
      angle_(angle),
      wavelength_(wavelength),
      values_(values),
      firstUnusable_(firstUnusable ? std::make_shared<const ColumnFault>(std::move(*firstUnusable)) : nullptr) {}

Data_record_intTable::Data_record_intTable(Database* owner)
    : RecordTable(owner, "Pane_integrated_dataQ", AngleColumns()) {}

// Both keys are needed: with PaneID alone, an update would reach the rows of the pane at every
// angle.
std::string Data_record_intTable::WhereClause() const { return " WHERE PaneID = %d AND Angle = %d"; }

int Data_record_intTable::Update(const TableRecord& tableRecord) {
  // The cast is unchecked, so the caller must pass a Data_record_int.
  const auto& record = static_cast<const Data_record_int&>(tableRecord);
  AngleRow set{record.PaneID(), record.Angle(), {}, {}, {}};
  // Copies set values only. If just the outdoor solar reflectance was set to 0.1, the first entry
  // holds 0.1 and the other eleven stay empty. Copying everything would replace a stored NULL with
  // the 0 it was read as.
  for (std::size_t i = 0; i < set.values.size(); ++i) {
    if (record.IsSet(static_cast<Data_record_int::Value>(i))) set.values[i] = record.AllValues()[i];
  }
  return WriteGiven(AngleColumns(), set);
}

std::vector<int> Data_record_intTable::Keys(const Data_record_int& record) const {
  return {record.PaneID(), record.Angle()};
}

std::unique_ptr<Data_record_int> Data_record_intTable::MakeRecord(const qor::ado::Fields& fields) {
  AngleRow row;
  AngleColumns().Read(row, fields);
  return std::make_unique<Data_record_int>(this, row.paneId, row.angle, row.values, row.fault, std::move(row.unusable));
}

Data_recordTable::Data_recordTable(Database* owner) : RecordTable(owner, "Pane_spectral_dataQ", SpectralColumns()) {}

// Keys are whole numbers, so a wavelength of 550.7 gives 550, while the record keeps the exact
// value.
std::vector<int> Data_recordTable::Keys(const Data_record& record) const {
  return {record.PaneID(), TruncatedKey(record.Angle().value_or(0)), TruncatedKey(record.Wavelength().value_or(0))};
}

std::unique_ptr<Data_record> Data_recordTable::MakeRecord(const qor::ado::Fields& fields) {
  SpectralRow row;
  SpectralColumns().Read(row, fields);
  std::optional<ColumnFault> firstUnusable;
  // Only the first noted fault is kept, as one is enough to name what makes the row unusable; the
  // rest go with the row struct.
  if (!row.unusable.empty()) firstUnusable = std::move(row.unusable.front());
  return std::make_unique<Data_record>(this, row.paneId, row.angle, row.wavelength, row.values,
                                       std::move(firstUnusable));
}

// An empty optional means the table is missing, so callers must test it before they use the list.
std::optional<std::vector<Data_record_int*>> GetDataRecordsInt(std::int32_t paneId, Data_record_intTable* table) {
  return LookupRecords(table, "Data_record_intTable", paneId);
}

std::optional<std::vector<Data_record*>> GetDataRecords(std::int32_t paneId, Data_recordTable* table) {
  return LookupRecords(table, "Data_recordTable", paneId);
}

}  // namespace qor::calc
