/*
 * Cuts the text of a file into blank-separated tokens, remembers the line of each, and hands them
 * out in order as checked numbers, following a format that tells how many fields each line holds.
 * Every read takes a token with Next, converts it with Number, checks its range and then calls
 * Done, so the place in the format moves on only past an accepted value. Anything wrong ends in an
 * exception from Refuse. Callers read the fields in the order of the format and call End last.
 */
#include "geometry/exchange_fields.h"

#include <array>
#include <climits>
#include <cmath>
#include <numeric>
#include <optional>

#include "format/number_format.h"
#include "geometry/shading_failure.h"

namespace qor::shading {
namespace {

// Carriage returns count as blanks, so they never stick to the last token of a line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A value in a message, in at most 15 significant digits: what a field of the file can hold, never a
// number of hundreds of digits.
std::string Shown(double value) { return fmt::Format("%.15g", value); }

// A token of the file in a message, cut short when long.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 24;
  std::string quoted = "\"";
  quoted.append(text.substr(0, kLongest));
  quoted.append(text.size() > kLongest ? "...\"" : "\"");
  return quoted;
}

std::string OnLine(int line) { return " (line " + std::to_string(line) + ")"; }

constexpr const char* kOpticsSymbols[] = {"tau_dd", "tau_dd_dif", "rho_dd", "rho_dd_dif", "tau_dif", "rho_dif"};

}  // namespace

FieldReader::FieldReader(std::string path, std::string text, std::span<const FormatLine> format)
    : path_(std::move(path)), text_(std::move(text)), format_(format) {
  // The view is of the member, not of the moved-from parameter: the tokens point into text_, which
  // must stay unchanged while they are in use.
  const std::string_view view(text_);
  int line = 1;
  for (std::size_t i = 0; i < view.size();) {
    if (IsBlank(view[i])) {
      if (view[i++] == '\n') ++line;
      continue;
    }
    const std::size_t start = i;
    while (i < view.size() && !IsBlank(view[i])) ++i;
    tokens_.push_back({view.substr(start, i - start), line});
  }
  const int fields = std::accumulate(format_.begin(), format_.end(), 0,
                                     [](int sum, const FormatLine& formatLine) { return sum + formatLine.fields; });
  // With the right total, line breaks are ignored: for lines of 3 and 2 fields, five tokens on one
  // line are accepted. With any other total, the breaks serve to find the line at fault.
  byLines_ = tokens_.size() != static_cast<std::size_t>(fields);
  if (byLines_) RefuseMissingLine();
}

// Returns without refusing when no single missing line explains the file; the reads that follow
// then report the fault where they meet it.
void FieldReader::RefuseMissingLine() const {
  // The file's lines of fields: the first token of each and how many it holds.
  struct TextLine {
    std::size_t first = 0;
    int fields = 0;
  };
  std::vector<TextLine> lines;
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    if (i == 0 || tokens_[i].line != tokens_[i - 1].line) lines.push_back({i, 0});
    ++lines.back().fields;
  }
  if (lines.size() + 1 != format_.size()) return;
  const auto fits = [this](const TextLine& text, const FormatLine& line) {
    if (text.fields != line.fields) return false;
    // The range tells apart lines with equal numbers of fields: a line holding 45 cannot stand for
    // a line of fractions.
    for (std::size_t i = text.first; line.fractions && i < text.first + static_cast<std::size_t>(text.fields); ++i) {
      const std::optional<double> value = fmt::ParseDouble(tokens_[i].text);
      if (!value || !(*value >= 0 && *value <= 1)) return false;
    }
    return true;
  };
  // The lines of the format whose absence the file's lines fit. A file that may lack its last line
  // is refused where it ends, as a file cut short.
  std::vector<std::size_t> missing;
  for (std::size_t absent = 0; absent < format_.size(); ++absent) {
    bool fit = true;
    for (std::size_t i = 0; i < lines.size() && fit; ++i) fit = fits(lines[i], format_[i < absent ? i : i + 1]);
    if (fit) missing.push_back(absent);
  }
  if (missing.empty() || missing.back() + 1 == format_.size()) return;
  std::string numbers, names;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    const char* joint = i == 0 ? "" : i + 1 == missing.size() ? " or " : ", ";
    numbers += joint + std::to_string(missing[i] + 1);
    names += joint + std::string(format_[missing[i]].what);
  }
  Refuse(fmt::Format("line %s (%s) is missing: the file holds %zu lines of fields, its format %zu", numbers.c_str(),
                     names.c_str(), lines.size(), format_.size()));
}

double FieldReader::Real(const char* field) {
  const Token& token = Next();
  const double value = Number(token, field);
  Done();
  return value;
}

float FieldReader::Single(const char* field) {
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // FLT_MAX plus half its last step
  const Token& token = Next();
  const double value = Number(token, field);
  // Checked before the cast, which could otherwise give infinity. A value between FLT_MAX and this
  // limit passes, as it rounds down to FLT_MAX.
  if (std::fabs(value) >= kRoundsToInfinity) OutOfRange(token, field, value, "single precision");
  Done();
  return static_cast<float>(value);
}

int FieldReader::Integer(const char* field) {
  const Token& token = Next();
  const double value = Number(token, field);
  if (value != std::trunc(value))
    Refuse(std::string(field) + " " + Shown(value) + " is not a whole number" + OnLine(token.line));
  // A double holds both limits exactly, so the comparison is exact and the cast below cannot
  // overflow.
  if (value < INT_MIN || value > INT_MAX) OutOfRange(token, field, value, "a 32-bit integer");
  Done();
  return static_cast<int>(value);
}

FaceOpticsLine FieldReader::Optics(const char* face) {
  std::array<float, 6> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string field = std::string(face) + " " + kOpticsSymbols[i];
    const Token& token = Next();
    const double value = Number(token, field);
    // Tested before narrowing, since 1.00000001 would become exactly 1 in single precision and
    // pass.
    if (!(value >= 0 && value <= 1)) Refuse(field + " " + Shown(value) + " lies outside 0 to 1" + OnLine(token.line));
    values[i] = static_cast<float>(value);
    Done();
  }
  return FaceOpticsLine::FromValues(values);
}

void FieldReader::End() const {
  // The message looks at the token before next_, so at least one field must have been read by now.
  if (next_ < tokens_.size())
    Refuse("the file holds an extra field " + Quoted(tokens_[next_].text) + " on line " +
           std::to_string(tokens_[next_].line) + ", after its last line of fields (line " +
           std::to_string(tokens_[next_ - 1].line) + ")");
}

const FieldReader::Token& FieldReader::Next() {
  const FormatLine& formatLine = format_[formatLine_];
  // In the middle of a format line, the next token must be on the same text line. If 3 fields are
  // due and the line ends after 2, fieldsRead_ is 2 and 1 is reported missing.
  if (byLines_ && fieldsRead_ > 0 && (next_ == tokens_.size() || tokens_[next_].line != textLine_)) {
    const int missing = formatLine.fields - fieldsRead_;
    Refuse(fmt::Format("line %d holds %d of its %d fields (%s): %d %s missing", textLine_, fieldsRead_,
                       formatLine.fields, formatLine.what, missing, missing == 1 ? "is" : "are"));
  }
  if (next_ == tokens_.size())
    Refuse(std::string(formatLine.what) + (formatLine.fields == 1 ? " is" : " are") + " missing: " +
           (tokens_.empty() ? std::string("the file holds no field")
                            : "the file ends after line " + std::to_string(tokens_.back().line)));
  if (fieldsRead_ == 0) textLine_ = tokens_[next_].line;
  return tokens_[next_++];
}

void FieldReader::Done() {
  const FormatLine& formatLine = format_[formatLine_];
  // Called once for each accepted field; the extra-field check below waits until the format line
  // is complete.
  if (++fieldsRead_ < formatLine.fields) return;
  fieldsRead_ = 0;
  ++formatLine_;
  if (byLines_ && next_ < tokens_.size() && tokens_[next_].line == textLine_)
    Refuse(fmt::Format("line %d holds an extra field %s after its %d (%s)", textLine_,
                       Quoted(tokens_[next_].text).c_str(), formatLine.fields, formatLine.what));
}

double FieldReader::Number(const Token& token, const std::string& field) const {
  const std::optional<double> value = fmt::ParseDouble(token.text);
  if (!value || !std::isfinite(*value)) Refuse("missing or invalid " + field);
  return *value;
}

// Never returns, and callers depend on that: Number dereferences its value and Next indexes the
// tokens right after their checks.
void FieldReader::Refuse(const std::string& what) const {
  throw ShadingFailure(ShadingStatus::BadContent, path_ + ": " + what);
}

void FieldReader::OutOfRange(const Token& token, const std::string& field, double value, const char* range) const {
  Refuse(field + " " + Shown(value) + " is beyond the range of " + range + OnLine(token.line));
}

}  // namespace qor::shading
