#include "system/stack_solver.h"

#include <array>
#include <cfloat>
#include <gtest/gtest.h>
#include <vector>

namespace qor::calc {
namespace {

// One layer's twelve properties: direct, beam-to-diffuse and diffuse-to-diffuse, each as reflectance
// of the outdoor face, of the indoor face, transmittance from the outdoor face, from the indoor face.
struct Layer {
  double rf, rb, tf, tb;          // direct
  double bdRf, bdRb, bdTf, bdTb;  // beam to diffuse
  double dRf, dRb, dTf, dTb;      // diffuse to diffuse

  std::array<double, 12> Rows() const { return {rf, rb, tf, tb, bdRf, bdRb, bdTf, bdTb, dRf, dRb, dTf, dTb}; }
  // The layer seen from the other side.
  Layer Flipped() const { return {rb, rf, tb, tf, bdRb, bdRf, bdTb, bdTf, dRb, dRf, dTb, dTf}; }
  double BeamAbsorptanceOutdoorFace() const { return 1 - rf - tf - bdRf - bdTf; }
  double BeamAbsorptanceIndoorFace() const { return 1 - rb - tb - bdRb - bdTb; }
};

// A specular pane (its diffuse-to-diffuse values are its hemispherical ones) and a diffusing screen.
constexpr Layer kPane{0.08, 0.10, 0.80, 0.80, 0, 0, 0, 0, 0.12, 0.14, 0.72, 0.72};
constexpr Layer kScreen{0.05, 0.04, 0.10, 0.09, 0.35, 0.30, 0.20, 0.22, 0.40, 0.36, 0.25, 0.24};

// What a unit source on one side gives: absorbed per layer, reflected and transmitted, and the diffuse
// parts of the last two.
struct Result {
  double absorbedA, absorbedB, reflected, transmitted, reflectedDiffuse, transmittedDiffuse;
};

// Two layers, A outdoors of B, unit beam arriving from outdoors, after the method of EN 13363-2:
// the beam is followed between the layers, each layer scatters part of the beam it receives into
// diffuse radiation, and that diffuse radiation is followed between the layers with the
// diffuse-to-diffuse properties.
Result ClosedForm(const Layer& a, const Layer& b) {
  // Beam at face 3 (outdoor face of B) and at face 2 (indoor face of A).
  const double q3 = a.tf / (1 - a.rb * b.rf);
  const double q2 = b.rf * q3;
  // Diffuse made by the beam, arriving at face 2 (from B) and at face 3 (from A) ...
  const double s2 = b.bdRf * q3;
  const double s3 = a.bdTf + a.bdRb * q2;
  // ... and followed between the two layers.
  const double d2 = (s2 + b.dRf * s3) / (1 - a.dRb * b.dRf);
  const double d3 = s3 + a.dRb * d2;
  const double reflectedDiffuse = a.bdRf + a.bdTb * q2 + a.dTb * d2;
  const double transmittedDiffuse = b.bdTf * q3 + b.dTf * d3;
  return {a.BeamAbsorptanceOutdoorFace() + a.BeamAbsorptanceIndoorFace() * q2 + (1 - a.dRb - a.dTb) * d2,
          b.BeamAbsorptanceOutdoorFace() * q3 + (1 - b.dRf - b.dTf) * d3,
          a.rf + a.tb * q2 + reflectedDiffuse,
          b.tf * q3 + transmittedDiffuse,
          reflectedDiffuse,
          transmittedDiffuse};
}

StackSolver MakeSolver(const std::vector<Layer>& layers, int diffuseSplit) {
  StackSolver solver;
  EXPECT_TRUE(solver.Init(static_cast<int>(layers.size())));
  solver.Enable(diffuseSplit);
  for (std::size_t d = 0; d < layers.size(); ++d) solver.SetLayerAll(int(d) + 1, layers[d].Rows());
  return solver;
}

Result Solve(StackSolver& solver, bool fromOutdoors) {
  const int N = solver.NumFaces();
  EXPECT_TRUE(solver.SolveUnitSource(fromOutdoors ? 1 : N));
  solver.SourceVector(1.0);
  const Vector& sources = solver.Result();
  const double reflected = fromOutdoors ? solver.OutdoorValue() : solver.IndoorValue();
  const double transmitted = fromOutdoors ? solver.IndoorValue() : solver.OutdoorValue();
  const double reflectedDiffuse = fromOutdoors ? solver.OutdoorDiffusePart() : solver.IndoorDiffusePart();
  const double transmittedDiffuse = fromOutdoors ? solver.IndoorDiffusePart() : solver.OutdoorDiffusePart();
  // Layers numbered from the side the radiation comes from.
  const int first = fromOutdoors ? 2 : N, last = fromOutdoors ? N : 2;
  return {sources(first), sources(last), reflected, transmitted, reflectedDiffuse, transmittedDiffuse};
}

constexpr double kSolverPrecision = 8 * FLT_EPSILON;

void ExpectResult(const Result& got, const Result& expected) {
  EXPECT_NEAR(got.absorbedA, expected.absorbedA, kSolverPrecision);
  EXPECT_NEAR(got.absorbedB, expected.absorbedB, kSolverPrecision);
  EXPECT_NEAR(got.reflected, expected.reflected, kSolverPrecision);
  EXPECT_NEAR(got.transmitted, expected.transmitted, kSolverPrecision);
  EXPECT_NEAR(got.reflectedDiffuse, expected.reflectedDiffuse, kSolverPrecision);
  EXPECT_NEAR(got.transmittedDiffuse, expected.transmittedDiffuse, kSolverPrecision);
  EXPECT_NEAR(got.absorbedA + got.absorbedB + got.reflected + got.transmitted, 1.0, kSolverPrecision);
}

// Pane with an internal and with an external diffusing screen, radiation from either side: from
// indoors the stack is the mirrored one seen from outdoors.
TEST(StackSolver, PaneWithDiffusingScreenMatchesTheClosedForm) {
  struct Case {
    const char* name;
    Layer outer, inner;
  };
  const Case cases[] = {{"internal screen", kPane, kScreen}, {"external screen", kScreen, kPane}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StackSolver solver = MakeSolver({c.outer, c.inner}, 1);
    ExpectResult(Solve(solver, true), ClosedForm(c.outer, c.inner));
    ExpectResult(Solve(solver, false), ClosedForm(c.inner.Flipped(), c.outer.Flipped()));
  }
}

// Every stack conserves the radiation from both sides, with and without the diffuse split.
TEST(StackSolver, EveryStackConservesEnergy) {
  constexpr Layer kGap{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1};
  constexpr Layer kMirror{1, 0.2, 0, 0, 0, 0, 0, 0, 1, 0.2, 0, 0};
  const std::vector<std::vector<Layer>> stacks = {
      {kPane}, {kScreen}, {kPane, kGap, kPane}, {kScreen, kGap, kPane, kGap, kPane},
      {kPane, kGap, kScreen, kGap, kPane}, {kMirror, kGap, kScreen}, {kScreen, kScreen}};
  for (std::size_t s = 0; s < stacks.size(); ++s)
    for (int split : {0, 1})
      for (bool fromOutdoors : {true, false}) {
        SCOPED_TRACE(testing::Message() << "stack " << s << " split " << split << " outdoors " << fromOutdoors);
        StackSolver solver = MakeSolver(stacks[s], split);
        Solve(solver, fromOutdoors);
        const Vector& sources = solver.Result();
        double sum = 0;
        for (int i = 1; i <= sources.Count(); ++i) sum += sources(i);
        EXPECT_NEAR(sum, 1.0, kSolverPrecision);
      }
}

TEST(StackSolver, ScatteringLayerAlone) {
  // Direct transmittance 0.2, beam-to-diffuse transmittance 0.3, no reflection.
  StackSolver solver = MakeSolver({{0, 0, 0.2, 0.2, 0, 0, 0.3, 0.3, 0, 0, 0.4, 0.4}}, 1);
  ASSERT_TRUE(solver.SolveUnitSource(1));
  EXPECT_FLOAT_EQ(solver.IndoorValue(), 0.5);
  EXPECT_FLOAT_EQ(solver.IndoorDiffusePart(), 0.3);
  EXPECT_EQ(solver.OutdoorDiffusePart(), 0.0);
  solver.SourceVector(1.0);
  EXPECT_FLOAT_EQ(solver.Result()(2), 0.5);
}

TEST(StackSolver, WithoutDiffuseSplitOrScatteringTheDirectSolveStands) {
  NetRadiation base;
  ASSERT_TRUE(base.Init(2));
  base.SetLayer(1, kScreen.rf, kScreen.rb, kScreen.tf, kScreen.tb);
  base.SetLayer(2, kPane.rf, kPane.rb, kPane.tf, kPane.tb);
  ASSERT_TRUE(base.SolveUnitSource(1));

  StackSolver noSplit = MakeSolver({kScreen, kPane}, 0);
  ASSERT_TRUE(noSplit.SolveUnitSource(1));
  EXPECT_EQ(noSplit.OutdoorDiffusePart(), 0.0);
  EXPECT_EQ(noSplit.IndoorDiffusePart(), 0.0);

  Layer specularScreen = kScreen;
  specularScreen.bdRf = specularScreen.bdRb = specularScreen.bdTf = specularScreen.bdTb = 0;
  StackSolver split = MakeSolver({specularScreen, kPane}, 1);
  ASSERT_TRUE(split.SolveUnitSource(1));
  for (int i = 1; i <= base.NumFaces() + 2; ++i) {
    EXPECT_EQ(noSplit.BalanceVector()(i), base.BalanceVector()(i)) << i;
    EXPECT_FLOAT_EQ(split.BalanceVector()(i), base.BalanceVector()(i)) << i;
  }
}

TEST(StackSolver, SourceVectorPlacesAndScalesTheParts) {
  StackSolver solver = MakeSolver({kPane, kScreen}, 1);
  ASSERT_TRUE(solver.SolveUnitSource(1));
  solver.SourceVector(0.1);
  const Vector& b = solver.BalanceVector();
  const Vector& s = solver.Result();
  ASSERT_EQ(s.Count(), 8);
  EXPECT_FLOAT_EQ(s(2), 0.1f * (b(1) + b(2)));
  EXPECT_FLOAT_EQ(s(4), 0.1f * (b(3) + b(4)));
  EXPECT_FLOAT_EQ(s(7), 0.1f * b(5));
  EXPECT_FLOAT_EQ(s(8), 0.1f * b(6));
  for (int node : {1, 3, 5, 6}) EXPECT_EQ(s(node), 0.0f) << node;
}

}  // namespace
}  // namespace qor::calc
