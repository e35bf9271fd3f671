/*
 * Reads typed values from the current row and turns conversion failures into messages that say
 * where the bad value is stored. Most getters hand a column name and a reader to Converted, which
 * finds the value through Field, runs the reader and, on a failure, adds the column, the stored
 * value and the row's Name. The row holds references to the fields and the connection, so both
 * must outlive it.
 */
#include "dbinterface/source_row.h"

#include <limits>
#include <utility>

#include "automation/automation_error.h"
#include "dbinterface/field_readers.h"
#include "records/program_names.h"

namespace qor::dbm {
namespace {

// A text of 40 is shown whole; one of 41 is shown as its first 40 followed by three dots.
constexpr std::size_t kShownTextLength = 40;

// These three codes blame the stored value itself, so only they gain the column and row in
// Converted.
bool IsConversionFailure(const ado::Error& error) {
  return error.Code() == ado::kTypeMismatch || error.Code() == ado::kInvalidUseOfNull ||
         error.Code() == ado::kOverflow;
}

}  // namespace

std::string StoredValueText(const ado::Variant& value) {
  switch (value.Type()) {
    case ado::ValueType::Null: return "Null";
    case ado::ValueType::Blob: return "binary data";
    case ado::ValueType::Text: {
      const std::string text = value.ToText();
      if (text.size() <= kShownTextLength) return "'" + text + "'";
      return "'" + text.substr(0, kShownTextLength) + "...'";
    }
    default: return value.ToText();
  }
}

std::string MissingColumnText(const std::string& database, std::string_view table, std::string_view column) {
  return "The database " + database + " lacks the column " + std::string(column) + " of " + std::string(table) +
         ", which the manager reads.";
}

SourceRow::SourceRow(const ado::Fields& fields, const ado::Connection& connection, std::string table,
                     std::vector<std::string> keyColumns)
    : fields_(fields), connection_(connection), table_(std::move(table)), keyColumns_(std::move(keyColumns)) {}

const ado::Variant& SourceRow::Field(std::string_view column) const {
  try {
    return fields_.Item(column);
  } catch (const ado::Error& error) {
    // The text is replaced only when the column is truly absent; if IndexOf finds it, the error
    // had another cause and passes unchanged.
    if (error.Code() != ado::kItemNotFound || fields_.IndexOf(column) >= 0) throw;
    throw ado::Error(error.Code(), MissingColumnText(connection_.DataSource(), table_, column), error.Source());
  }
}

std::string SourceRow::Name() const {
  std::vector<std::string> keys;
  for (const std::string& column : keyColumns_) {
    // The index is tested first because Item raises for an absent column, and that error would
    // replace the one being described.
    if (fields_.IndexOf(column) >= 0) keys.push_back(column + " " + StoredValueText(fields_.Item(column)));
  }
  if (keys.empty()) return "a row of " + table_;
  std::string name = "the " + table_ + " row of " + keys.front();
  // Keys A, B and C give "A, B and C": the last one is joined by "and", those between by a comma.
  for (std::size_t i = 1; i < keys.size(); ++i) name += (i + 1 == keys.size() ? " and " : ", ") + keys[i];
  return name;
}

template <class Read>
auto SourceRow::Converted(std::string_view column, Read read) const {
  // Looked up outside the try, so a missing column keeps the text that Field gave it.
  const ado::Variant& value = Field(column);
  try {
    return read(value);
  } catch (const ado::Error& error) {
    if (!IsConversionFailure(error)) throw;
    throw ado::Error(error.Code(),
                     error.Description() + " in column " + std::string(column) + " (" + StoredValueText(value) +
                         ") of " + Name(),
                     error.Source());
  }
}

std::string SourceRow::String(std::string_view column) const { return Converted(column, FieldAsString); }
std::string SourceRow::Text(std::string_view column) const {
  return Converted(column, [](const ado::Variant& value) { return value.ToText(); });
}
double SourceRow::Double(std::string_view column) const { return Converted(column, FieldAsDouble); }
float SourceRow::Single(std::string_view column) const { return Converted(column, FieldAsSingle); }
float SourceRow::NotNegativeSingle(std::string_view column) const {
  const float value = Single(column);
  // Written as a negation so that NaN, which fails every comparison, is refused too; a Null was
  // read as 0 and passes.
  if (!(value >= 0)) {
    throw automation::AutomationError(automation::kInvalidProcedureCall,
                                      "Value below 0 in column " + std::string(column) + " (" +
                                          StoredValueText(Field(column)) + ") of " + Name() +
                                          ", where the manager takes 0 or more",
                                      kProjectSource);
  }
  return value;
}
std::int32_t SourceRow::Long(std::string_view column) const { return Converted(column, FieldAsLong); }
std::int32_t SourceRow::RequiredLong(std::string_view column) const {
  // Calls ToLong directly instead of FieldAsLong, which would turn a Null into 0.
  return Converted(column, [](const ado::Variant& value) { return value.ToLong(); });
}
std::int16_t SourceRow::Integer(std::string_view column) const {
  return Converted(column, [](const ado::Variant& value) {
    const std::int32_t number = value.ToLong();
    // Tested before the cast, which would turn 40000 into -25536. The error is raised inside the
    // reader, so Converted adds the column and row to it.
    if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
      throw ado::Error(ado::kOverflow, "Overflow");
    return static_cast<std::int16_t>(number);
  });
}
bool SourceRow::Bool(std::string_view column) const {
  return Converted(column, [](const ado::Variant& value) { return value.ToBool(); });
}
// Nothing is converted here, so a Null or a value of any type is returned as it is.
const ado::Variant& SourceRow::Value(std::string_view column) const { return Field(column); }

}  // namespace qor::dbm
