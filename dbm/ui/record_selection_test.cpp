/*
 * Checks RecordSelection on its own: the bounds of its 1-based index, the effect of setting the
 * count, and what a clone shares with its original. Errors are matched by automation::Raises.
 */
#include <gtest/gtest.h>

#include <memory>

#include "records/testing/expected_errors.h"
#include "record_selection.h"

namespace qor::dbm {
namespace {

// Index 1 is readable at a count of 0, while 0 and 2 lie just outside on either side.
TEST(RecordSelectionTest, ANewSelectionIsEmptyWithOneEmptyIdentifier) {
  const RecordSelection selection;
  EXPECT_EQ(selection.RecordsCount(), 0);
  EXPECT_FALSE(selection.HasRecords());
  EXPECT_EQ(selection.DataSourcePtr(), nullptr);
  EXPECT_EQ(selection.SelectedRecordID(1), "");
  EXPECT_TRUE(automation::Raises([&] { selection.SelectedRecordID(2); }, testing::kOutOfRange));
  EXPECT_TRUE(automation::Raises([&] { selection.SelectedRecordID(0); }, testing::kOutOfRange));
}

// Goes from two identifiers to three, then to none and to a refused -1. After 3 the highest index
// is 3; after 0 only index 1 remains.
TEST(RecordSelectionTest, EveryNewCountDiscardsTheIdentifiers) {
  RecordSelection selection;
  selection.SetRecordsCount(2);
  selection.SetSelectedRecordID(1, "12");
  selection.SetSelectedRecordID(2, "14");
  selection.SetRecordsCount(3);
  EXPECT_TRUE(selection.HasRecords());
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(selection.SelectedRecordID(i), "") << i;
  EXPECT_TRUE(automation::Raises([&] { selection.SetSelectedRecordID(4, "x"); }, testing::kOutOfRange));
  selection.SetRecordsCount(0);
  EXPECT_FALSE(selection.HasRecords());
  EXPECT_EQ(selection.SelectedRecordID(1), "");
  EXPECT_TRUE(automation::Raises([&] { selection.SelectedRecordID(2); }, testing::kOutOfRange));
  EXPECT_TRUE(automation::Raises([&] { selection.SetRecordsCount(-1); }, testing::kInvalidArgument));
  // The refused count left the earlier 0 in place.
  EXPECT_EQ(selection.RecordsCount(), 0);
}

TEST(RecordSelectionTest, ACloneSharesTheNodeAndOwnsItsIdentifiers) {
  auto node = std::make_shared<datasource>();
  RecordSelection selection;
  selection.SetRecordsCount(3);
  for (std::int32_t i = 1; i <= 3; ++i) selection.SetSelectedRecordID(i, std::to_string(3 + i));
  selection.SetDataSourcePtr(node);

  const RecordSelection clone = selection.Clone();
  // The original is changed and shrunk after the cloning, so the checks below would fail if the
  // identifiers 4, 5 and 6 were shared.
  selection.SetSelectedRecordID(1, "99");
  selection.SetRecordsCount(1);
  EXPECT_EQ(clone.DataSourcePtr(), node);
  ASSERT_EQ(clone.RecordsCount(), 3);
  EXPECT_EQ(clone.SelectedRecordID(1), "4");
  EXPECT_EQ(clone.SelectedRecordID(2), "5");
  EXPECT_EQ(clone.SelectedRecordID(3), "6");
}

}  // namespace
}  // namespace qor::dbm
