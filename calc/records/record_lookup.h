#pragma once
// The lookups that the element and system tables run on the record tables they were given: a
// missing table shows "<class> not available" and gives nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/table.h"

namespace qor::calc {

// The record with the identifier, through FindById; null when the table is missing or has no row.
template <typename RecordType>
RecordType* LookupRecord(Table* table, const char* className, std::int32_t id) {
  if (!TableAvailable(table, className)) return nullptr;
  return static_cast<RecordType*>(table->FindById(id));
}

// A new list of the records whose first key is the identifier, through FindAllById; no list when
// the table is missing. The records stay the table's.
template <typename RecordType>
std::optional<std::vector<RecordType*>> LookupRecords(Table* table, const char* className, std::int32_t id) {
  if (!TableAvailable(table, className)) return std::nullopt;
  std::vector<RecordType*> list;
  for (TableRecord* record : table->FindAllById(id)) list.push_back(static_cast<RecordType*>(record));
  return list;
}

}  // namespace qor::calc
