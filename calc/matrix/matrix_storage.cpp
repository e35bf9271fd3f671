/*
 * Keeps one block of values and a table of pointers into it, which have to change together. New
 * buffers are built completely before they are swapped in, so a failed allocation changes nothing.
 * Exchanging two pointers reorders rows without moving values, and copies and moves preserve that
 * order.
 */
#include "matrix_storage.h"

#include <utility>

namespace qor::calc {

void MatrixStorage::Initialize(int rows, int cols) {
  if (rows < 1 || cols < 1) {
    Release();
    return;
  }
  std::vector<float> block(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) + 1, 0.0f);
  std::vector<float*> rowStart(static_cast<std::size_t>(rows) + 1, block.data());
  // Value 0 of the block is spare, which makes columns count from 1. For 2 x 3 there are 7 values;
  // row 2 starts at offset 3, so element (2, 3) is value 6.
  for (int i = 1; i <= rows; ++i) rowStart[static_cast<std::size_t>(i)] = block.data() + (i - 1) * cols;
  block_.swap(block);
  rowStart_.swap(rowStart);
  rows_ = rows;
  cols_ = cols;
  size_ = rows * cols + 1;
}

void MatrixStorage::Release() {
  block_.clear();
  block_.shrink_to_fit();
  rowStart_.clear();
  rows_ = cols_ = size_ = 0;
}

void MatrixStorage::TakeFrom(MatrixStorage& other) noexcept {
  // Moving a std::vector keeps its buffer, so the row references stay valid.
  block_ = std::move(other.block_);
  rowStart_ = std::move(other.rowStart_);
  rows_ = other.rows_;
  cols_ = other.cols_;
  size_ = other.size_;
  other.block_.clear();
  other.rowStart_.clear();
  other.rows_ = other.cols_ = other.size_ = 0;
}

MatrixStorage::MatrixStorage(const MatrixStorage& other) { *this = other; }

MatrixStorage& MatrixStorage::operator=(const MatrixStorage& other) {
  if (this == &other) return *this;
  std::vector<float> block = other.block_;
  std::vector<float*> rowStart(other.rowStart_.size());
  // The offset, not the position i, decides the row: after an exchange in a 2 x 2 matrix the
  // offsets of rows 1 and 2 are 2 and 0.
  for (std::size_t i = 0; i < rowStart.size(); ++i)
    rowStart[i] = block.data() + (other.rowStart_[i] - other.block_.data());
  block_.swap(block);
  rowStart_.swap(rowStart);
  rows_ = other.rows_;
  cols_ = other.cols_;
  size_ = other.size_;
  return *this;
}

}  // namespace qor::calc
