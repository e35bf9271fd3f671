#pragma once
// The write steps of a record, each with the text that names in the user's words what failed: a
// failure of the step is raised again with its own number, the program's title as source and the
// step's text followed by a line break (CR LF) and the failure's own description, so the cause
// stays in view. A full or failing disk, or a database that cannot be written, is no fault of the
// step's values: it goes on as it is, for the operation to name with its database
// (database_refusal.h).

#include <cstdint>
#include <string>
#include <utility>

#include "ado/ado_error.h"
#include "ado/recordset.h"
#include "automation/automation_error.h"
#include "dbinterface/database_refusal.h"
#include "records/program_names.h"

namespace qor::dbm {

template <class Step>
void RunWriteStep(const std::string& text, Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (const ado::Error& failure) {
    if (RefusedWhateverTheRecord(failure)) throw;
    throw ado::Error(failure.Code(), text + "\r\n" + failure.Description(), kProgramTitle);
  } catch (const automation::AutomationError& failure) {
    throw automation::AutomationError(failure.Number(), text + "\r\n" + failure.Description(), kProgramTitle);
  }
}

// Adds the main row of a record to the table and returns its AutoNumber key: setFields(row) gives the
// columns of the row begun with AddNew, which is then stored. A failure after the AddNew is raised
// with failureText as RunWriteStep does.
template <class SetFields>
std::int32_t AddKeyedRow(ado::Connection& connection, const char* table, const char* key,
                         const std::string& failureText, SetFields&& setFields) {
  ado::Recordset row;
  row.OpenTable(connection, table, ado::CursorType::Dynamic, ado::LockType::Optimistic);
  row.AddNew();
  std::int32_t id = 0;
  RunWriteStep(failureText, [&] {
    id = row.GetFields().Item(key).ToLong();
    std::forward<SetFields>(setFields)(row);
    row.Update();
  });
  return id;
}

}  // namespace qor::dbm
