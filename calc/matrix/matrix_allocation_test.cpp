// Vectors, matrices and the LU factorisation when their storage cannot be had: the operation throws
// std::bad_alloc, which the exported call shows, and leaves every object as it was before, usable
// (a matrix whose factorisation failed is accessible and unfactorised); nothing ends the process.

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "ado/testing/failing_allocation.h"
#include "matrix/factored.h"
#include "matrix/matrix.h"
#include "matrix/vector.h"

namespace qor::calc {
namespace {

using qor::ado::testing::AllocationsCounted;
using qor::ado::testing::FailAllocation;

Matrix Filled(int rows, int cols, float offset) {
  Matrix m(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) m(i, j) = offset + static_cast<float>(i == j ? 10 * i : i + 2 * j);
  return m;
}

Vector Counting(int n, float offset) {
  Vector v(n);
  for (int i = 1; i <= n; ++i) v(i) = offset + static_cast<float>(i);
  return v;
}

struct Objects {
  FactoredLU a;
  Vector b = Counting(3, 0.5f);
  Matrix m = Filled(4, 4, 1);
  Matrix other = Filled(2, 6, 3);
  Vector w = Counting(5, 2);
  explicit Objects(bool factorised) {
    a = Filled(3, 3, 0);
    if (factorised) a.PrepOnlySolve();
  }
};

std::string Text(const Vector& v) {
  std::string text = std::to_string(v.Count()) + ":";
  for (int i = 1; i <= v.Count(); ++i) text += " " + std::to_string(v(i));
  return text + "\n";
}

std::string Text(const Matrix& m) {
  std::string text = std::to_string(m.Rows()) + "x" + std::to_string(m.Cols()) + ":";
  for (int j = 1; j <= m.Cols(); ++j) text += " " + Text(m.GetColumn(j));
  return text;
}

// Every object's dimensions and values; a factorised matrix by what it solves.
std::string Text(Objects& o) {
  std::string text;
  if (o.a.Prepared()) {
    Vector x;
    o.a.SolveVectorCopy(Counting(o.a.Rows(), 0), x);
    text += "factorised, solves to " + Text(x);
  } else {
    Matrix values(o.a.Rows(), o.a.Cols());
    for (int i = 1; i <= o.a.Rows(); ++i)
      for (int j = 1; j <= o.a.Cols(); ++j) values(i, j) = o.a(i, j);
    text += "accessible " + Text(values);
  }
  return text + Text(o.b) + Text(o.m) + Text(o.other) + Text(o.w);
}

struct Case {
  const char* name;
  bool factorised;  // whether the operation starts from the matrix factorised
  std::function<void(Objects&)> operation;
};

TEST(MatrixStorage, WhenItCannotBeHadTheOperationThrowsAndEveryObjectStaysAsItWas) {
  const Case cases[] = {
      {"solve, factorising", false, [](Objects& o) { o.a.OnlySolve(o.b); }},
      {"matrix assigned to a factorised one", true, [](Objects& o) { o.a = o.m; }},
      {"matrix assigned to an accessible one of other dimensions", false, [](Objects& o) { o.a = o.other; }},
      {"vector copied", false, [](Objects& o) { o.b = o.w; }},
      {"matrix copied", false, [](Objects& o) { o.m = o.other; }},
      {"matrix resized", false, [](Objects& o) { o.m.Resize(6, 5); }},
      {"matrix built", false, [](Objects& o) { o.other = Matrix(7, 7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Objects done(c.factorised);
    FailAllocation(0);
    c.operation(done);
    const long allocations = AllocationsCounted();
    const std::string doneText = Text(done);
    ASSERT_GT(allocations, 0);
    for (long n = 1; n <= allocations; ++n) {
      SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
      Objects o(c.factorised);
      const std::string before = Text(o);
      bool threw = false;
      FailAllocation(n);
      try {
        c.operation(o);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      FailAllocation(0);
      // What threw stays as it was, for a later operation to start from.
      EXPECT_EQ(Text(o), threw ? before : doneText);
      if (threw) {
        c.operation(o);
        EXPECT_EQ(Text(o), doneText);
      }
    }
  }
}

}  // namespace
}  // namespace qor::calc
