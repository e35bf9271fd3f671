#pragma once
// The user's calculation settings: the single row of table Settings.

#include <string>

#include "data/table.h"

namespace qor::calc {

// The eight values of the row, in the order of the Settings read. A flag is set when not 0.
struct SettingsRow {
  int OnlyCen = 0;
  int PreverablyCen = 0;
  int AllOptions = 0;
  int airmass1 = 0;
  int airmass15 = 0;
  int airmass2 = 0;
  int CalculationMethod = 0;  // slat and pleat model: 1 view-factor routine, 2 ray tracing
  int NumberOfRays = 0;       // ray density of the ray tracer
};

// A table without owner, name or columns: it only reads the row through the connection of the
// running call, and lives for the whole process.
class SettingsTable : public Table {
public:
  SettingsTable() : Table(nullptr, "") {}

  // Refreshes the row from the calculation database of the running call: the whole row or nothing.
  // A failed read is shown; a table that cannot be read, an empty table, a failed read and a call
  // outside an exported call keep the values of the last read. 1 when a row was stored, else 0.
  virtual int Read();

  // Replaces all eight values at once: a read either stores a whole row or nothing.
  void StoreRow(const SettingsRow& row) { row_ = row; }
  const SettingsRow& Row() const { return row_; }

  bool OnlyCen() const { return row_.OnlyCen != 0; }
  // 1, 15 (air mass 1.5) or 2 by the first air-mass flag set; 0 when none is.
  double AirMass() const;
  // 1 only CEN methods, 2 preferably CEN, 3 all options, 0 when no mode is set.
  int CalcMode() const;
  int CalculationMethod() const { return row_.CalculationMethod; }
  int NumberOfRays() const { return row_.NumberOfRays; }
  // Why the last read stored no row, naming the setting and its value; empty after a read that
  // stored one or found none.
  const std::string& ReadFailure() const { return readFailure_; }
  // Whether the last read could not open the table (its failure is shown as the provider gives it)
  // or found it without a row (shown by nobody): the values stay, and what needs the user's choice of
  // this call names the table that cannot be read or the missing row.
  bool TableUnreadable() const { return tableUnreadable_; }
  bool RowMissing() const { return rowMissing_; }

private:
  SettingsRow row_;
  std::string readFailure_;
  bool tableUnreadable_ = false;
  bool rowMissing_ = false;
};

}  // namespace qor::calc
