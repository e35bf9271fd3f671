#pragma once
// The base of every record table of the calculation library: the name of a database table or
// stored query, its column descriptors, the records read during the call, the builders of the
// statements, and the virtual operations through which a derived table makes its records from
// rows, gives their keys, fills its update statement and links its records to other tables.
//
// Statement templates keep their placeholders ("SELECT k, a FROM T  WHERE k = %d;"); the values
// are bound as parameters when a statement runs.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ado/recordset.h"
#include "ado/statement.h"
#include "ado/variant.h"
#include "data/table_column.h"

namespace qor::calc {

class Database;
class RecordRefused;

// A record a table makes from a row; owned by its table.
class TableRecord {
public:
  virtual ~TableRecord() = default;
};

class Table {
public:
  Table(Database* owner, std::string name);
  virtual ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // The virtual operations, in their slot order.
  virtual int Load();   // 1 when read (or records are held already), 0 when not connected
  virtual void Clear();  // empties the records and the column descriptors
  virtual std::string ColumnList() const;
  virtual std::string SetList() const;
  virtual std::string NameValueList() const;  // every column as "name = format", joined by "\r"
  virtual std::string SelectClause() const;
  virtual std::string UpdateClause() const;
  virtual std::string WhereClause() const;  // on the first column; tables of several keys override it
  virtual std::string ListWhereClause() const;
  // 1 when the statement changed a row, else 0, and the running call's writes are taken back at its end.
  virtual int Update(const TableRecord& record);
  // Gives the values of the update template: the SET values in their order, then the key values.
  virtual void UpdateBuffer(std::vector<qor::ado::Variant>& values, const std::string& templ, const TableRecord& record);
  // The record's first icID keys (all of them when icID is negative), 0 beyond its keys.
  virtual std::vector<int> ID(const TableRecord& record, int icID);
  virtual std::unique_ptr<TableRecord> CreateInstance(const qor::ado::Fields& fields);
  virtual void ResolveLinks(TableRecord& record);
  virtual std::string OrderClause() const;

  // The record with this key: its first key for a table of one key, its whole key for a table of
  // several (the key needs as many values as the WHERE clause has placeholders). Null when there
  // is none.
  TableRecord* FindById(int id);
  TableRecord* FindById(const std::vector<int>& key);
  // All records whose first key is the id, each once; the list is the caller's, the records stay
  // the table's.
  std::vector<TableRecord*> FindAllById(int id);
  // Reads the rows whose first key is the id without making records: the columns named in the list
  // (e.g. "Angle, wavelength"), in its order, of each row in the order of the query, handed to take
  // as the statement standing on the row (see ReadEachRow). 1 when every row was read; 0 when not
  // connected or after a failure, shown as FindAllById shows them.
  int ReadColumnsById(int id, const std::string& columnList,
                      const std::function<void(const qor::ado::Statement& row)>& take);
  // Whether a row with this first key was found in this call but refused or not read whole (its one
  // message was shown then), so that a caller does not also report it as missing; such a record is
  // not found again.
  bool Refused(int firstKey) const;

  // Statement templates.
  std::string LoadStatement() const;
  std::string FindByIdStatement() const;
  std::string FindAllByIdStatement() const;
  std::string UpdateStatement() const;

  bool IsConnected() const;  // an owner whose path is not empty
  const std::string& Name() const { return name_; }
  int ColumnCount() const { return columnCount_; }
  const std::vector<TableColumn>& Columns() const { return columns_; }
  const std::vector<std::unique_ptr<TableRecord>>& Records() const { return records_; }
  Database* Owner() const { return owner_; }
  std::unique_ptr<qor::ado::Recordset>& OpenRecordset() { return recordset_; }  // the row operations' read

protected:
  void AddColumn(TableColumn column);  // also counts the column
  void ReserveColumns(std::size_t count) { columns_.reserve(count); }  // room for count columns in all
  // Runs the update template with its values as Update does: 1 when it changed a row, else 0, and the
  // running call's writes are taken back at its end. For tables that write a record's columns in part.
  int Write(const std::string& templ, const std::vector<qor::ado::Variant>& values);
  // The record held first with this full key, or null; found in constant time.
  TableRecord* HeldRecord(const std::vector<int>& key) const;

private:
  struct KeyHash {
    std::size_t operator()(const std::vector<int>& key) const;
  };

  // The bound UPDATE: 1 when it changed a row.
  int WriteRow(const std::string& templ, const std::vector<qor::ado::Variant>& values);
  // Shows a row's refusal and remembers its key.
  void ShowRefusal(const RecordRefused& refusal);
  // Appends the record to the held ones and indexes it by its full key.
  TableRecord* Hold(std::unique_ptr<TableRecord> record);
  // Reads every row of the open read into records, in order; a failure while a row is read is
  // shown and ends the reading.
  template <typename Take>
  void ReadRows(Take take);
  std::string JoinedColumns(bool (*wanted)(const TableColumn&), bool withFormat, const char* separator) const;

  std::string name_;
  int columnCount_ = 0;
  std::vector<TableColumn> columns_;
  Database* owner_;
  std::vector<std::unique_ptr<TableRecord>> records_;
  std::unordered_map<std::vector<int>, TableRecord*, KeyHash> heldByKey_;  // the first record of each key
  std::size_t keyLength_ = 0;                                              // of the records held
  std::unordered_set<int> refused_;  // first keys of rows found but refused or not read whole
  std::unique_ptr<qor::ado::Recordset> recordset_;
};

// False, after the box "<className> not available" (caption "Error"), when the table is missing:
// the guard of the record lookups that are given a table.
bool TableAvailable(const Table* table, const std::string& className);

}  // namespace qor::calc
