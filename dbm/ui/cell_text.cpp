#include "cell_text.h"

#include <algorithm>
#include <cmath>

#include "format/number_format.h"
#include "records/text_utility.h"

namespace qor::dbm {
namespace {

// The text of a number: 15 significant digits (7 for single precision) without trailing zeros, '.' as
// the decimal separator, and the exponent form below 1E-04 and from 1E+15 (1E+07) on, as in 1E-05.
std::string NumberText(double value, bool singlePrecision) {
  if (value == 0) return "0";  // also -0
  return singlePrecision ? fmt::Format("%.7G", value) : fmt::Format("%.15G", value);
}

}  // namespace

std::string CellText(const ado::Variant& value, bool identifier) {
  using ado::ValueType;
  switch (value.Type()) {
    case ValueType::Null: return "-";
    case ValueType::Blob: return "< >";
    default: break;
  }
  if (identifier) return value.ToText();
  double x = 0;
  if (value.IsText()) {
    const auto number = Utility::ReadNumber(value.ToText());
    if (!number) return value.ToText();
    x = *number;
  } else {
    x = value.ToDouble();
  }
  // A single-precision value in its own digits: 0.84 shows 0.84, not the digits of its double.
  std::string text = NumberText(x, value.Type() == ValueType::Single);
  if (std::fabs(x) >= 1 && std::fabs(x) < 100) text.resize(std::min<std::size_t>(text.size(), 4));
  return text;
}

}  // namespace qor::dbm
