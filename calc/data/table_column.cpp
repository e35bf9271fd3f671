/*
 * Splits a statement template at its placeholders and puts converted values in their places,
 * either as bound parameters or as readable text. Binding and filling take the same path: split,
 * compare the counts, then walk the pieces and convert each value to its placeholder's kind. Piece
 * i ends with placeholder i and so takes value i, which is why the counts are compared before a
 * value is read.
 */
#include "data/table_column.h"

#include <cmath>
#include <optional>

#include "ado/ado_error.h"
#include "format/number_format.h"

namespace qor::calc {

using qor::ado::Variant;

namespace {

enum class Placeholder { Whole, Real, Text };

// A piece of template text followed by the placeholder that ends it (none for the last piece).
struct Segment {
  std::string literal;
  std::optional<Placeholder> placeholder;
};

// N placeholders give N + 1 segments, the last without one, even for an empty template. "a =
// '%s';" becomes "a = " with Text, then ";". The quotes go with the placeholder, since a '?'
// between quotes would be a text in SQL and not a parameter. A '%' that starts none of the three
// forms stays literal.
std::vector<Segment> SplitTemplate(const std::string& templ) {
  std::vector<Segment> segments(1);
  for (std::size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] == '%' && i + 1 < templ.size()) {
      const char kind = templ[i + 1];
      if (kind == 'd' || kind == 'f') {
        segments.back().placeholder = kind == 'd' ? Placeholder::Whole : Placeholder::Real;
        segments.emplace_back();
        ++i;
        continue;
      }
      std::string& literal = segments.back().literal;
      if (kind == 's' && !literal.empty() && literal.back() == '\'' && i + 2 < templ.size() && templ[i + 2] == '\'') {
        literal.pop_back();
        segments.back().placeholder = Placeholder::Text;
        segments.emplace_back();
        // This jump and the loop's own step together pass the three characters %s'.
        i += 2;
        continue;
      }
    }
    segments.back().literal += templ[i];
  }
  return segments;
}

void CheckCount(std::size_t placeholders, std::size_t values, const std::string& templ) {
  if (placeholders != values) {
    throw qor::ado::Error(qor::ado::kUnspecifiedError,
                          qor::fmt::Format("%zu values for %zu placeholders in: ", values, placeholders) + templ);
  }
}

// A Null value reads as an empty text, and an empty text as the number 0.
bool IsEmpty(const Variant& value) { return value.IsNull() || (value.IsText() && value.ToText().empty()); }

// A Null is turned into 0, 0.0 or an empty text here, so a bound statement writes a value where
// the record had none, not a NULL.
Variant AsKind(Placeholder kind, const Variant& value) {
  switch (kind) {
    case Placeholder::Whole: return IsEmpty(value) ? Variant(0) : Variant(value.ToLong());
    case Placeholder::Real: return IsEmpty(value) ? Variant(0.0) : Variant(value.ToDouble());
    case Placeholder::Text: return value.IsNull() ? Variant("") : Variant(value.ToText());
  }
  return value;
}

// The column a placeholder stands for: the name before " = " at the end of the text before it.
std::string ColumnBefore(const std::string& literal) {
  // In "UPDATE T SET a = " the last character that is no blank or '=' is the a, and the blank
  // before it is the separator, so the result is "a".
  const std::size_t end = literal.find_last_not_of(" =");
  if (end == std::string::npos) return "";
  const std::size_t separator = literal.find_last_of(" ,(", end);
  const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
  return literal.substr(start, end - start + 1);
}

// SQLite would store a NaN as NULL and an infinity as a value that poisons every later read.
void CheckFinite(const Variant& value, const std::string& literal, const std::string& templ) {
  if (std::isfinite(value.ToDouble())) return;
  throw qor::ado::Error(qor::ado::kOverflow, "The value for " + ColumnBefore(literal) +
                                                 " is not a finite number and is not written: " + templ);
}

}  // namespace

TableColumn::TableColumn(int number_, std::string name_, std::string format_, int writeFlag_, int readFlag_)
    : number(number_), name(std::move(name_)), format(format_ == "%b" ? "%d" : std::move(format_)),
      writeFlag(writeFlag_), readFlag(readFlag_) {}

// The split gives at least one segment, so the count is never negative.
int PlaceholderCount(const std::string& templ) { return static_cast<int>(SplitTemplate(templ).size()) - 1; }

BoundStatement BindTemplate(const std::string& templ, const std::vector<Variant>& values) {
  const std::vector<Segment> segments = SplitTemplate(templ);
  CheckCount(segments.size() - 1, values.size(), templ);
  BoundStatement bound;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    bound.sql += segments[i].literal;
    if (!segments[i].placeholder) continue;
    bound.sql += '?';
    bound.parameters.push_back(AsKind(*segments[i].placeholder, values[i]));
    // The check needs the converted value: a text such as "1e999" becomes infinite only in AsKind.
    if (*segments[i].placeholder == Placeholder::Real) CheckFinite(bound.parameters.back(), segments[i].literal, templ);
  }
  return bound;
}

std::string FillTemplate(const std::string& templ, const std::vector<Variant>& values) {
  const std::vector<Segment> segments = SplitTemplate(templ);
  CheckCount(segments.size() - 1, values.size(), templ);
  std::string text;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    text += segments[i].literal;
    if (!segments[i].placeholder) continue;
    const Variant value = AsKind(*segments[i].placeholder, values[i]);
    switch (*segments[i].placeholder) {
      case Placeholder::Whole: text += qor::fmt::Format("%d", value.ToLong()); break;
      case Placeholder::Real: text += qor::fmt::Format("%f", value.ToDouble()); break;
      // SplitTemplate took the quotes off with the placeholder, so they are put back here.
      case Placeholder::Text: text += "'" + value.ToText() + "'"; break;
    }
  }
  return text;
}

}  // namespace qor::calc
