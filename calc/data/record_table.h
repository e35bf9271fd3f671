#pragma once
// The base of a record table whose records are all of one class: the table makes its records from
// rows, gives their keys, fills their write-back and links them through that class, and hands them
// out typed. The downcasts from TableRecord happen here and nowhere else; they are sound because every
// record the table holds was made by its MakeRecord.
//
// A table of records R derives from RecordTable<R>, hands the constructor its column list (see
// record_columns.h) and overrides
//   Keys(record)        the record's keys in column order, real keys truncated (TruncatedKey);
//   MakeRecord(fields)  the record of the current row, read through the list;
//   LinkRecord(record)  tables whose records link to records of sibling tables;
//   WhereClause()       tables whose WHERE clause names several keys.
// A list over R itself also gives the values of the UPDATE: the written columns in list order, then
// the key columns of the WHERE clause, the first ones of the list. For instance, the frames:
//
//   class FrameTable : public RecordTable<Frame> {
//   public:
//     explicit FrameTable(Database* owner);  // : RecordTable(owner, "Frame", FrameColumns())
//     std::vector<int> Keys(const Frame& record) const override;
//     std::unique_ptr<Frame> MakeRecord(const qor::ado::Fields& fields) override;
//   };
//
// Its records are found with Find and FindAll, or, by code that is given the table, with LookupRecord
// and LookupRecords below, which first check that the table is there.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ado/recordset.h"
#include "ado/variant.h"
#include "data/key_list.h"
#include "data/record_columns.h"
#include "data/table.h"

namespace qor::calc {

template <class Record>
class RecordTable : public Table {
public:
  // The table of the list's columns; a list over a row of the table's own gives no UPDATE values.
  template <class Target>
  RecordTable(Database* owner, std::string name, const RecordColumns<Target>& columns)
      : Table(owner, std::move(name)) {
    std::vector<TableColumn> descriptors = columns.Descriptors();
    ReserveColumns(descriptors.size());
    for (TableColumn& column : descriptors) AddColumn(std::move(column));
    if constexpr (std::is_same_v<Target, Record>) recordColumns_ = &columns;
  }

  virtual std::vector<int> Keys(const Record& record) const = 0;
  virtual std::unique_ptr<Record> MakeRecord(const qor::ado::Fields& fields) = 0;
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

  // Nothing for a table that is never written: an update of its records fails when it is bound.
  void UpdateBuffer(std::vector<qor::ado::Variant>& values, const std::string& /*templ*/,
                    const TableRecord& record) final {
    if (recordColumns_)
      values = recordColumns_->UpdateValues(static_cast<const Record&>(record), PlaceholderCount(WhereClause()));
  }
  std::vector<int> ID(const TableRecord& record, int icID) final {
    return KeyList(Keys(static_cast<const Record&>(record)), icID);
  }
  std::unique_ptr<TableRecord> CreateInstance(const qor::ado::Fields& fields) final { return MakeRecord(fields); }
  void ResolveLinks(TableRecord& record) final { LinkRecord(static_cast<Record&>(record)); }

protected:
  // For tables that write a record's columns in part: the UPDATE of the written columns whose value in
  // the row is not none, the row's keys in the WHERE clause. 1 without a statement when none is given.
  template <class Row>
  int WriteGiven(const RecordColumns<Row>& columns, const Row& row) {
    std::string set;
    std::vector<qor::ado::Variant> values;
    for (const RecordColumn<Row>& column : columns.Columns()) {
      qor::ado::Variant value = column.Value(row);
      if (!column.Written() || value.IsNull()) continue;
      set += (set.empty() ? "" : ", ") + column.Name() + " = " + column.Format();
      values.push_back(std::move(value));
    }
    if (values.empty()) return 1;
    const std::string where = WhereClause();
    columns.AppendKeys(values, row, PlaceholderCount(where));
    return Write("UPDATE " + Name() + " SET " + set + where + ";", values);
  }

private:
  const RecordColumns<Record>* recordColumns_ = nullptr;  // the list, when it is over the record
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
