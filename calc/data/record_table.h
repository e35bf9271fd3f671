#pragma once
// The base of a record table whose records are all of one class: the table makes its records from
// rows, gives their keys, fills their write-back and links them through that class, and hands them
// out typed. The downcasts from TableRecord happen here and nowhere else; they are sound because every
// record the table holds was made by its MakeRecord.
//
// A table of records R derives from RecordTable<R>, adds its columns in its constructor and overrides
//   Keys(record)                  the record's keys in column order, real keys truncated (TruncatedKey);
//   MakeRecord(fields)            the record of the current row, columns read by SELECT position;
//   UpdateValues(values, record)  tables that are written: the SET values in column order, then the
//                                 key values of the WHERE clause;
//   LinkRecord(record)            tables whose records link to records of sibling tables;
//   WhereClause()                 tables whose WHERE clause names several keys.
// For instance, the angle rows of panes:
//
//   class Data_record_intTable : public RecordTable<Data_record_int> {
//   public:
//     explicit Data_record_intTable(Database* owner);  // PaneID, Angle and the twelve values
//     std::string WhereClause() const override;         // " WHERE PaneID = %d AND Angle = %d"
//     std::vector<int> Keys(const Data_record_int& record) const override;
//     void UpdateValues(std::vector<qor::ado::Variant>& values, const Data_record_int& record) const override;
//     std::unique_ptr<Data_record_int> MakeRecord(const qor::ado::Fields& fields) override;
//   };
//
// Its records are found with Find and FindAll, or, by code that is given the table, with LookupRecord
// and LookupRecords below, which first check that the table is there.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ado/recordset.h"
#include "ado/variant.h"
#include "data/key_list.h"
#include "data/table.h"

namespace qor::calc {

template <class Record>
class RecordTable : public Table {
public:
  using Table::Table;

  virtual std::vector<int> Keys(const Record& record) const = 0;
  virtual std::unique_ptr<Record> MakeRecord(const qor::ado::Fields& fields) = 0;
  // Nothing for a table that is never written: an update of its records fails when it is bound.
  virtual void UpdateValues(std::vector<qor::ado::Variant>& /*values*/, const Record& /*record*/) const {}
  virtual void LinkRecord(Record& /*record*/) {}

  // The record with this key (see Table::FindById); null when there is none.
  Record* Find(int id) { return static_cast<Record*>(FindById(id)); }
  Record* Find(const std::vector<int>& key) { return static_cast<Record*>(FindById(key)); }
  // All records whose first key is the id, each once, in row order.
  std::vector<Record*> FindAll(int id) {
    std::vector<Record*> list;
    for (TableRecord* record : FindAllById(id)) list.push_back(static_cast<Record*>(record));
    return list;
  }
  // The i-th record held (0-based, in reading order).
  Record& Held(std::size_t i) const { return static_cast<Record&>(*Records().at(i)); }

  void UpdateBuffer(std::vector<qor::ado::Variant>& values, const std::string& /*templ*/,
                    const TableRecord& record) final {
    UpdateValues(values, static_cast<const Record&>(record));
  }
  std::vector<int> ID(const TableRecord& record, int icID) final {
    return KeyList(Keys(static_cast<const Record&>(record)), icID);
  }
  std::unique_ptr<TableRecord> CreateInstance(const qor::ado::Fields& fields) final { return MakeRecord(fields); }
  void ResolveLinks(TableRecord& record) final { LinkRecord(static_cast<Record&>(record)); }
};

// The record with the identifier; null after "<className> not available" when the table is missing,
// and when it has no such row.
template <class TableType>
auto LookupRecord(TableType* table, const char* className, std::int32_t id) -> decltype(table->Find(id)) {
  if (!TableAvailable(table, className)) return nullptr;
  return table->Find(id);
}

// A new list of the records whose first key is the identifier (the records stay the table's); no list
// after "<className> not available" when the table is missing.
template <class TableType>
auto LookupRecords(TableType* table, const char* className, std::int32_t id)
    -> std::optional<decltype(table->FindAll(id))> {
  if (!TableAvailable(table, className)) return std::nullopt;
  return table->FindAll(id);
}

}  // namespace qor::calc
