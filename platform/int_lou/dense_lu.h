#pragma once
// A small dense LU factorisation with partial pivoting in double precision: the radiosity system of a
// slat cell is factorised once and then solved for every incidence.

#include <cstddef>
#include <vector>

namespace qor::int_lou {

class DenseLu {
public:
  // Factorises the n x n matrix given row by row. False (and nothing to solve with) when a pivot
  // vanishes against the size of the matrix's entries.
  bool Factorise(std::vector<double> matrix, std::size_t n);

  // The solution x of A x = rhs for the factorised A; rhs holds n values.
  std::vector<double> Solve(std::vector<double> rhs) const;

  std::size_t size() const { return n_; }

private:
  std::size_t n_ = 0;
  std::vector<double> lu_;            // L below the diagonal (unit diagonal implied), U on and above
  std::vector<std::size_t> pivots_;   // row swapped with row k at step k
};

}  // namespace qor::int_lou
