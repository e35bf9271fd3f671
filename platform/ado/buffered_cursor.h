#pragma once
// Rows held in memory, for the static, keyset and dynamic recordsets: moves in both directions, the
// row count, Find, and on a table the writes of an updatable recordset.
//
// The rows are read when they are first needed (a move, Find, the count, a field of a read row),
// not at open, so that rows can be added to a large table without reading it. Rows added since then
// keep their place after the rows read. Rows added on an optimistic recordset are stored by Update,
// those added on a batch-optimistic one wait for UpdateBatch, which stores all of them or none.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ado/row_cursor.h"
#include "ado/statement.h"
#include "ado/table_writer.h"

namespace qor::ado::detail {

class BufferedCursor final : public RowCursor {
public:
  // select: the statement of the rows, not run yet; with a writer its first column is the rowid,
  // the others are the writer's columns. No writer: read-only. batch: writes wait for UpdateBatch.
  BufferedCursor(std::unique_ptr<Statement> select, std::unique_ptr<TableWriter> writer, bool batch);

  const std::vector<std::string>& Names() const override { return names_; }
  bool Eof() override;
  const std::vector<Variant>& CurrentRow() override;
  void MoveNext() override;
  void MoveFirst();
  void MoveLast();
  std::int64_t RecordCount();
  // From the current row forward, the first row whose column matches the value (Null never
  // matches; numbers compare as numbers, texts without regard to letter case); Eof when none.
  void Find(int column, const Variant& value);

  void AddNew();
  void SetValue(int column, Variant value);
  void Update();
  void CancelUpdate();
  void Delete();
  void UpdateBatch();
  void CancelBatch();

private:
  struct Row {
    std::vector<Variant> values;
    std::vector<bool> written;  // of a row not stored yet: the columns given a value
    std::int64_t rowid = 0;
    bool stored = true;
  };

  void Load();
  void LeaveNewRow();  // ends the edit of a new row: stores it, or keeps it for the batch
  Row& Current();
  Row& NewRowBeingEdited();
  TableWriter& Writer();
  std::int64_t Insert(const Row& row);  // the row's rowid
  static void MarkStored(Row& row, std::int64_t rowid, std::vector<Variant> values);
  void StoreRow(Row& row);

  std::unique_ptr<Statement> select_;  // until the rows are read
  std::unique_ptr<TableWriter> writer_;
  bool batch_;
  std::vector<std::string> names_;
  std::vector<Row> rows_;
  // The first row, before the rows are read: its index is known only then.
  static constexpr std::size_t kFirstRow = static_cast<std::size_t>(-1);

  std::size_t current_ = kFirstRow;  // rows_.size(): at the end
  bool currentDeleted_ = false;      // Delete took the current row away; the next row is at current_
  std::optional<std::size_t> editing_;  // the new row being edited
  std::size_t beforeAddNew_ = kFirstRow;
};

}  // namespace qor::ado::detail
