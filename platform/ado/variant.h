#pragma once
// A field value or statement parameter: the typed values a database column can hold, with the
// conversions that the record readers use. Yes/no values are stored as -1 (true) and 0, as the
// product's database engine always stored them; any non-zero number reads as true.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qor::ado {

enum class ValueType { Null, Bool, Int16, Long, Single, Double, Text, Blob };

using Blob = std::vector<std::uint8_t>;

class Variant {
public:
  Variant() = default;  // Null
  static Variant FromBool(bool value);
  static Variant FromInt16(std::int16_t value);
  static Variant FromSingle(float value);
  Variant(std::int32_t value);  // Long
  Variant(double value);        // Double
  Variant(std::string value);   // Text
  Variant(const char* value);   // Text
  Variant(Blob value);          // Blob
  // A copy that cannot get its memory throws std::bad_alloc and leaves the target as it was. (The
  // standard library's own copy of the value's storage is unsafe there: its failure destroys a value
  // that was never made.)
  Variant(const Variant& other);
  Variant& operator=(const Variant& other);
  Variant(Variant&&) noexcept = default;
  Variant& operator=(Variant&&) noexcept = default;
  ~Variant() = default;

  ValueType Type() const { return type_; }
  bool IsNull() const { return type_ == ValueType::Null; }
  bool IsText() const { return type_ == ValueType::Text; }

  // Conversions; each throws Error (type mismatch, overflow, invalid use of Null) where the value
  // has no such reading. Reals become whole numbers by rounding half to even; a text is read as a
  // number with '.' as the decimal separator.
  bool ToBool() const;
  std::int32_t ToLong() const;
  double ToDouble() const;
  std::string ToText() const;  // numbers in the shortest form that reads back; Bool as "True"/"False"
  const Blob& ToBlob() const;

  // The integer that a yes/no value is stored as: -1 or 0.
  static constexpr std::int64_t StoredBool(bool value) { return value ? -1 : 0; }

  friend bool operator==(const Variant&, const Variant&) = default;

private:
  using Storage = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;
  static Storage CopyOf(const Storage& value);

  ValueType type_ = ValueType::Null;
  Storage value_;
};

}  // namespace qor::ado
