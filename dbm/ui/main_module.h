#pragma once
// The start of the database manager.

namespace qor::dbm::MainModule {

// Shows the splash window, creates the process-wide objects, creates and loads the main window
// (deleted when it closes), hands its file dialog to the open commands, closes the splash window, turns
// the user mode on and shows the main window. Returns 0; the program then runs while the main window
// is open. When a process-wide object cannot be created, shows one box with the error's number and
// description, creates no main window and returns 1.
int Main();

}  // namespace qor::dbm::MainModule
