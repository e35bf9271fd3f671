/*
 * Checks the per-angle store by writing rows and values and reading them back: absorbed fractions,
 * node temperatures and g-values. The fixture hands every test a fresh store of three angles, so a
 * value read at an angle the test has not written must still be the 0 of the initialisation. Two
 * further tests cover the refused initialisation and the accesses that end the process; the latter
 * run in child processes, which lets a single store serve the whole table of cases.
 */
#include "system/abs_matrix.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "ui/message_box.h"

namespace qor::calc {
namespace {

// Vector elements count from 1, so the first listed value lands at node 1 and the second, the
// middle of layer 1, at node 2.
Vector Nodes(std::initializer_list<float> values) {
  Vector v(static_cast<int>(values.size()));
  int i = 1;
  for (float value : values) v(i++) = value;
  return v;
}

// Three angles, two layers: nodes 1 to 5 of the layers (2 and 4 their middles), 6 outdoor air,
// 7 outdoors, 8 indoors.
class AbsMatrixTest : public ::testing::Test {
protected:
  // Eight nodes are 2 * 2 + 4, which makes layer 2 the last one GetAbsLayer accepts. A failed
  // assertion here keeps the test body from running on an empty store.
  void SetUp() override { ASSERT_TRUE(store.InitAbsMatrix(3, 8)); }
  AbsMatrix store;
};

TEST_F(AbsMatrixTest, AbsorbedFractionsPerAngle) {
  store.PutAbsVec(3, Nodes({0, 0.2f, 0, 0.05f, 0, 0, 0.1f, 0.65f}));
  EXPECT_FLOAT_EQ(store.GetAbsLayer(3.0, 1), 0.2f);
  EXPECT_FLOAT_EQ(store.GetAbsLayer(3.0, 2), 0.05f);
  EXPECT_FLOAT_EQ(store.GetTransm(3, 500), 0.65f * 500);
  store.PutAbsVec(2, Nodes({0, 0.3f, 0, 0, 0, 0, 0.1f, 0.6f}));
  EXPECT_FLOAT_EQ(store.GetTransm(2.7, 1), 0.6f);  // a real angle index is cut to a whole one
  // The reference points at the store's own work vector, so both values are read before GetAbsVec
  // is called again: 0.2 * 10 = 2 and 0.1 * 10 = 1.
  const Vector& scaled = store.GetAbsVec(3, 10);
  EXPECT_FLOAT_EQ(scaled(2), 2.0f);
  EXPECT_FLOAT_EQ(scaled(7), 1.0f);
  EXPECT_EQ(store.GetTransm(1, 1), 0.0);  // other angles untouched

  // Spectral rows accumulate with their weights.
  store.AddAbsVec(1, Nodes({0, 0.4f, 0, 0, 0, 0, 0, 0.6f}), 0.25);
  // Layer 1 becomes 0.25 * 0.4 + 0.75 * 0.2 = 0.25, and the indoor node 0.25 * 0.6 + 0.75 * 0.8 =
  // 0.75.
  store.AddAbsVec(1, Nodes({0, 0.2f, 0, 0, 0, 0, 0, 0.8f}), 0.75);
  EXPECT_FLOAT_EQ(store.GetAbsLayer(1, 1), 0.25f);
  EXPECT_FLOAT_EQ(store.GetTransm(1, 1), 0.75f);

  // Nothing happens without a vector.
  store.PutAbsVec(3, Vector());
  store.AddAbsVec(3, Vector(), 1.0);
  EXPECT_FLOAT_EQ(store.GetAbsLayer(3, 1), 0.2f);
}

TEST_F(AbsMatrixTest, TemperaturesPerAngle) {
  store.PutTempVec(2, Nodes({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_FLOAT_EQ(store.GetTempNode(2.0, 8), 8.0f);
  Vector back(8);
  store.GetTempVec(2, back);
  EXPECT_FLOAT_EQ(back(3), 3.0f);
  store.PutTempVec(2, Vector());
  EXPECT_FLOAT_EQ(store.GetTempNode(2, 1), 1.0f);
  EXPECT_EQ(store.GetTempNode(1, 1), 0.0);
}

TEST_F(AbsMatrixTest, EachGValueHasItsOwnVector) {
  // The values run from 0.1 to 0.8, all different, so two kinds sharing one vector would show up
  // as a wrong number in the second loop.
  for (int k = 0; k < kGValueCount; ++k) store.SetGValue(static_cast<GValue>(k), 2, 0.1 * (k + 1));
  for (int k = 0; k < kGValueCount; ++k) {
    EXPECT_FLOAT_EQ(store.GetGValue(static_cast<GValue>(k), 2), 0.1f * (k + 1)) << k;
    EXPECT_EQ(store.GetGValue(static_cast<GValue>(k), 1), 0.0) << k;
  }
}

TEST(AbsMatrix, InitWithoutAnglesFails) {
  // Must exist before InitAbsMatrix is called, so that the box is recorded and can be counted
  // below.
  ui::ScopedRecordingPresenter boxes;
  AbsMatrix store;
  EXPECT_FALSE(store.InitAbsMatrix(0, 6));
  EXPECT_EQ(store.NumAngles(), 0);
  ASSERT_EQ(boxes->Boxes().size(), 1u);
  EXPECT_EQ(boxes->Boxes()[0].text, "InitAbsMatrix / g-value failed !");
  EXPECT_EQ(boxes->Boxes()[0].caption, "QOR-error");
}

// An access outside the store is an internal error: its box, then the process ends with exit code 3
// (no value is made up for the caller to use).
using AbsMatrixDeathTest = AbsMatrixTest;

// The expected output of a death test is a regular expression, so the brackets and dots of a box
// text need a backslash: "(angle, ...)" becomes "\(angle, \.\.\.\)".
std::string Escaped(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::string("()[]{}.*+?^$|\\").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

TEST_F(AbsMatrixDeathTest, AccessOutsideTheStoreIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::function<void(AbsMatrix&)> access;
    std::string box;
  };
  // Not empty, because an empty vector would make the writing calls do nothing instead of reaching
  // the index check.
  const Vector v(8);
  Vector out(8);
  // Each access lies just past a limit: angle 4 of 3, layer 3 of 2, node 9 of 8. The angle 3.2
  // shows that the comparison comes before the cut, since a cut 3 would be valid.
  const Case cases[] = {
      {[&](AbsMatrix& m) { m.AddAbsVec(4, v, 1); }, "AbsMatrix AddAbsVec: angle > nangles failed !"},
      {[&](AbsMatrix& m) { m.PutAbsVec(4, v); }, "AbsMatrix PutAbsVec(angle, ...)ngles failed !"},
      {[](AbsMatrix& m) { m.GetAbsVec(4, 1); }, "AbsMatrix GetAbsVec(angle, Qsol): angle > nangles failed !"},
      {[](AbsMatrix& m) { m.GetTransm(3.2, 1); }, "AbsMatrix GetTransm(angle, Qsol): angle > nangles failed !"},
      {[](AbsMatrix& m) { m.GetAbsLayer(4, 1); }, "AbsMatrix GetAbsLayer(angle): angle > nangles failed !"},
      {[](AbsMatrix& m) { m.GetAbsLayer(1, 3); }, "AbsMatrix GetAbsLayer(angle, layer): layer > nlayers failed !"},
      {[&](AbsMatrix& m) { m.PutTempVec(4, v); }, "SolAbsMatrix PutTempVec(angle, ...) failed !"},
      {[&](AbsMatrix& m) { m.GetTempVec(4, out); }, "SolAbsMatrix GetTempVec(angle, ...) failed !"},
      {[](AbsMatrix& m) { m.GetTempNode(4, 1); }, "SolAbsMatrix GetTempNode (angle, node): angle > nangles failed !"},
      {[](AbsMatrix& m) { m.GetTempNode(1, 9); }, "SolAbsMatrix GetTempNode (angle, node): node > numonodes failed !"},
      {[](AbsMatrix& m) { m.SetGValue(GValue::g_value_conv, 4, 1); },
       "AbsMatrix g_value_conv: angle > nangles failed !"},
      {[](AbsMatrix& m) { m.GetGValue(GValue::g_value_conv_outdoor, 4); },
       "AbsMatrix g_value_conv_outdoor (angle): angle > nangles failed !"},
      {[](AbsMatrix& m) { m.GetGValue(GValue::g_value_vent_outdoor, 4); },
       "AbsMatrix g_value_vent_outdoor (angle): angle > nangles failed !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    EXPECT_EXIT(c.access(store), ::testing::ExitedWithCode(3), "QOR-error: " + Escaped(c.box));
  }
  // Below the first angle, layer or node: the index error of the matrices.
  EXPECT_EXIT(store.GetTransm(0.5, 1), ::testing::ExitedWithCode(3), "Matrix Error");
  // Index 0 passes the check against the upper limit and is stopped by the matrix itself, hence
  // the different text.
  EXPECT_EXIT(store.GetTempNode(1, 0), ::testing::ExitedWithCode(3), "Matrix Error");
  EXPECT_EXIT(store.GetGValue(GValue::g_value, 0), ::testing::ExitedWithCode(3), "Vector error");
}

}  // namespace
}  // namespace qor::calc
