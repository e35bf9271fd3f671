#pragma once
// Why a column of a record's row cannot be used: its name, the value as it is stored and what is
// wrong with it under the rule of its physics. A record keeps the first such column of its row and is
// refused by whatever would compute with it, with one message naming the record and this column.

#include <optional>
#include <string>
#include <string_view>

#include "ado/ado_error.h"
#include "ado/variant.h"

namespace qor::calc {

struct ColumnFault {
  std::string column;
  std::string value;   // as stored: NULL, 'x', nan, -26
  std::string reason;  // "is not a number", "is negative", ...
  std::string place = "";  // the row of a detail table, e.g. "at 0 degrees"; empty for the record's own row

  // "flux 'x' is not a number"; "transmission_solar_outdoor 1.5 at 0 degrees is not within 0 to 1"
  std::string Text() const { return column + " " + value + Placed() + " " + reason; }
  // "flux 'x' of layer 4 is not a number": the column of the named record.
  std::string Text(const std::string& record) const {
    return column + " " + value + Placed() + " of " + record + " " + reason;
  }

private:
  std::string Placed() const { return place.empty() ? "" : " " + place; }
};

// A row refused whole while it is read, because of one column: the table that reads it shows the text
// once and remembers the key, so that the record is neither used nor looked up again in the call and
// whoever asked for it knows that it was refused rather than missing.
class RecordRefused : public qor::ado::Error {
public:
  // record: its kind and key as the text names it, e.g. "Gas 2".
  RecordRefused(int key, const std::string& record, const ColumnFault& fault)
      : Error(qor::ado::kTypeMismatch, record + ": " + fault.Text() + "; the record is not used"), key_(key) {}
  int Key() const { return key_; }

private:
  int key_;
};

// The stored value as a message shows it: NULL, a text in quotes, a number in its shortest form.
std::string StoredValueText(const qor::ado::Variant& value);

// A number as a message shows it: a value that is a single (a column stored as one) as that single,
// 0.15 rather than 0.15000000596046448; any other in its shortest form.
std::string NumberText(double value);

// A sum of stored values as a message shows it, without the noise of the addition: rounded to a
// single when every term is one (0.1 + 0.900003 stored as singles is 1.000003), else to 15 digits.
std::string SumText(double first, double second);

// How far above 1 two fractions stored as singles may add up by their rounding alone: a sum within it
// is taken as 1. A single fraction has no such tolerance, since a single rounds to at most 1.
inline constexpr double kStoredSumRounding = 1e-6;

// The reflectance and transmittance of one side of a measured row: each must lie within 0 to 1, with
// no tolerance, and the two add up to at most 1 within kStoredSumRounding. A value that is none is not
// checked. The fault names the column (for the sum both, e.g. "reflection_outdoor +
// transmission_outdoor 1.8 is more than 1"); the caller names the row by its place.
std::optional<ColumnFault> SideFault(std::string_view reflectanceColumn, std::optional<double> reflectance,
                                     std::string_view transmittanceColumn, std::optional<double> transmittance);

// Where a number must lie by its physics; the finite values outside the bound are refused.
enum class PhysicalBound {
  kAny,                // any finite value
  kNotNegative,        // convection coefficients, irradiance, openings, flux
  kTemperature,        // temperatures of environments and gaps [degrees Celsius], see kTemperatureRange
  kTilt,               // the tilt of a glazing [degrees], see kTiltRange
};

// The values a number in degrees may take, both ends included.
struct DegreeRange {
  double lowest, highest;
};

// The temperatures the calculation holds valid [degrees Celsius]. They enclose every climate (outdoor
// air, night sky, room), and within them its physics holds: the surfaces' own emission stays in the
// long-wave band, the panes' and gases' data of room temperature stay near what the materials do, and
// no radiative coefficient exceeds 4 sigma (373 K)^3 = 12 W/(m2.K).
inline constexpr DegreeRange kTemperatureRange{-100.0, 100.0};

// The tilts of a glazing [degrees]: 0 vertical, 90 horizontal with the heat flowing up, -90 horizontal
// with the heat flowing down; beyond 90 either way the glazing turned over, up to vertical again at
// 180 and -180. A tilt beyond describes no other glazing.
inline constexpr DegreeRange kTiltRange{-180.0, 180.0};

// The reason a number breaks its bound or the range of the calculation, none when it is usable. With
// singlePrecision, a value beyond the range of a single-precision number (the node network's) is
// refused as well.
std::optional<std::string> NumberFault(double value, PhysicalBound bound, bool singlePrecision);

}  // namespace qor::calc
