/*
 * Gives checked element and column access on top of MatrixStorage, whose dimensions it uses as its
 * own. Copying and resizing allocate only when a dimension differs, and do so before a value
 * changes. Columns travel as copies, so a changed column reaches the matrix only through
 * SetColumn.
 */
#include "matrix.h"

#include "matrix_error.h"

namespace qor::calc {

Matrix::Matrix(int rows, int cols) { Initialize(rows, cols); }

Matrix::Matrix(const Matrix& other) { *this = other; }

Matrix& Matrix::operator=(const Matrix& other) {
  if (this == &other) return *this;
  Resize(other.Rows(), other.Cols());
  // Both blocks now have the same size, so the values are copied into the existing buffer and the
  // row references into it stay valid.
  storage_.Block() = other.storage_.Block();
  return *this;
}

void Matrix::Initialize(int rows, int cols) { storage_.Initialize(rows, cols); }

void Matrix::Resize(int rows, int cols) {
  if (rows != Rows() || cols != Cols()) Initialize(rows, cols);
}

float& Matrix::Element(int i, int j) const {
  if (i < 1 || i > Rows() || j < 1 || j > Cols())
    MatrixError("%s%s%s()", kMatrixErrorLine, kIndexOutOfRange, "\nOperator: ");
  return storage_.RowStart()[i][j];
}

float& Matrix::operator()(int i, int j) { return Element(i, j); }
float Matrix::operator()(int i, int j) const { return Element(i, j); }

Vector Matrix::GetColumn(int j) const {
  if (j < 1 || j > Cols()) MatrixError("%s%s%sGetColumn", kMatrixErrorLine, kIndexOutOfRange, "\nFunction: ");
  Vector column(Rows());
  for (int i = 1; i <= Rows(); ++i) column(i) = storage_.RowStart()[i][j];
  return column;
}

void Matrix::SetColumn(int j, const Vector& column) {
  // A column of the wrong length ends the process with the same index message as a wrong j.
  if (j < 1 || j > Cols() || column.Count() != Rows())
    MatrixError("%s%s%sSetColumn", kMatrixErrorLine, kIndexOutOfRange, "\nFunction: ");
  for (int i = 1; i <= Rows(); ++i) storage_.RowStart()[i][j] = column(i);
}

}  // namespace qor::calc
