/*
 * Checks the factorised matrix, the helpers and the value types against small systems worked out
 * by hand. Most tests build a matrix from nested lists, solve, and compare with a known solution.
 * Those on singular systems also read back the boxes shown, and call ResetMatrixMessages first
 * because the once-per-call flag outlives a test. Misuse ends the process, so it is tested in
 * child processes.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "matrix/factored.h"
#include "matrix/lu.h"
#include "matrix/matrix_error.h"
#include "matrix/matrix.h"
#include "matrix/vector.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// Needs at least one row, as the first one sets the column count. The lists count from 0, the
// matrix from 1.
FactoredLU MakeMatrix(const std::vector<std::vector<float>>& rows) {
  FactoredLU a(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) a(int(i) + 1, int(j) + 1) = rows[i][j];
  return a;
}

Vector MakeVector(const std::vector<float>& values) {
  Vector v(static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) v(int(i) + 1) = values[i];
  return v;
}

// The right-hand side is not stored but computed from a and solution, so a new case needs only a
// solution and the determinant.
struct SystemCase {
  const char* name;
  std::vector<std::vector<float>> a;
  std::vector<float> solution;
  double determinant;
};

// In the 3x3 case the ratios 1/3, 4/6 and 7/10 bring row 3 to the top, and a second exchange
// follows. The two signs cancel, and the pivots 7, 6/7 and -1/2 multiply to -3.
TEST(FactoredLU, SolvesSmallSystemsWithPivotingAndDeterminantSign) {
  const SystemCase cases[] = {
      {"zero leading pivot", {{0, 1}, {2, 3}}, {1, 2}, -2.0},
      {"no exchange", {{4, 1}, {1, 3}}, {1, -1}, 11.0},
      {"3x3 with exchanges", {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}, {1, -2, 3}, -3.0},
      {"scaled rows", {{1e-4f, 1}, {1, 1}}, {2, 3}, 1e-4 - 1.0},
      {"1x1", {{5}}, {0.5f}, 5.0},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.a.size());
    std::vector<float> rhs(n, 0.0f);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) rhs[i] += c.a[i][j] * c.solution[j];
    FactoredLU a = MakeMatrix(c.a);
    Vector b = MakeVector(rhs);
    EXPECT_TRUE(a.OnlySolve(b));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(b(i + 1), c.solution[i], 1e-4) << i;
    // The tolerance is relative, with a small absolute part added for determinants near 0.
    EXPECT_NEAR(a.Determinant(), c.determinant, 1e-4 * std::fabs(c.determinant) + 1e-6);

    // The transposed system with the same factors.
    std::vector<float> rhsT(n, 0.0f);
    // The indices of a are turned round, which multiplies by the transpose; the expected solution
    // stays the same.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) rhsT[i] += c.a[j][i] * c.solution[j];
    Vector bT = MakeVector(rhsT);
    EXPECT_TRUE(a.TransposeSolveVector(bT));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(bT(i + 1), c.solution[i], 1e-4) << i;
  }
}

// Each column is solved on its own: (2, 4) and (-4, 8) divided by the diagonal 2 and 4 give (1, 1)
// and (-2, 2).
TEST(FactoredLU, SolveOfAMatrixOfRightHandSides) {
  FactoredLU a = MakeMatrix({{2, 0}, {0, 4}});
  Matrix b(2, 2);
  b(1, 1) = 2;  b(2, 1) = 4;
  b(1, 2) = -4; b(2, 2) = 8;
  Matrix x;
  EXPECT_TRUE(a.SolveCopy(b, x));
  EXPECT_FLOAT_EQ(x(1, 1), 1);
  EXPECT_FLOAT_EQ(x(2, 1), 1);
  EXPECT_FLOAT_EQ(x(1, 2), -2);
  EXPECT_FLOAT_EQ(x(2, 2), 2);
  EXPECT_FLOAT_EQ(b(1, 1), 2);  // the copy leaves B alone
}

TEST(FactoredLU, ConditionEstimates) {
  FactoredLU identity = MakeMatrix({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  // z and x are both (1, 1, 1), so the ratio is 1, and the norm is 1 as well.
  EXPECT_FLOAT_EQ(identity.ConditionNumber(), 1.0f);
  FactoredLU diagonal = MakeMatrix({{1, 0}, {0, 1e-3f}});
  // By hand: the estimator picks z = (1, 1000), solves A x = z to x = (1, 1e6), and returns
  // |x|_1 / |z|_1 = 1000001 / 1001 (the true condition number is 1000).
  EXPECT_NEAR(diagonal.ConditionNumber(), 1000001.0 / 1001.0, 5e-3);
}

TEST(FactoredLU, SingularSystemIsReportedToTheCaller) {
  qor::ui::ScopedRecordingPresenter boxes;
  ResetMatrixMessages();
  // Both ratios are 1, so no rows are exchanged. Elimination with multiplier 2 leaves pivot 2 at 0
  // and the right-hand side at 2 - 2 * 1 = 0: singular but compatible, and x = (1, 0).
  FactoredLU a = MakeMatrix({{1, 0}, {2, 0}});  // a zero column
  Vector b = MakeVector({1, 2});
  EXPECT_FALSE(a.OnlySolve(b));
  EXPECT_TRUE(a.Singular());
  EXPECT_EQ(b(2), 0.0f);
  EXPECT_FLOAT_EQ(b(1), 1.0f);
  const auto shown = boxes->Boxes();
  ASSERT_GE(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "\nSingular matrix");
  EXPECT_EQ(shown[0].caption, "Matrix Message");
  EXPECT_EQ(shown[0].owner, nullptr);
}

TEST(FactoredLU, IncompatibleRightHandSideGetsASecondBox) {
  qor::ui::ScopedRecordingPresenter boxes;
  ResetMatrixMessages();
  FactoredLU a = MakeMatrix({{1, 1}, {1, 1}});
  // Elimination leaves 3 - 1 = 2 beside the zero pivot, which brings the second box.
  Vector b = MakeVector({1, 3});  // x + y cannot be both 1 and 3
  EXPECT_FALSE(a.OnlySolve(b));
  const auto shown = boxes->Boxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, " and incompatible system");
}

// A call that solves many singular systems (a stack face by face) shows the boxes of its first zero
// pivot only; the next call shows them again.
TEST(FactoredLU, ZeroPivotsAreShownOncePerCall) {
  qor::ui::ScopedRecordingPresenter boxes;
  for (int call = 1; call <= 2; ++call) {
    ResetMatrixMessages();
    // Ten solves per call meet a zero pivot, five plain and five transposed. The first is
    // incompatible and shows two boxes; the other nine show none, so the total is 2 and then 4.
    for (int solve = 0; solve < 5; ++solve) {
      FactoredLU a = MakeMatrix({{1, 1}, {1, 1}});
      Vector b = MakeVector({1, 3});
      EXPECT_FALSE(a.OnlySolve(b));
      FactoredLU t = MakeMatrix({{1, 0}, {2, 0}});
      t.PrepOnlySolve();
      Vector c = MakeVector({1, 2});
      EXPECT_FALSE(t.TransposeSolveVector(c));
    }
    EXPECT_EQ(boxes->Boxes().size(), 2u * call) << call;
  }
  const auto shown = boxes->Boxes();
  EXPECT_EQ(shown[2].text, "\nSingular matrix");
  EXPECT_EQ(shown[3].text, " and incompatible system");
}

TEST(FactoredLU, AssignmentFromAMatrixMakesItAccessibleAgain) {
  FactoredLU a = MakeMatrix({{2, 0}, {0, 2}});
  Vector b = MakeVector({2, 4});
  a.OnlySolve(b);
  Matrix m(3, 3);
  m(3, 3) = 7;
  // Factorising has moved the old block away and the dimensions differ, so this takes new storage.
  // The 0 read at (1, 1) shows that no old value of 2 remains.
  a = m;
  EXPECT_FALSE(a.Prepared());
  EXPECT_EQ(a.Rows(), 3);
  EXPECT_EQ(a(3, 3), 7.0f);
  EXPECT_EQ(a(1, 1), 0.0f);
}

TEST(FactoredLU, CopiesAreIndependentAfterRowExchanges) {
  FactoredLU a = MakeMatrix({{0, 1}, {2, 3}});
  a.PrepOnlySolve();
  // Factorising has exchanged the two row references, and the copy has to keep that order in its
  // own block. Row 1 then gives y = 1, and 2x + 3 = 5 gives x = 1.
  FactoredLU copy = a;
  Vector b = MakeVector({1, 5});
  EXPECT_TRUE(copy.SolveVector(b));
  EXPECT_NEAR(b(1), 1.0f, 1e-6);
  EXPECT_NEAR(b(2), 1.0f, 1e-6);
}

TEST(MatrixHelpers, ClampAndEpsilon) {
  // The limit is itself a single-precision value, so it survives the conversion to float and back
  // exactly.
  EXPECT_DOUBLE_EQ(ClampToFloat(1e39), 3.3999999521443642e38);
  EXPECT_DOUBLE_EQ(ClampToFloat(-1e39), -3.3999999521443642e38);
  EXPECT_EQ(ClampToFloat(0.25), 0.25f);
  EXPECT_FLOAT_EQ(MachineEpsilon(), static_cast<float>(std::ldexp(1.0, -52)));
  EXPECT_FLOAT_EQ(MachinePrecision, MachineEpsilon());
}

TEST(VectorAndMatrix, ValueSemantics) {
  Vector five(5), three(3);
  three(3) = 1.5f;
  // Assignment takes over the length of the source, so the longer target shrinks.
  five = three;
  EXPECT_EQ(five.Count(), 3);
  EXPECT_EQ(five(3), 1.5f);
  Vector empty(0);
  five = empty;  // an empty source gives an empty result
  EXPECT_EQ(five.Count(), 0);
  Vector negative(-4);
  EXPECT_EQ(negative.Count(), 0);

  Matrix m(2, 3);
  m(2, 3) = 9;
  m.Resize(3, 3);  // new dimensions: storage is new and cleared
  EXPECT_EQ(m(2, 3), 0.0f);
  m(1, 2) = 4;
  m.Resize(3, 3);  // same dimensions: kept
  EXPECT_EQ(m(1, 2), 4.0f);
  Vector column = MakeVector({1, 2, 3});
  m.SetColumn(2, column);
  EXPECT_EQ(m.GetColumn(2)(3), 3.0f);
  Matrix empty2(0, 5);
  // One dimension below 1 empties the whole matrix, so the 5 columns are dropped as well.
  EXPECT_EQ(empty2.Rows(), 0);
  EXPECT_EQ(empty2.Size(), 0);
}

// Every misuse ends the process with exit code 3 after the "Matrix Error" box.
using MatrixDeathTest = ::testing::Test;

TEST_F(MatrixDeathTest, MisuseIsFatalWithExitCode3) {
  // This style starts the test program afresh for each death test instead of only forking, which
  // matters once threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto exit3 = ::testing::ExitedWithCode(3);
  // The pattern is a regular expression matched against standard error, hence the escaped
  // parentheses.
  EXPECT_EXIT({ Vector v(0); v(1) = 1; }, exit3, "Matrix Error: \n========>>> Vector error!!!!!!\n\nIndex out of range\n\nOperator: \\(\\)");
  EXPECT_EXIT({ Vector v(3); v(4) = 1; }, exit3, "Index out of range");
  EXPECT_EXIT({ Vector v(3); v(0) = 1; }, exit3, "Index out of range");
  EXPECT_EXIT({ Matrix m(3, 2); m.SetColumn(1, Vector(2)); }, exit3, "Function: SetColumn");
  EXPECT_EXIT({ Matrix m(3, 2); m.GetColumn(3); }, exit3, "Function: GetColumn");
  // The matrix of zeros is singular, but that only shows messages and returns; the process ends at
  // the element access after the solve.
  EXPECT_EXIT({ FactoredLU a(2, 2); Vector b(2); a.OnlySolve(b); a(1, 1) = 0; }, exit3, "Matrix Destroyed");
  EXPECT_EXIT({ FactoredLU a(2, 2); Vector b(1); a.OnlySolve(b); }, exit3, "Dimension check failure\n\nFunction: OnlySolve");
  // A matrix that is not square can be built and filled; factorising is what refuses it.
  EXPECT_EXIT({ FactoredLU a(2, 3); a.PrepOnlySolve(); }, exit3, "Function: SpecificInitialize");
  EXPECT_EXIT({ FactoredLU a(2, 2); a(3, 1) = 0; }, exit3, "Factored error");
}

}  // namespace

}  // namespace qor::calc
