#pragma once
// The one list of a record table's columns. Each entry gives a column's name, its placeholder in the
// statements, whether an UPDATE writes it, the part of the record that holds it and the rule it is
// read with. The table's column descriptors, the reading of a row and the values of its UPDATE all
// come from the list; the order of the list is the order of the SELECT and SET lists, and a row is
// read column by column in that order. For instance, the window systems:
//
//   const RecordColumns<Window_system>& WindowSystemColumns() {
//     static const RecordColumns<Window_system> columns{
//         {"Window_system_id", "%d", kReadOnly, &Window_system::Window_system_id, WholeNumber{}},
//         {"name", "'%s'", kReadOnly, &Window_system::name, Text{}},
//         {"u_value", "%f", kWritten, &Window_system::u_value, Real{}},
//         ...
//     };
//     return columns;
//   }
//
// A list is built at its first use, as above, not when the library is loaded: building it allocates,
// and an allocation that fails while a program loads the library would end that program. The first
// use is inside an exported call, whose guard reports memory that runs out; the next use builds the
// list again.
//
// The part is a pointer to a data member, At(array, index) for an element of an array member, or any
// function that gives a reference into the record. A record with public members is read in place,
// and its table writes the UPDATE from the list. A record that its constructor makes is read into a
// row struct of the table's own first, and the list is over that row; such a table is never written,
// or writes in part (RecordTable::WriteGiven).
//
// A rule is a function object called as rule(member, fields, index), or as rule(member, fields,
// index, record) when it needs what was read of the record before; it reads the field at the SELECT
// position into the member, whose type it names. The rules the tables share are below; a table keeps
// a rule of its own beside its list. A check of a column's values (a range, say) belongs in its rule.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ado/ado_error.h"
#include "ado/recordset.h"
#include "ado/variant.h"
#include "data/column_fault.h"
#include "data/database.h"
#include "data/finite_value.h"
#include "data/table_column.h"

namespace qor::calc {

enum Writing { kReadOnly, kWritten };

// Reading rules.

// A NULL, and an empty text (a NULL as some tools write it): the field holds no value.
inline bool HoldsNoValue(const qor::ado::Variant& value) { return value.IsNull() || (value.IsText() && value.ToText().empty()); }

// NULL and an empty text as 0.
struct WholeNumber {
  void operator()(std::int32_t& member, const qor::ado::Fields& fields, int index) const {
    member = FieldAsLong(fields, index);
  }
};
struct Real {
  void operator()(double& member, const qor::ado::Fields& fields, int index) const {
    member = FieldAsDouble(fields, index);
  }
};
// NULL as an empty text.
struct Text {
  void operator()(std::string& member, const qor::ado::Fields& fields, int index) const {
    member = FieldAsText(fields, index);
  }
};
// None for a NULL, an empty text, a text that is not a number, and a NaN or infinity (FiniteField).
struct Finite {
  void operator()(std::optional<double>& member, const qor::ado::Fields& fields, int index) const {
    member = FiniteField(fields, index);
  }
};
// A number that must be there and be finite (FiniteNumberField).
struct FiniteNumber {
  void operator()(double& member, const qor::ado::Fields& fields, int index) const {
    member = FiniteNumberField(fields, index);
  }
};
// NULL and an empty text as 0, as Real; a text that is not a number and a NaN or infinity fail.
struct FiniteReal {
  void operator()(double& member, const qor::ado::Fields& fields, int index) const {
    const qor::ado::Variant& value = fields.Item(index);
    member = HoldsNoValue(value) ? 0.0 : FiniteNumberField(fields, index);
  }
};
// The rules of records that are refused whole when a column cannot be used. The record (the list's
// target) has a member `std::optional<ColumnFault> fault`: a rule notes the first column that fails
// there and leaves the member as it was, and the row is read to its end all the same, so that what
// computes with the record refuses it with one message naming the record and the column.
template <class Target>
void NoteFault(Target& target, const qor::ado::Fields& fields, int index, std::string reason) {
  if (!target.fault) target.fault = ColumnFault{fields.Name(index), StoredValueText(fields.Item(index)), std::move(reason)};
}

// Why the stored value is no number within the bound: "is not a number" for a NULL, an empty text, a
// text that is not a number and a blob, else what NumberFault says of the number. None when it is
// one, which is then given in number.
inline std::optional<std::string> CheckedValueFault(const qor::ado::Variant& value, PhysicalBound bound,
                                                    bool singlePrecision, double& number) {
  if (HoldsNoValue(value)) return "is not a number";
  try {
    number = value.ToDouble();
  } catch (const qor::ado::Error&) {
    return "is not a number";
  }
  return NumberFault(number, bound, singlePrecision);
}

// A number within the bound of its physics. A NULL, a text that is not a number, a NaN or infinity
// and a value outside the bound are noted; where the record's NULL (or empty text) means none, it
// reads as 0. With singlePrecision a value beyond the single-precision range is noted too.
struct CheckedNumber {
  PhysicalBound bound = PhysicalBound::kAny;
  bool nullAsZero = false;
  bool singlePrecision = false;
  template <class Target>
  void operator()(double& member, const qor::ado::Fields& fields, int index, Target& target) const {
    const qor::ado::Variant& value = fields.Item(index);
    if (nullAsZero && HoldsNoValue(value)) {
      member = 0;
      return;
    }
    double number = 0;
    if (const std::optional<std::string> reason = CheckedValueFault(value, bound, singlePrecision, number)) {
      NoteFault(target, fields, index, *reason);
      return;
    }
    member = number;
  }
};

// None for a value that is not a finite number, as Finite, and such a value noted in the target's list
// `unusable` as CheckedNumber names it (its column, its value as stored, "is not a number" or "is not a
// finite number"), for whatever computes with the column to name it.
struct FiniteNoted {
  template <class Target>
  void operator()(std::optional<double>& member, const qor::ado::Fields& fields, int index, Target& target) const {
    struct Reading {
      std::optional<ColumnFault> fault;
    } reading;
    double number = 0;
    CheckedNumber{}(number, fields, index, reading);
    if (reading.fault) {
      member.reset();
      target.unusable.push_back(std::move(*reading.fault));
    } else {
      member = number;
    }
  }
};

// A whole number that must be there: a NULL, a value that is not a number and a number beyond the
// range of a whole number are noted; a fraction is rounded.
struct CheckedWholeNumber {
  template <class Target>
  void operator()(std::int32_t& member, const qor::ado::Fields& fields, int index, Target& target) const {
    const qor::ado::Variant& value = fields.Item(index);
    if (HoldsNoValue(value)) {
      NoteFault(target, fields, index, "is not a number");
      return;
    }
    double number = 0;
    try {
      number = value.ToDouble();
    } catch (const qor::ado::Error&) {
      NoteFault(target, fields, index, "is not a whole number");
      return;
    }
    const double rounded = std::nearbyint(number);  // as ToLong rounds
    if (!std::isfinite(number)) NoteFault(target, fields, index, "is not a finite number");
    else if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
      NoteFault(target, fields, index, "is beyond the range of a whole number");
    else
      member = value.ToLong();
  }
};

// A yes/no column stored as a real: the whole part of the magnitude of a finite number, at most the
// largest whole number a flag holds; what CheckedNumber notes is noted, with nullAsZero a NULL is no.
struct CheckedFlag {
  bool nullAsZero = false;
  template <class Target>
  void operator()(std::int32_t& member, const qor::ado::Fields& fields, int index, Target& target) const {
    double value = 0;
    CheckedNumber{PhysicalBound::kAny, nullAsZero}(value, fields, index, target);
    member = static_cast<std::int32_t>(std::min(std::trunc(std::fabs(value)), 2147483647.0));
  }
};

// A number that must be there, within the bound of its physics: a NULL, a text that is not a number,
// a NaN or infinity and a value outside the bound refuse the row (RecordRefused), named by its kind
// and the whole number of its first column, e.g. "Gas 2: Cp4 NULL is not a number". A column whose
// physics also has a highest value refuses a value above it with aboveHighest as the reason.
struct RequiredPhysicalNumber {
  const char* record;
  PhysicalBound bound = PhysicalBound::kAny;
  double highest = std::numeric_limits<double>::infinity();
  const char* aboveHighest = "";
  void operator()(double& member, const qor::ado::Fields& fields, int index) const {
    struct Refusal {
      std::optional<ColumnFault> fault;
    } refusal;
    CheckedNumber{bound}(member, fields, index, refusal);
    if (!refusal.fault && member > highest) NoteFault(refusal, fields, index, aboveHighest);
    if (refusal.fault) {
      const std::int32_t key = FieldAsLong(fields, 0);
      throw RecordRefused(key, std::string(record) + " " + std::to_string(key), *refusal.fault);
    }
  }
};

// Another rule whose failure to read the field is noted, with the reason given.
template <class Rule>
struct Noted {
  Rule rule;
  const char* reason;
  template <class Member, class Target>
  void operator()(Member& member, const qor::ado::Fields& fields, int index, Target& target) const {
    try {
      rule(member, fields, index);
    } catch (const qor::ado::Error&) {
      NoteFault(target, fields, index, reason);
    }
  }
};

// A column that is selected, and never written, but not read into the record.
struct NotRead {};

// The failure of reading the field at the SELECT position, with the record (unless it is empty), the
// column and its value named before the failure's own text: "Frame 1: width = NULL (Invalid use of Null)".
// A text that names them already ("Gas 2: Cp1 is not a finite number; ...") is kept as it is.
inline qor::ado::Error NamedReadError(const qor::ado::Error& error, const std::string& record,
                                      const qor::ado::Fields& fields, int index) {
  const std::string named = (record.empty() ? "" : record + ": ") + fields.Name(index);
  if (error.Description().starts_with(named + " ")) return error;
  return qor::ado::Error(error.Code(), named + " = " + StoredValueText(fields.Item(index)) + " (" + error.Description() + ")");
}

// The part At(&Row::values, i): element i of the array member.
template <class Owner, class Element, std::size_t N>
auto At(std::array<Element, N> Owner::*array, std::size_t index) {
  return [array, index](auto& owner) -> auto& { return (owner.*array).at(index); };
}

template <class Target>
class RecordColumn {
public:
  template <class Part, class Rule>
  RecordColumn(std::string name, std::string format, Writing writing, Part part, Rule rule)
      : name_(std::move(name)),
        format_(std::move(format)),
        writing_(writing),
        read_([part, rule](Target& target, const qor::ado::Fields& fields, int index) {
          auto& member = std::invoke(part, target);
          if constexpr (std::is_invocable_v<const Rule&, decltype(member), const qor::ado::Fields&, int, Target&>)
            rule(member, fields, index, target);
          else
            rule(member, fields, index);
        }),
        value_([part](const Target& target) { return AsValue(std::invoke(part, target)); }) {}
  RecordColumn(std::string name, std::string format, NotRead)
      : name_(std::move(name)), format_(std::move(format)), writing_(kReadOnly) {}

  const std::string& Name() const { return name_; }
  const std::string& Format() const { return format_; }
  bool Written() const { return writing_ == kWritten; }
  void Read(Target& target, const qor::ado::Fields& fields, int index) const {
    if (read_) read_(target, fields, index);
  }
  // The member's value as the statements take it; Null for a column not read, or a value that is none.
  qor::ado::Variant Value(const Target& target) const { return value_ ? value_(target) : qor::ado::Variant(); }

private:
  template <class Member>
  static qor::ado::Variant AsValue(const Member& member) {
    return qor::ado::Variant(member);
  }
  static qor::ado::Variant AsValue(const std::optional<double>& member) {
    return member ? qor::ado::Variant(*member) : qor::ado::Variant();
  }

  std::string name_;
  std::string format_;
  Writing writing_;
  std::function<void(Target&, const qor::ado::Fields&, int)> read_;
  std::function<qor::ado::Variant(const Target&)> value_;
};

template <class Target>
class RecordColumns {
public:
  RecordColumns(std::initializer_list<RecordColumn<Target>> columns) : columns_(columns) {}
  // For lists whose columns follow a pattern.
  void Add(RecordColumn<Target> column) { columns_.push_back(std::move(column)); }

  const std::vector<RecordColumn<Target>>& Columns() const { return columns_; }

  // The descriptors of the table, numbered from 1; every column is selected.
  std::vector<TableColumn> Descriptors() const {
    std::vector<TableColumn> descriptors;
    descriptors.reserve(columns_.size());
    int number = 0;
    for (const RecordColumn<Target>& column : columns_)
      descriptors.emplace_back(++number, column.Name(), column.Format(), column.Written() ? 1 : 0, 1);
    return descriptors;
  }

  // The SELECT position of the column; throws std::out_of_range for a name not in the list.
  int IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (columns_[i].Name() == name) return static_cast<int>(i);
    throw std::out_of_range("no column " + std::string(name));
  }

  // Reads the current row into the target, column by column; a rule that throws ends the reading there.
  void Read(Target& target, const qor::ado::Fields& fields) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) columns_[i].Read(target, fields, static_cast<int>(i));
  }

  // Reads as Read; a rule that fails throws a qor::ado::Error of the same code whose text names the
  // record (unless it is empty: the caller names it), the column and its value and keeps the rule's
  // text, e.g. "Frame 1: width = NULL (Invalid use of Null)".
  void ReadNamed(Target& target, const qor::ado::Fields& fields, const std::string& record) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const int index = static_cast<int>(i);
      try {
        columns_[i].Read(target, fields, index);
      } catch (const qor::ado::Error& error) {
        throw NamedReadError(error, record, fields, index);
      }
    }
  }

  // The values of the UPDATE: each written column's in list order, then those of the first keyCount
  // columns, the keys of the WHERE clause.
  std::vector<qor::ado::Variant> UpdateValues(const Target& target, int keyCount) const {
    std::vector<qor::ado::Variant> values;
    for (const RecordColumn<Target>& column : columns_)
      if (column.Written()) values.push_back(column.Value(target));
    AppendKeys(values, target, keyCount);
    return values;
  }
  void AppendKeys(std::vector<qor::ado::Variant>& values, const Target& target, int keyCount) const {
    for (int i = 0; i < keyCount; ++i) values.push_back(columns_.at(static_cast<std::size_t>(i)).Value(target));
  }

private:
  std::vector<RecordColumn<Target>> columns_;
};

}  // namespace qor::calc
