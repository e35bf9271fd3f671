#include "settings_table.h"

#include "data/database.h"
#include "data/finite_value.h"
#include "data/record_columns.h"
#include "data/show_message.h"

#include <iterator>
#include <optional>

namespace qor::calc {

int SettingsTable::Read() {
  readFailure_.clear();
  tableUnreadable_ = false;
  rowMissing_ = false;
  if (!CurrentDatabase) return 0;
  if (!RecordsetOpen(*this,
                     "Select OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, "
                     "CalculationMethod, NumberOfRays From Settings;")) {
    tableUnreadable_ = true;
    return 0;
  }
  int stored = 0;
  try {
    if (const qor::ado::Fields* fields = GetRowFields(*this)) {
      // Converted into a copy first, so that a value that cannot be read leaves all eight as they were.
      SettingsRow row;
      int* const values[] = {&row.OnlyCen,   &row.PreverablyCen, &row.AllOptions,        &row.airmass1,
                             &row.airmass15, &row.airmass2,      &row.CalculationMethod, &row.NumberOfRays};
      // A NULL is a failure, not a 0; the failure names the setting and its value.
      struct {
        std::optional<ColumnFault> fault;
      } read;
      for (int column = 0; column < static_cast<int>(std::size(values)) && !read.fault; ++column)
        CheckedWholeNumber{}(*values[column], *fields, column, read);
      if (read.fault) {
        readFailure_ = "Settings: " + read.fault->Text();
        ShowMessage(readFailure_ + "; the settings read before stay in use, and no shading is calculated by the "
                                   "slat and pleat model",
                    "QOR error message", MB_OK | MB_ICONWARNING);
      } else {
        StoreRow(row);
        stored = 1;
      }
    } else {
      rowMissing_ = true;
    }
  } catch (const qor::ado::Error& error) {
    readFailure_ = error.Description();
    ShowErrors(error);
  } catch (...) {
    RecordsetClose(*this);  // the table lives on to the next call, which reads again
    throw;
  }
  RecordsetClose(*this);
  return stored;
}

double SettingsTable::AirMass() const {
  if (row_.airmass1 != 0) return 1;
  if (row_.airmass15 != 0) return 15;
  if (row_.airmass2 != 0) return 2;
  return 0;
}

int SettingsTable::CalcMode() const {
  if (row_.OnlyCen != 0) return 1;
  if (row_.PreverablyCen != 0) return 2;
  if (row_.AllOptions != 0) return 3;
  return 0;
}

}  // namespace qor::calc
