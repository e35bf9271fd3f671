#pragma once
// RecordSelection: the records chosen in one data source, as the identifiers the record grid shows
// (the first column of a row) and the node they come from. The main window keeps two: the grid's
// selection and the record clipboard. A selection holds no record data.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data_source.h"

namespace qor::dbm {

class RecordSelection {
public:
  RecordSelection();

  // The identifier at a 1-based index; an index outside 1 to max(RecordsCount, 1) raises the
  // platform's error 9 (subscript out of range).
  const std::string& SelectedRecordID(std::int32_t index) const;
  void SetSelectedRecordID(std::int32_t index, std::string value);

  // Every change of the count discards all identifiers: there are then max(count, 1) empty ones.
  // A negative count raises 5.
  std::int32_t RecordsCount() const { return recordsCount_; }
  void SetRecordsCount(std::int32_t count);

  // The node the identifiers come from. The selection keeps the node and all its ancestors alive, so
  // that a node removed from the tree is still complete while the selection refers to it.
  std::shared_ptr<datasource> DataSourcePtr() const { return node_; }
  void SetDataSourcePtr(const std::shared_ptr<datasource>& node);

  bool HasRecords() const { return recordsCount_ > 0; }

  // A new selection of the same node (not a copy of it) with a copy of the identifiers.
  RecordSelection Clone() const { return *this; }

private:
  std::int32_t recordsCount_ = 0;
  std::vector<std::string> identifiers_;
  std::shared_ptr<datasource> node_;
  std::vector<std::shared_ptr<datasource>> ancestors_;
};

// A numeric identifier (of the record sets of Qor databases) as a 32-bit integer: the platform's
// type mismatch (13) for a text that is no whole number, overflow (6) beyond the range.
std::int32_t NumericRecordID(const std::string& identifier);

}  // namespace qor::dbm
