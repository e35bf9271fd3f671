#include "int_lou/dense_lu.h"

#include <gtest/gtest.h>

namespace qor::int_lou {
namespace {

std::vector<double> Multiply(const std::vector<double>& a, const std::vector<double>& x) {
  const std::size_t n = x.size();
  std::vector<double> b(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) b[i] += a[i * n + j] * x[j];
  }
  return b;
}

TEST(DenseLu, SolvesEveryRightHandSideOfOneFactorisation) {
  // A zero leading pivot needs a row swap; the rest is a non-symmetric, well-conditioned matrix.
  const std::vector<double> a = {0, 2, 1, -1,
                                 3, 1, 0, 2,
                                 1, -1, 4, 0,
                                 2, 0, 1, 5};
  DenseLu lu;
  ASSERT_TRUE(lu.Factorise(a, 4));
  for (const std::vector<double>& x : {std::vector<double>{1, 2, 3, 4}, std::vector<double>{-0.5, 0, 7, 1e-3}}) {
    const std::vector<double> solved = lu.Solve(Multiply(a, x));
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(solved[i], x[i], 1e-13) << i;
  }
}

TEST(DenseLu, RefusesSingularAndMisshapenMatrices) {
  DenseLu lu;
  EXPECT_FALSE(lu.Factorise({1, 2, 2, 4}, 2));          // rows proportional
  EXPECT_FALSE(lu.Factorise({1, 0, 0, 1, 0}, 2));       // not 2 x 2
  EXPECT_FALSE(lu.Factorise({0, 0, 0, 0}, 2));          // all zero
  EXPECT_EQ(lu.size(), 0u);
  EXPECT_TRUE(lu.Factorise({1e-30, 0, 0, 2e-30}, 2));   // small but regular: the scale does not matter
}

}  // namespace
}  // namespace qor::int_lou
