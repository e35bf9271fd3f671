#pragma once
// The guard against numbers the calculation cannot use. Every measured value and stored result that
// a record reads passes through FiniteField: a NULL, an empty text, a text that is not a number and a
// NaN or infinity (SQLite stores 1e999 as infinity) all read as no value, never as 0 and never as a
// NaN that would spread through a calculation. The write side needs nothing of the caller: BindTemplate
// refuses a real that is not finite, so a write-back of such a value fails and the call is taken back.
//
// Record readers of measured data use MeasuredValueCheck: it turns each read value into the value to
// compute with and shows, once per element, what could not be used and what was clamped, e.g.
//
//   MeasuredValueCheck check("Pane " + std::to_string(paneId));
//   for (const Data_record* record : records) {
//     const MeasuredValueCheck::Where where{record->Angle(), record->Wavelength()};
//     const std::optional<double> t = check.Take(record->TransmissionOutdoor(), where);
//     if (!t) ...;  // leave out the point; the band that holds where.wavelength is not computed
//   }
//   check.Show();

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ado/recordset.h"

namespace qor::calc {

// The finite number of the field with the 0-based index in the current row, or none. Throws
// qor::ado::Error only when there is no such column or no current row.
std::optional<double> FiniteField(const qor::ado::Fields& fields, int columnIndex);
// The finite number of a stored value, or none, by the same rule.
std::optional<double> FiniteValue(const qor::ado::Variant& value);

// A number that must be there and be finite: a NULL throws qor::ado::Error ("Invalid use of Null"), a
// text that is not a number "Type mismatch", a NaN or infinity "not a finite number"; the texts name
// neither record nor column (RecordColumns::ReadNamed adds them).
double FiniteNumberField(const qor::ado::Fields& fields, int columnIndex);


class MeasuredValueCheck {
public:
  // Where a measured value lies; a key that could not be read is none.
  struct Where {
    std::optional<double> angle;       // degrees
    std::optional<double> wavelength;  // nm
    const char* band = nullptr;        // a band value ("solar", ...) in place of a wavelength
  };

  // The element named in the messages, e.g. "Pane 3".
  explicit MeasuredValueCheck(std::string element) : element_(std::move(element)) {}

  // The value to compute with: a finite value clamped into 0..1, or none for no value (noted).
  std::optional<double> Take(std::optional<double> value, const Where& where);
  // Notes a value that cannot be used for a reason of the caller's (a key that could not be read).
  void NoteUnusable(const Where& where);

  std::size_t UnusableCount() const { return unusable_; }
  std::size_t ClampedCount() const { return clamped_; }
  // At most two boxes: the first value that could not be used (caption "Error"), and the first one
  // clamped (caption "QOR message"), each with the count of such values.
  void Show() const;

private:
  std::string element_;
  std::size_t unusable_ = 0, clamped_ = 0;
  Where firstUnusable_, firstClamped_;
};

}  // namespace qor::calc
