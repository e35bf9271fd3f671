#pragma once
// Test helpers of the record tables: a table described by a column list, whose records keep the
// row's values, and the guard that makes a database object the running call's.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/table.h"
#include "ui/message_box.h"

namespace qor::calc {

// The texts and the captions of the boxes shown, in order.
inline std::vector<std::string> Texts(const std::vector<qor::ui::Box>& boxes) {
  std::vector<std::string> texts;
  for (const auto& box : boxes) texts.push_back(box.text);
  return texts;
}
inline std::vector<std::string> Captions(const std::vector<qor::ui::Box>& boxes) {
  std::vector<std::string> captions;
  for (const auto& box : boxes) captions.push_back(box.caption);
  return captions;
}

// Makes the database object CurrentDatabase for the guard's lifetime.
class CurrentCall {
public:
  explicit CurrentCall(Database& db) { CurrentDatabase = &db; }
  ~CurrentCall() { CurrentDatabase = nullptr; }
  CurrentCall(const CurrentCall&) = delete;
  CurrentCall& operator=(const CurrentCall&) = delete;
};

struct RowRecord : TableRecord {
  std::vector<std::string> names;  // the field names of the row it was made from
  std::vector<qor::ado::Variant> values;
};

// Columns are given as "name" (a real), "#name" (a whole number), "'name" (a text), each followed by
// "*" when it is written; the first keyCount columns make the WHERE clause, the first idKeyCount
// (keyCount when not given) the record's key, real keys truncated toward zero.
class DescribedTable : public Table {
public:
  DescribedTable(Database* owner, std::string name, int keyCount, const std::vector<std::string>& columns,
                 std::string orderClause = "", int idKeyCount = 0)
      : Table(owner, std::move(name)), keyCount_(keyCount), idKeyCount_(idKeyCount ? idKeyCount : keyCount),
        orderClause_(std::move(orderClause)) {
    int number = 0;
    for (std::string column : columns) {
      const int written = !column.empty() && column.back() == '*';
      if (written) column.pop_back();
      std::string format = "%f";
      if (column[0] == '#') format = "%d";
      if (column[0] == '\'') format = "'%s'";
      if (format != "%f") column.erase(0, 1);
      AddColumn(TableColumn(++number, column, format, written, 1));
    }
  }

  std::string WhereClause() const override {
    std::string clause = " WHERE ";
    for (int i = 0; i < keyCount_; ++i) {
      if (i) clause += " AND ";
      clause += Columns()[static_cast<std::size_t>(i)].name + " = " + Columns()[static_cast<std::size_t>(i)].format;
    }
    return clause;
  }
  std::string OrderClause() const override { return orderClause_; }

  void UpdateBuffer(std::vector<qor::ado::Variant>& values, const std::string&, const TableRecord& record) override {
    const auto& row = static_cast<const RowRecord&>(record);
    for (std::size_t i = 0; i < Columns().size(); ++i) {
      if (Columns()[i].writeFlag) values.push_back(row.values[i]);
    }
    for (int i = 0; i < keyCount_; ++i) values.push_back(row.values[static_cast<std::size_t>(i)]);
  }

  std::vector<int> ID(const TableRecord& record, int icID) override {
    const auto& row = static_cast<const RowRecord&>(record);
    std::vector<int> key(static_cast<std::size_t>(icID < 0 ? idKeyCount_ : icID), 0);
    for (int i = 0; i < idKeyCount_ && i < static_cast<int>(key.size()); ++i) {
      key[static_cast<std::size_t>(i)] = static_cast<int>(std::trunc(row.values[static_cast<std::size_t>(i)].ToDouble()));
    }
    return key;
  }

  std::unique_ptr<TableRecord> CreateInstance(const qor::ado::Fields& fields) override {
    ++instancesMade;
    auto record = std::make_unique<RowRecord>();
    for (int i = 0; i < fields.Count(); ++i) {
      record->names.push_back(fields.Name(i));
      record->values.push_back(GetFieldValue(fields, i));
    }
    return record;
  }

  int instancesMade = 0;

private:
  int keyCount_;
  int idKeyCount_;
  std::string orderClause_;
};

}  // namespace qor::calc
