// Deleting a pane, a shading or a frame from a Qor product database of version 3.0.0, each with all
// of its rows in one transaction: a failure on the way leaves the record whole.

#include <initializer_list>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_interface_errors.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/record_transaction.h"

namespace qor::dbm {
namespace {

using ado::CursorType;
using ado::LockType;

struct KeyedTable {
  const char* table;
  const char* key;
};

// Deletes the rows of the dependent tables, in their order, then the record's own row.
void DeleteRecord(ado::Connection& connection, KeyedTable record, std::int32_t id, const char* notFound,
                  std::initializer_list<KeyedTable> dependents) {
  NamingARefusingDatabase(connection, RecordChange::Delete, [&] {
    RecordTransaction transaction(connection);
    ado::Recordset main;
    main.OpenTable(connection, record.table, CursorType::Keyset, LockType::Optimistic,
                   {{record.key, ado::Variant(id)}});
    if (main.Eof()) throw DatabaseInterfaceError(kRecordNotFound, notFound);
    for (const KeyedTable& dependent : dependents) {
      ado::Recordset rows;
      rows.OpenTable(connection, dependent.table, CursorType::Keyset, LockType::Optimistic,
                     {{dependent.key, ado::Variant(id)}});
      for (; !rows.Eof(); rows.MoveNext()) rows.Delete();
    }
    main.Delete();
    main.Close();
    transaction.Commit();
  });
}

}  // namespace

void QOR_DatabaseInterface::DeleteGlazing(std::int32_t id, ado::Connection& connection) {
  DeleteRecord(connection, {"Pane", "PaneID"}, id, "Pane could not be found!",
               {{"Pane_integrated_data", "PaneID"}, {"Pane_spectral_data", "PaneID"}});
}

void QOR_DatabaseInterface::DeleteShading(std::int32_t id, ado::Connection& connection) {
  DeleteRecord(connection, {"Shading", "Shading_id"}, id, "Shading could not be found!",
               {{"Shading_integrated_data_temp", "Shading_id"}, {"Shading_spectral_data", "Shading_ID"}});
}

void QOR_DatabaseInterface::DeleteFrame(std::int32_t id, ado::Connection& connection) {
  DeleteRecord(connection, {"Frame", "FrameID"}, id, "Frame could not be found!", {});
}

}  // namespace qor::dbm
