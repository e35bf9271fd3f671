/*
 * Turns stored values into finite numbers, or into none, and gathers what a measured element could
 * not use. MeasuredValueCheck counts the unusable and the clamped values separately and keeps the
 * place of the first of each, so that Show can report a whole series in two boxes at most.
 */
#include "data/finite_value.h"

#include <algorithm>
#include <cmath>

#include "ado/ado_error.h"
#include "format/number_format.h"
#include "data/show_message.h"

namespace qor::calc {

namespace {

// A band takes precedence over a wavelength: 30 and 550 give "30 degrees and 550 nm", with a band
// "30 degrees in the solar band".
std::string Place(const MeasuredValueCheck::Where& where) {
  const std::string angle = where.angle ? qor::fmt::Format("%g degrees", *where.angle) : "an unreadable angle";
  if (where.band) return angle + " in the " + where.band + " band";
  const std::string wavelength =
      where.wavelength ? qor::fmt::Format("%g nm", *where.wavelength) : "an unreadable wavelength";
  return angle + " and " + wavelength;
}

std::string Others(std::size_t count, const char* what) {
  if (count <= 1) return "";
  return qor::fmt::Format(" (%zu %s in all)", count, what);
}

}  // namespace

std::optional<double> FiniteField(const qor::ado::Fields& fields, int columnIndex) {
  return FiniteValue(fields.Item(columnIndex));
}

std::optional<double> FiniteValue(const qor::ado::Variant& value) {
  // Empty values are sorted out before the conversion, so that none can come back as the number 0.
  if (value.IsNull() || (value.IsText() && value.ToText().empty())) return std::nullopt;
  double number = 0;
  try {
    number = value.ToDouble();
  } catch (const qor::ado::Error&) {
    return std::nullopt;  // a text that is not a number, or a blob
  }
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

double FiniteNumberField(const qor::ado::Fields& fields, int columnIndex) {
  const qor::ado::Variant& value = fields.Item(columnIndex);
  if (value.IsNull()) throw qor::ado::Error(qor::ado::kInvalidUseOfNull, "Invalid use of Null");
  if (value.IsText() && value.ToText().empty()) throw qor::ado::Error(qor::ado::kTypeMismatch, "Type mismatch");
  const double number = value.ToDouble();
  if (!std::isfinite(number)) throw qor::ado::Error(qor::ado::kOverflow, "not a finite number");
  return number;
}

// Expects a finite value, as FiniteField gives it: clamping would let a NaN through. A value of
// 1.02 becomes 1 and is counted; exactly 0 or 1 is not.
std::optional<double> MeasuredValueCheck::Take(std::optional<double> value, const Where& where) {
  if (!value) {
    NoteUnusable(where);
    return std::nullopt;
  }
  const double clamped = std::clamp(*value, 0.0, 1.0);
  if (clamped != *value && clamped_++ == 0) firstClamped_ = where;
  return clamped;
}

// Only the pointer to the band's name is kept, so that text must live until Show.
void MeasuredValueCheck::NoteUnusable(const Where& where) {
  if (unusable_++ == 0) firstUnusable_ = where;
}

// The counts are not reset, so a second call shows the same boxes again.
void MeasuredValueCheck::Show() const {
  if (unusable_ > 0)
    ShowMessage(element_ + ": the measured value at " + Place(firstUnusable_) +
                    " is missing or not a finite number" + Others(unusable_, "such values") +
                    "; the bands that need it are not calculated",
                "Error", MB_OK);
  if (clamped_ > 0)
    ShowMessage(element_ + ": the measured value at " + Place(firstClamped_) + " lies outside 0 to 1" +
                    Others(clamped_, "such values") + "; it is taken as the nearer of 0 and 1",
                "QOR message", MB_OK | MB_ICONINFORMATION);
}

}  // namespace qor::calc
