#pragma once
// The process-wide objects of the database manager: created or set at start-up (InitGlobals and
// Main), shared by every part of the program for the whole run, never released explicitly. All of
// them belong to the one GUI thread.

#include <cstdint>
#include <memory>

#include "data_source.h"
#include "ui/window_registry.h"

namespace qor::ado {
class Recordset;
}
namespace qor::CoatGrade {
class CoatGrade_Class;
}
namespace qor::dbm {
class QOR_DatabaseInterface;
class QOR_TextFileInterface;
}  // namespace qor::dbm

namespace qor::dbm::MainModule {

// The number of the next data-source key; only grows.
extern std::int32_t NextKeyNumber;
// The top-level data sources.
extern std::shared_ptr<DataSources> AllDataSources;
// The node on show, or none.
extern std::shared_ptr<datasource> CurrentDataSource;
// The record set the grid was last filled from, or none.
extern std::shared_ptr<ado::Recordset> CurrentRecordset;
// The database access of the openers, the paste and the delete.
extern std::unique_ptr<QOR_DatabaseInterface> DatabaseInterface;
// The reader of pane and shading text files for the paste.
extern std::unique_ptr<QOR_TextFileInterface> TextFileInterface;
// The coating-class helper of the component CoatGrade.
extern std::shared_ptr<CoatGrade::CoatGrade_Class> CoatingClassifier;
// The main window's file dialog (a QFileDialog*), used by every open command.
extern ui::WindowHandle FileDialog;

// In this order: the first key number 1, an empty AllDataSources, no current record set, a new
// database interface, a new text-file interface, a new coating-class object. A component that cannot
// be created raises its AutomationError (429); the objects created before it stay.
//
// The user mode (records/user_mode.h) belongs to start-up as well: Main turns it on once the main
// window is loaded.
void InitGlobals();

}  // namespace qor::dbm::MainModule
