// The thermal node network: a pane between two air nodes against the series solution, the
// elimination against the equations it solves, and the outdoor reference temperature.

#include "system/network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "system/testing/layer_test_support.h"
#include "data/testing/table_test_support.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

// One pane of resistance r between outdoor air at 0 (conductance ho) and the room at 20 (hi).
struct OnePane {
  static constexpr double kR = 0.004, kHo = 23, kHi = 8;
  Network network;
  Vector t{6};
  OnePane() {
    network.Init(1);
    network.SetLayerConductance(1, kR);
    network.AddBoundaryConductance(4, kHo);
    network.AddBoundaryConductance(6, kHi);
    t(6) = 20;
  }
  // The series solution: the heat flow through three resistances.
  static double Flow() { return 20 / (1 / kHo + kR + 1 / kHi); }
};

TEST(Network, OnePaneConvergesToTheSeriesSolutionClosingHalfTheGapPerSolve) {
  OnePane pane;
  const double q = OnePane::Flow();
  const double exact[] = {q / OnePane::kHo, q / OnePane::kHo + q * OnePane::kR / 2, 20 - q / OnePane::kHi};
  ASSERT_EQ(pane.network.Solve(pane.t), Network::kSolved);
  for (int j = 1; j <= 3; ++j) EXPECT_NEAR(pane.t(j), exact[j - 1] / 2, 1e-4) << j;
  for (int i = 0; i < 30; ++i) ASSERT_EQ(pane.network.Solve(pane.t), Network::kSolved);
  for (int j = 1; j <= 3; ++j) EXPECT_NEAR(pane.t(j), exact[j - 1], 1e-4) << j;
  EXPECT_EQ(pane.t(6), 20);  // the boundary entries stay
  EXPECT_EQ(pane.t(4), 0);
}

TEST(Network, SourcesAndInletAirEnterTheBalanceOfTheirNodes) {
  // Heat absorbed in the pane's centre flows out both ways in proportion to the conductances.
  OnePane pane;
  pane.t(6) = 0;
  Vector sources(3);
  sources(2) = 100;
  for (int i = 0; i < 40; ++i) ASSERT_EQ(pane.network.Solve(pane.t, &sources), Network::kSolved);
  const double out = OnePane::kHo * pane.t(1);
  const double in = OnePane::kHi * pane.t(3);
  EXPECT_NEAR(out + in, 100, 1e-3);
  // An inlet at 50 through h 10 into a network held at 0 elsewhere.
  Network network;
  network.Init(1);
  network.SetLayerConductance(1, 0.1);
  network.AddBoundaryConductance(4, 10);
  network.AddBoundaryConductance(6, 10);
  network.SetSourceA(1, 10);
  network.SetSourceB(1, 50);
  Vector t(6);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(network.Solve(t), Network::kSolved);
  EXPECT_NEAR(10 * (50 - t(2)), 10 * t(1) + 10 * t(3), 1e-3);
}

TEST(Network, LayerConductancesAndTheirFloor) {
  Network network;
  network.Init(2);
  network.SetLayerConductance(2, 0);
  EXPECT_FLOAT_EQ(network.Conductances()(3, 4), 2e4f);
  EXPECT_FLOAT_EQ(network.Conductances()(5, 4), 2e4f);
  network.SetLayerConductance(2, 0.5);  // set, not added
  EXPECT_FLOAT_EQ(network.Conductances()(4, 5), 4.0f);
  EXPECT_EQ(network.NodeCount(), 8);
}

TEST(Network, UnderOnlyCenAnAddedMatrixLeavesTheBoundaryNodesAlone) {
  ScopedSettings cen({.OnlyCen = 1});
  Network network;
  network.Init(1);
  Matrix all(6, 6);
  for (int j = 1; j <= 6; ++j)
    for (int k = 1; k <= 6; ++k) all(j, k) = 1;
  network.AddConductances(all);
  for (int j = 1; j <= 6; ++j)
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(network.Conductances()(j, k), j <= 3 && k <= 3 ? 1 : 0) << j << k;
}

// Gauss-Jordan against the equations themselves, in double precision.
TEST(GaussJordan, SolvesTheSystemAndLeavesTheInverse) {
  constexpr int n = 6;
  Matrix a(n, n);
  Vector b(n);
  std::vector<std::vector<double>> original(n + 1, std::vector<double>(n + 1));
  for (int j = 1; j <= n; ++j) {
    for (int k = 1; k <= n; ++k) original[j][k] = std::sin(3.0 * j + 7.0 * k) + (j == k ? 0.5 : 0);
    b(j) = static_cast<float>(j - 2.5);
  }
  for (int j = 1; j <= n; ++j)
    for (int k = 1; k <= n; ++k) a(j, k) = static_cast<float>(original[j][k]);
  const Vector rhs = b;
  ASSERT_EQ(Network::GaussJordan(a, b), Network::kSolved);
  for (int j = 1; j <= n; ++j) {
    double residual = -rhs(j);
    for (int k = 1; k <= n; ++k) residual += original[j][k] * b(k);
    EXPECT_NEAR(residual, 0, 1e-4) << j;
    for (int k = 1; k <= n; ++k) {
      double product = 0;
      for (int i = 1; i <= n; ++i) product += original[j][i] * a(i, k);
      EXPECT_NEAR(product, j == k ? 1 : 0, 1e-4) << j << " " << k;
    }
  }
}

TEST(GaussJordan, SingularNetworkLeavesTheTemperaturesAndSaysSo) {
  Matrix zero(3, 3);
  Vector b(3);
  EXPECT_NE(Network::GaussJordan(zero, b), Network::kSolved);
  Matrix twice(2, 2);
  twice(1, 1) = 1, twice(1, 2) = 2, twice(2, 1) = 2, twice(2, 2) = 4;
  Vector c(2);
  EXPECT_NE(Network::GaussJordan(twice, c), Network::kSolved);

  // A pane joined to nothing: every row of the system is 0. The solve keeps the temperatures and
  // leaves the report to its caller, which names the system.
  qor::ui::ScopedRecordingPresenter boxes;
  Network network;
  network.Init(1);
  Vector t(6);
  t(1) = 3, t(2) = 4, t(3) = 5, t(6) = 20;
  for (int i = 0; i < 20; ++i) EXPECT_NE(network.Solve(t), Network::kSolved);
  EXPECT_EQ(t(1), 3);
  EXPECT_EQ(t(2), 4);
  EXPECT_EQ(t(3), 5);
  EXPECT_EQ(Texts(boxes->Boxes()), std::vector<std::string>{});
}

// A conductance or source beyond the single-precision range (a convection coefficient of 1e300, a sun
// of 1e300 W/m2) is not solved: the temperatures are kept and the solve says why.
TEST(Network, ANetworkBeyondTheSinglePrecisionRangeIsNotSolved) {
  for (const bool source : {false, true}) {
    SCOPED_TRACE(source);
    OnePane pane;
    Vector sources(3);
    if (source) {
      sources(2) = INFINITY;
    } else {
      pane.network.AddBoundaryConductance(4, 1e300);
    }
    const Vector before = pane.t;
    EXPECT_EQ(pane.network.Solve(pane.t, &sources), Network::kNotFinite);
    for (int node = 1; node <= 6; ++node) EXPECT_EQ(pane.t(node), before(node)) << node;
  }
}

TEST(BoundaryMeanTemperature, WeightsTheOutdoorTemperaturesByTheirConductancesAlsoAtZeroDegrees) {
  Network network;
  network.Init(1);
  network.AddBoundaryConductance(4, 20);  // outdoor air to node 1
  Matrix radiant(6, 6);
  radiant(5, 1) = radiant(1, 5) = 5;  // outdoor radiant surroundings to node 1
  network.AddConductances(radiant);
  Vector t(6);
  t(4) = -10;
  t(5) = -20;
  for (double face : {0.0, 7.0}) {
    t(1) = static_cast<float>(face);
    EXPECT_NEAR(network.BoundaryMeanTemperature(t), (-10 * 20 - 20 * 5) / 25.0, 1e-9) << face;
  }
  Network unjoined;
  unjoined.Init(1);
  EXPECT_NEAR(unjoined.BoundaryMeanTemperature(t), -15, 1e-9);
}

TEST(Network, ReportOfOneLayerHasThreeNumberedNodesThenTheBoundaryLabels) {
  OnePane pane;
  std::ostringstream text;
  pane.network.WriteReport(text);
  const std::string report = text.str();
  EXPECT_TRUE(report.starts_with("-- Total Network: \n\n hs are given between all nodes \n"));
  const std::string header = "        " + std::string("       1 ") + "       2 " + "       3 " + "   o_air " +
                             "   o_rad " + "       i \n";
  EXPECT_NE(report.find(" i      : indoor node \n\n\n" + header), std::string::npos);
  EXPECT_NE(report.find("\n   o_air      23        0        0        0        0        0 \n"), std::string::npos);
  EXPECT_NE(report.find("\n       1       0      500        0       23        0        0 \n"), std::string::npos);
  EXPECT_TRUE(report.ends_with("       i       0        0        8        0        0        0 \n\n"));
  EXPECT_EQ(text.precision(), 3);
}

}  // namespace

}  // namespace qor::calc
