#include "optics/spectral_fit.h"

#include <gtest/gtest.h>

#include "data/library_state.h"

namespace qor::calc {

namespace {

struct PaneRow {
  double Angle;
  double wavelength;
};
struct ShadingRow {
  double wavelength;
};

class Coverage : public testing::Test {
protected:
  void SetUp() override { calcContext.StoreRow({}); }
  void TearDown() override { calcContext.StoreRow({}); }

  // Rows every step nm from first to last (inclusive) at the angle, skipping the open interval (gapFrom, gapTo).
  void AddRows(double angle, double first, double last, double step, double gapFrom = 0, double gapTo = 0) {
    for (double w = first; w <= last + 1e-9; w += step)
      if (!(w > gapFrom && w < gapTo)) rows_.push_back({angle, w});
  }
  SpectralFitOf<PaneRow> PaneFit() const {
    SpectralFitOf<PaneRow> fit;
    std::vector<const PaneRow*> list;
    for (const PaneRow& row : rows_) list.push_back(&row);
    fit.SetRecords(list);
    return fit;
  }

  std::vector<PaneRow> rows_;
};

TEST_F(Coverage, FiveNanometreDataCoversTheVisualBand) {
  AddRows(0, 380, 780, 5);
  EXPECT_NEAR(PaneFit().VisCoverage(0, 5, 0.05), 0.999999, 1e-12);
}

TEST_F(Coverage, AGapFrom500To600FailsTheVisualBand) {
  AddRows(0, 380, 780, 5, 500, 600);
  EXPECT_EQ(PaneFit().VisCoverage(0, 5, 0.05), 0);
  // The same gap over weights below the limit only lowers the share: 700 to 760 nm.
  rows_.clear();
  AddRows(0, 380, 780, 5, 700, 760);
  // Uncovered intervals 710..750 weigh 146 + 57 + 35 + 21 + 8 = 267 in 1e-6.
  EXPECT_NEAR(PaneFit().VisCoverage(0, 5, 0.05), 0.999999 - 0.000267, 1e-12);
}

TEST_F(Coverage, DataFrom300To1000nmPassesTheSolarTest) {
  AddRows(0, 300, 1000, 5);
  // Intervals starting at 300 to 1000 nm are covered; beyond the data nothing counts. Hand sums of the
  // weights of 300 to 1000 nm: 8214 (air mass 2) and 7755 (air mass 1) in 1e-4.
  EXPECT_NEAR(PaneFit().SolCoverage(0, 5, 0.05), 0.8214, 1e-12);
  calcContext.StoreRow({.airmass1 = 1});
  EXPECT_NEAR(PaneFit().SolCoverage(0, 5, 0.05), 0.7755, 1e-12);
}

TEST_F(Coverage, AngleWindowAndTheFirstPointOfTheList) {
  AddRows(5, 282.5, 377.5, 5);  // one point per UV standard wavelength, at 5 degrees
  EXPECT_NEAR(PaneFit().UvCoverage(0, 5, 0.05), 1.0 - 0.09073 - 0.0, 1e-12);  // the last weight never counts
  EXPECT_NEAR(PaneFit().UvCoverage(10, 5, 0.05), 1.0 - 0.09073, 1e-12);
  EXPECT_EQ(PaneFit().UvCoverage(0, 4, 0.05), 0);  // no point in the window: nothing decides
  for (PaneRow& row : rows_) row.Angle = 8;
  EXPECT_EQ(PaneFit().UvCoverage(0, 5, 0.05), 0);

  // Position 0 is never looked at: its interval stays uncovered (weight 0 here, so check with 297.5).
  rows_.clear();
  rows_.push_back({0, 300});  // the only point in [297.5, 302.5)
  AddRows(0, 302.5, 377.5, 5);
  EXPECT_NEAR(PaneFit().UvCoverage(0, 5, 0.05), 1.0 - 0.09073 - 0.00082, 1e-12);
  // Behind a first point outside the window, the point of that interval is looked at.
  rows_.insert(rows_.begin(), PaneRow{8, 300});
  EXPECT_NEAR(PaneFit().UvCoverage(0, 5, 0.05), 1.0 - 0.09073, 1e-12);
}

TEST_F(Coverage, UnorderedListsFollowTheSameRules) {
  // A descending list: after the first interval is covered, nothing later is at or above it.
  AddRows(0, 780, 380, -5);
  EXPECT_NEAR(PaneFit().VisCoverage(0, 5, 0.05), 0, 1e-12);
}

TEST_F(Coverage, ShadingRowsHaveNoAngleCondition) {
  std::vector<ShadingRow> rows;
  for (double w = 380; w <= 780; w += 10) rows.push_back({w});
  rows.insert(rows.begin(), ShadingRow{0});  // position 0 is never looked at
  ShadingSpectralFitOf<ShadingRow> fit;
  std::vector<const ShadingRow*> list;
  for (const ShadingRow& row : rows) list.push_back(&row);
  fit.SetRecords(list);
  EXPECT_NEAR(fit.VisCoverage(0.05), 0.999999, 1e-12);
  // Solar: 300 to 380 nm missing weighs 0.0359, under the limit; the intervals from 380 to 780 nm
  // weigh 0.6135 (hand sum), the rest lies beyond the data.
  EXPECT_NEAR(fit.SolCoverage(0.05), 0.6135, 1e-12);
  EXPECT_EQ(fit.SolCoverage(0.03), 0);
  EXPECT_EQ(fit.Records().size(), rows.size());
}

}  // namespace

}  // namespace qor::calc
