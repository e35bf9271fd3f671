#include "matrix_storage.h"

#include <new>

#include "matrix_error.h"

namespace qor::calc {

void MatrixStorage::Initialize(int rows, int cols, const char* errorLine) {
  Release();
  if (rows < 1 || cols < 1) return;
  try {
    block_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) + 1, 0.0f);
    rowStart_.assign(static_cast<std::size_t>(rows) + 1, block_.data());
  } catch (const std::bad_alloc&) {
    MatrixError("%s%s%sInitialize", errorLine, kNoRoomInHeap, "\nFunction: ");
  }
  rows_ = rows;
  cols_ = cols;
  size_ = rows * cols + 1;
  for (int i = 1; i <= rows; ++i) rowStart_[static_cast<std::size_t>(i)] = block_.data() + (i - 1) * cols;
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
  block_ = other.block_;
  rowStart_.resize(other.rowStart_.size());
  for (std::size_t i = 0; i < rowStart_.size(); ++i)
    rowStart_[i] = block_.data() + (other.rowStart_[i] - other.block_.data());
  rows_ = other.rows_;
  cols_ = other.cols_;
  size_ = other.size_;
  return *this;
}

}  // namespace qor::calc
