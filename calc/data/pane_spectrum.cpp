#include "data/pane_spectrum.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "ado/statement.h"
#include "data/finite_value.h"
#include "data/key_list.h"
#include "data/record_columns.h"

namespace qor::calc {

namespace {

// The columns read, in the order of the query's SELECT list: the place of a row, then the three
// values in the order of the table's columns, so that the first value that cannot be used is the
// one the pane's record would name.
enum Column { kAngle, kWavelength, kReflectionIndoor, kReflectionOutdoor, kTransmissionOutdoor };
constexpr const char* kColumns = "Angle, wavelength, reflection_indoor, reflection_outdoor, transmission_outdoor";

// The finite number of the column, or none: a NULL, an empty text, a text that is not a number, a
// blob, a NaN or an infinity (the rule Finite of the record).
std::optional<double> FiniteColumn(const qor::ado::Statement& row, int column) {
  if (const std::optional<double> number = row.ColumnNumber(column); number && std::isfinite(*number)) return number;
  return FiniteValue(row.Column(column));
}

// The finite number of the column, or none; what the column holds in place of one is noted as the
// row's first unusable value, unless the row has one already (the rule FiniteNoted of the record).
std::optional<double> NotedColumn(const qor::ado::Statement& row, int column, PaneSpectrumRow& target) {
  if (const std::optional<double> number = row.ColumnNumber(column); number && std::isfinite(*number)) return number;
  const qor::ado::Variant value = row.Column(column);
  double number = 0;
  const std::optional<std::string> reason = CheckedValueFault(value, PhysicalBound::kAny, false, number);
  if (!reason) return number;
  if (!target.firstUnusable)
    target.firstUnusable =
        std::make_shared<const ColumnFault>(ColumnFault{row.ColumnName(column), StoredValueText(value), *reason});
  return std::nullopt;
}

// The key of a row within its pane: its angle and wavelength truncated toward zero, none as 0.
using Key = std::pair<int, int>;

// Whether a key was met before: in constant time while the keys come in ascending order, as the
// query orders its rows, in logarithmic time once one does not.
class KeysMet {
public:
  // True when the key is new.
  bool Insert(Key key) {
    if (others_.empty() && (ascending_.empty() || key > ascending_.back())) {
      ascending_.push_back(key);
      return true;
    }
    if (std::binary_search(ascending_.begin(), ascending_.end(), key)) return false;
    return others_.insert(key).second;
  }

private:
  std::vector<Key> ascending_;  // the keys met up to the first that was not above the one before
  std::set<Key> others_;        // the keys met since
};

}  // namespace

std::optional<PaneSpectrum> GetPaneSpectrum(std::int32_t paneId, Data_recordTable* table) {
  if (!TableAvailable(table, "Data_recordTable")) return std::nullopt;
  PaneSpectrum spectrum{paneId, {}};
  KeysMet keys;
  table->ReadColumnsById(paneId, kColumns, [&](const qor::ado::Statement& row) {
    PaneSpectrumRow read;
    read.angle = FiniteColumn(row, kAngle);
    read.wavelength = FiniteColumn(row, kWavelength);
    if (!keys.Insert({TruncatedKey(read.angle.value_or(0)), TruncatedKey(read.wavelength.value_or(0))})) return;
    read.reflectionIndoor = NotedColumn(row, kReflectionIndoor, read);
    read.reflectionOutdoor = NotedColumn(row, kReflectionOutdoor, read);
    read.transmissionOutdoor = NotedColumn(row, kTransmissionOutdoor, read);
    spectrum.rows.push_back(std::move(read));
  });
  return spectrum;
}

}  // namespace qor::calc
