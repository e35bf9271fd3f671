#include "ado/variant.h"

#include <cmath>
#include <limits>
#include <utility>

#include "ado/ado_error.h"
#include "ado/text_compare.h"
#include "format/number_format.h"

namespace qor::ado {
namespace {

// Neither helper returns, so a case that calls one cannot fall into the next and no return value
// is needed after it.
[[noreturn]] void Mismatch() { throw Error(kTypeMismatch, "Type mismatch"); }
[[noreturn]] void NullUsed() { throw Error(kInvalidUseOfNull, "Invalid use of Null"); }

// The shortest printf form of the value with 'minDigits' to 'maxDigits' significant digits that
// reads back as the same value at the given precision.
template <typename Real>
std::string ShortestText(Real value, int minDigits, int maxDigits) {
  std::string text;
  // For 1.0/3.0, 15 digits read back as another value and 16 end the loop. When nothing reads
  // back, as with NaN, which equals nothing, the text with maxDigits is the result.
  for (int digits = minDigits; digits <= maxDigits; ++digits) {
    text = fmt::Format("%.*g", digits, static_cast<double>(value));
    const auto back = fmt::ParseDouble(text);
    if (back && static_cast<Real>(*back) == value) break;
  }
  return text;
}

}  // namespace

Variant Variant::FromBool(bool value) {
  Variant v;
  v.type_ = ValueType::Bool;
  v.value_ = StoredBool(value);
  return v;
}

Variant Variant::FromInt16(std::int16_t value) {
  Variant v;
  v.type_ = ValueType::Int16;
  v.value_ = std::int64_t{value};
  return v;
}

Variant Variant::FromSingle(float value) {
  Variant v;
  v.type_ = ValueType::Single;
  // Widening a float to double is exact, so ToText can narrow it again without loss.
  v.value_ = double{value};
  return v;
}

// The alternative is copied on its own, then moved into the storage, which cannot fail.
Variant::Storage Variant::CopyOf(const Storage& value) {
  return std::visit(
      [](const auto& alternative) {
        auto copy = alternative;
        return Storage(std::in_place_type<decltype(copy)>, std::move(copy));
      },
      value);
}

Variant::Variant(const Variant& other) : type_(other.type_), value_(CopyOf(other.value_)) {}

Variant& Variant::operator=(const Variant& other) {
  // The copy is finished in a temporary before the noexcept move, so type_ and value_ change
  // together or not at all.
  if (this != &other) *this = Variant(other);
  return *this;
}

Variant::Variant(std::int32_t value) : type_(ValueType::Long), value_(std::int64_t{value}) {}
Variant::Variant(double value) : type_(ValueType::Double), value_(value) {}
Variant::Variant(std::string value) : type_(ValueType::Text), value_(std::move(value)) {}
// The pointer must not be null, since a std::string is built from it.
Variant::Variant(const char* value) : Variant(std::string(value)) {}
Variant::Variant(Blob value) : type_(ValueType::Blob), value_(std::move(value)) {}

bool Variant::ToBool() const {
  switch (type_) {
    case ValueType::Null: NullUsed();
    case ValueType::Bool:
    case ValueType::Int16:
    case ValueType::Long: return std::get<std::int64_t>(value_) != 0;
    case ValueType::Single:
    case ValueType::Double: return std::get<double>(value_) != 0.0;
    case ValueType::Text: {
      const std::string& text = std::get<std::string>(value_);
      if (SameIgnoringCase(text, "true")) return true;
      if (SameIgnoringCase(text, "false")) return false;
      return ToDouble() != 0.0;
    }
    case ValueType::Blob: break;
  }
  Mismatch();
}

std::int32_t Variant::ToLong() const {
  switch (type_) {
    case ValueType::Null: NullUsed();
    case ValueType::Bool:
    case ValueType::Int16:
    case ValueType::Long: {
      const std::int64_t value = std::get<std::int64_t>(value_);
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        throw Error(kOverflow, "Overflow");
      }
      return static_cast<std::int32_t>(value);
    }
    case ValueType::Single:
    case ValueType::Double:
    case ValueType::Text: {
      const double rounded = std::nearbyint(ToDouble());  // the default rounding: half to even
      // The range is tested after rounding: 2147483647.4 still fits, 2147483647.5 does not. The
      // condition is negated so that NaN, which fails both comparisons, also throws instead of
      // reaching a cast with undefined behaviour.
      if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())) {
        throw Error(kOverflow, "Overflow");
      }
      return static_cast<std::int32_t>(rounded);
    }
    case ValueType::Blob: break;
  }
  Mismatch();
}

double Variant::ToDouble() const {
  switch (type_) {
    case ValueType::Null: NullUsed();
    case ValueType::Bool:
    case ValueType::Int16:
    case ValueType::Long: return static_cast<double>(std::get<std::int64_t>(value_));
    case ValueType::Single:
    case ValueType::Double: return std::get<double>(value_);
    case ValueType::Text: {
      const auto number = fmt::ParseDouble(std::get<std::string>(value_));
      if (!number) Mismatch();
      return *number;
    }
    case ValueType::Blob: break;
  }
  Mismatch();
}

std::string Variant::ToText() const {
  switch (type_) {
    case ValueType::Null: NullUsed();
    case ValueType::Bool: return std::get<std::int64_t>(value_) != 0 ? "True" : "False";
    case ValueType::Int16:
    case ValueType::Long: return fmt::Format("%lld", static_cast<long long>(std::get<std::int64_t>(value_)));
    // Narrowed to float first, so that reading back is judged at single precision: 0.1f gives
    // "0.1", not the digits of its widened double.
    case ValueType::Single: return ShortestText(static_cast<float>(std::get<double>(value_)), 7, 9);
    case ValueType::Double: return ShortestText(std::get<double>(value_), 15, 17);
    case ValueType::Text: return std::get<std::string>(value_);
    case ValueType::Blob: break;
  }
  Mismatch();
}

const Blob& Variant::ToBlob() const {
  // Null is a type mismatch here too, unlike in the other conversions. The reference returned
  // points into this value and lasts no longer than its storage.
  if (type_ != ValueType::Blob) Mismatch();
  return std::get<Blob>(value_);
}

}  // namespace qor::ado
