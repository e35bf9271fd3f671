/*
 * Reduces groups of settings flags to one number each; the first non-zero flag wins, and 0 means
 * none is set.
 */
#include "settings_table.h"

int SettingsTable::Read() { return 1; }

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
