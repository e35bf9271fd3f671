#pragma once
// The record of a recording run: one line per observed event, appended to the file that the
// environment variable QOR_RECORD_FILE names (nothing is recorded when it is not set). Line breaks
// inside an event are written as \n.

#include <string>

class QWidget;

namespace probe::testing {

void Record(const std::string& line);

// The driver's window as found among the top-level widgets by its Qt object name; null when gone.
QWidget* DriverWindow();

// "QorWClass 'Calculating Window Properties'": object name and title of a window, or "none".
std::string Describe(const QWidget* window);

// The status text the driver's window shows now.
std::string DriverStatus();

// Records each popup of the driver's menu bar, "menu TITLE: ITEM|ITEM|...", or "menu none".
void RecordMenu();

}  // namespace probe::testing
