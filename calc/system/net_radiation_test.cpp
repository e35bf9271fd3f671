/*
 * Sends a unit irradiance at small layer stacks and checks where it ends up: absorbed in a layer,
 * sent back, or passed through. Most tests go through SolveStack, which sets up a fresh stack,
 * solves it once and sorts the balance entries by the side the radiation came from. The results
 * are held against closed forms or against the rule that the shares add up to 1. The last two
 * tests cover a singular system and a stack without layers, where the failure must reach both the
 * return value and the message boxes.
 */
#include "system/net_radiation.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <vector>

#include "matrix/matrix_error.h"
#include "ui/message_box.h"

namespace qor::calc {
namespace {

// Direct properties of one layer: reflectance of the outdoor and indoor face, transmittance.
struct Pane {
  double rf, rb, t;
};
// Absorbs 1 - 0 - 1 = 0 on either side, so inserting it between panes must not change any result.
constexpr Pane kGap{0.0, 0.0, 1.0};

// Results of one unit-source solve: absorbed per layer, reflected back, transmitted through.
struct StackResult {
  // One entry per layer, gaps included, outdoor layer first.
  std::vector<double> absorbed;
  double reflected, transmitted;
};

StackResult SolveStack(const std::vector<Pane>& panes, bool fromOutdoors) {
  NetRadiation stack;
  EXPECT_TRUE(stack.Init(static_cast<int>(panes.size())));
  for (std::size_t d = 0; d < panes.size(); ++d)
    stack.SetLayer(int(d) + 1, panes[d].rf, panes[d].rb, panes[d].t, panes[d].t);
  const int N = stack.NumFaces();
  EXPECT_TRUE(stack.SolveUnitSource(fromOutdoors ? 1 : N));
  const Vector& b = stack.BalanceVector();
  // Entry N + 1 leaves towards outdoors and N + 2 towards indoors, so which of them counts as
  // reflected depends on the side of the source.
  StackResult result{{}, fromOutdoors ? b(N + 1) : b(N + 2), fromOutdoors ? b(N + 2) : b(N + 1)};
  // A layer's share is the sum over its two faces, 2d - 1 and 2d.
  for (int d = 1; d <= stack.NumLayers(); ++d) result.absorbed.push_back(b(2 * d - 1) + b(2 * d));
  return result;
}

double Sum(const StackResult& r) {
  double sum = r.reflected + r.transmitted;
  for (double a : r.absorbed) sum += a;
  return sum;
}

// Single-precision results against double-precision closed forms.
constexpr double kFloatPrecision = 4 * FLT_EPSILON;

TEST(NetRadiation, SingleAndClearLayers) {
  NetRadiation one;
  ASSERT_TRUE(one.Init(1));
  one.SetLayer(1, 0.08, 0.08, 0.84, 0.84);
  ASSERT_TRUE(one.SolveUnitSource(1));
  const Vector& b = one.BalanceVector();
  EXPECT_NEAR(b(1), 0.08, kFloatPrecision);
  // Exactly 0: the indoor face of the only layer receives nothing but its own source, which is 0
  // here.
  EXPECT_EQ(b(2), 0.0f);
  EXPECT_NEAR(b(3), 0.08, kFloatPrecision);
  EXPECT_NEAR(b(4), 0.84, kFloatPrecision);

  const StackResult clear = SolveStack({kGap, kGap}, true);
  EXPECT_EQ(clear.absorbed, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(clear.transmitted, 1.0);
  EXPECT_EQ(clear.reflected, 0.0);
}

// Double glazing after EN 410: pane 1 with different reflectances of its two faces, pane 2 clear.
TEST(NetRadiation, DoubleGlazingMatchesTheClosedFormsFromBothSidesWithAndWithoutAGap) {
  const Pane p1{0.30, 0.25, 0.55}, p2{0.08, 0.08, 0.84};
  const double r1 = p1.rf, r1b = p1.rb, t1 = p1.t, r2 = p2.rf, r2b = p2.rb, t2 = p2.t;
  const double a1 = 1 - r1 - t1, a1b = 1 - r1b - t1, a2 = 1 - r2 - t2, a2b = 1 - r2b - t2;
  // Each round trip between the panes keeps r1b * r2 = 0.25 * 0.08 = 0.02 of the radiation, and
  // the series 1 + 0.02 + 0.02^2 + ... sums to 1 / 0.98. Transmittance is then 0.55 * 0.84 / 0.98
  // = 0.4714 from either side.
  const double cavity = 1 - r1b * r2;

  const StackResult expectedOutdoor{{a1 + a1b * t1 * r2 / cavity, a2 * t1 / cavity},
                                    r1 + t1 * t1 * r2 / cavity, t1 * t2 / cavity};
  const StackResult expectedIndoor{{a1b * t2 / cavity, a2b + a2 * t2 * r1b / cavity},
                                   r2b + t2 * t2 * r1b / cavity, t1 * t2 / cavity};
  const std::vector<std::vector<Pane>> stacks = {{p1, p2}, {p1, kGap, p2}};
  for (const auto& panes : stacks)
    for (bool fromOutdoors : {true, false}) {
      SCOPED_TRACE(testing::Message() << panes.size() << " layers, from " << (fromOutdoors ? "outdoors" : "indoors"));
      const StackResult& expected = fromOutdoors ? expectedOutdoor : expectedIndoor;
      const StackResult got = SolveStack(panes, fromOutdoors);
      EXPECT_NEAR(got.transmitted, expected.transmitted, kFloatPrecision);
      EXPECT_NEAR(got.reflected, expected.reflected, kFloatPrecision);
      // The first and last entries are the two panes in both stacks, whether or not a gap lies
      // between them.
      EXPECT_NEAR(got.absorbed.front(), expected.absorbed[0], kFloatPrecision);
      EXPECT_NEAR(got.absorbed.back(), expected.absorbed[1], kFloatPrecision);
      if (panes.size() == 3) {
        EXPECT_EQ(got.absorbed[1], 0.0);  // the gap absorbs nothing
      }
      EXPECT_NEAR(Sum(got), 1.0, kFloatPrecision);
    }
}

// A fully reflecting outdoor face is solved like any other: radiation from indoors is reflected by its
// indoor face and absorbed, not created.
TEST(NetRadiation, FullyReflectingOutdoorFaceIsSolved) {
  const Pane mirror{1.0, 0.2, 0.0}, pane{0.08, 0.08, 0.84};
  const StackResult outdoor = SolveStack({mirror, pane}, true);
  EXPECT_EQ(outdoor.reflected, 1.0);
  EXPECT_EQ(outdoor.transmitted, 0.0);

  const StackResult indoor = SolveStack({mirror, pane}, false);
  const double cavity = 1 - pane.rf * mirror.rb;
  // With cavity = 1 - 0.08 * 0.2 = 0.984 this is 0.08 + 0.84 * 0.84 * 0.2 / 0.984 = 0.2234.
  EXPECT_NEAR(indoor.reflected, pane.rb + pane.t * pane.t * mirror.rb / cavity, kFloatPrecision);
  EXPECT_EQ(indoor.transmitted, 0.0);
  EXPECT_NEAR(indoor.absorbed[0], (1 - mirror.rb) * pane.t / cavity, kFloatPrecision);
  EXPECT_NEAR(Sum(indoor), 1.0, kFloatPrecision);

  // Continuous with a face that reflects almost all.
  const StackResult nearly = SolveStack({{0.999999, 0.2, 0.0}, pane}, false);
  EXPECT_NEAR(nearly.reflected, indoor.reflected, kFloatPrecision);
}

TEST(NetRadiation, SingularStackIsReportedToTheCaller) {
  ui::ScopedRecordingPresenter boxes;
  ResetMatrixMessages();
  // Two perfect mirrors facing each other: the irradiance between them is undetermined.
  NetRadiation stack;
  ASSERT_TRUE(stack.Init(2));
  stack.SetLayer(1, 0.1, 1.0, 0.0, 0.0);
  stack.SetLayer(2, 1.0, 0.1, 0.0, 0.0);
  // Faces 2 and 3 give the rows (-1, 1) and (1, -1), which are multiples of each other.
  // SolveUnitSource leaves no faces out, so the singular system reaches the solver even though no
  // radiation enters the cavity.
  EXPECT_FALSE(stack.SolveUnitSource(1));
  ASSERT_FALSE(boxes->Boxes().empty());
  EXPECT_EQ(boxes->Boxes()[0].text, "\nSingular matrix");
}

TEST(NetRadiation, InitWithoutLayersFails) {
  ui::ScopedRecordingPresenter boxes;
  NetRadiation stack;
  EXPECT_FALSE(stack.Init(0));
  // Stops the test here if no box was recorded, since the lines below index the first one.
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "InitMatrix failed !");
  EXPECT_EQ(boxes->Boxes()[0].caption, "QOR-error");
  EXPECT_EQ(boxes->Boxes()[0].style, ui::MB_OK);
}

}  // namespace
}  // namespace qor::calc
