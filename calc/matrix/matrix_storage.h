#pragma once
// The storage shared by the plain and the factorised matrices: one block of rows * cols + 1 values,
// rows one after the other, and row references so that rowStart[i][j] is element (i, j), 1-based.

#include <vector>

namespace qor::calc {

class MatrixStorage {
public:
  MatrixStorage() = default;
  // Copies keep the row order of the original (row references are rebased onto the new block).
  MatrixStorage(const MatrixStorage& other);
  MatrixStorage& operator=(const MatrixStorage& other);
  MatrixStorage(MatrixStorage&& other) noexcept { TakeFrom(other); }
  MatrixStorage& operator=(MatrixStorage&& other) noexcept {
    if (this != &other) TakeFrom(other);
    return *this;
  }

  // Storage for rows x cols values, all 0; a dimension below 1 gives no storage. Storage that cannot
  // be had throws std::bad_alloc and leaves the storage as it was (so do the copies).
  void Initialize(int rows, int cols);
  void Release();

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  int Size() const { return size_; }
  bool HasStorage() const { return !block_.empty(); }

  float* const* RowStart() const { return rowStart_.data(); }
  float** RowStart() { return rowStart_.data(); }
  std::vector<float>& Block() { return block_; }
  const std::vector<float>& Block() const { return block_; }

  // Takes over other's block and row references (the row order included).
  void TakeFrom(MatrixStorage& other) noexcept;

private:
  int rows_ = 0;
  int cols_ = 0;
  int size_ = 0;
  std::vector<float> block_;
  std::vector<float*> rowStart_;
};

}  // namespace qor::calc
