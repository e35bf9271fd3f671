/*
 * Checks the grid's comparison and its sorting through the public interface of the grid. The
 * comparison is tried on all pairs and triples of a list of awkward texts. The sort tests fill a
 * small grid of six records and read the order back from the identifiers in column 0. Within a
 * test each sort starts from the order the one before left, so the steps cannot be swapped.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

#include "flexible_grid.h"
#include "flexible_grid_model.h"
#include "ui/qt_test_application.h"

namespace qor::dbm {
namespace {

// Reduces a comparison to -1, 0 or 1, since just the sign of its result is defined.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(FlexibleGridTest, TheGenericComparisonIsAStrictWeakOrderingWithNumbersFirst) {
  const QStringList texts{"-", "", "12.5", "12.50", "3", " 7 ", "1e3", "-0.5", "abc", "ABC", "Zeta", "inf",
                          "nan", "0x10", "12.5 mm"};
  // The texts of the list that must read as numbers; "inf", "nan", "0x10" and "12.5 mm" must count
  // as plain texts.
  const auto isNumber = [](const QString& text) {
    return QStringList{"12.5", "12.50", "3", " 7 ", "1e3", "-0.5"}.contains(text);
  };
  for (const QString& a : texts) {
    EXPECT_EQ(CompareGridTexts(a, a), 0) << a.toStdString();
    for (const QString& b : texts) {
      // Swapping the operands must turn the sign round; a comparison without this would break
      // std::stable_sort.
      EXPECT_EQ(Sign(CompareGridTexts(a, b)), -Sign(CompareGridTexts(b, a))) << a.toStdString() << " " << b.toStdString();
      if (isNumber(a) && !isNumber(b)) {
        EXPECT_LT(CompareGridTexts(a, b), 0) << a.toStdString() << " " << b.toStdString();
      }
      for (const QString& c : texts) {
        const int ab = Sign(CompareGridTexts(a, b)), bc = Sign(CompareGridTexts(b, c)), ac = Sign(CompareGridTexts(a, c));
        const std::string abc = a.toStdString() + " " + b.toStdString() + " " + c.toStdString();
        if (ab <= 0 && bc <= 0) {
          EXPECT_LE(ac, 0) << abc;
        }
        // Ties must carry over as well: if a ties with b and b with c, then a ties with c.
        if (ab == 0 && bc == 0) {
          EXPECT_EQ(ac, 0) << abc;
        }
      }
    }
  }
  EXPECT_EQ(CompareGridTexts("12.5", "12.50"), 0);
  EXPECT_LT(CompareGridTexts("3", "12.5"), 0);  // by value, not by text
  EXPECT_EQ(CompareGridTexts("abc", "ABC"), 0);
}

class FlexibleGridSortTest : public ::testing::Test {
protected:
  FlexibleGridSortTest() {
    grid_.Reset({"id", "group", "value"}, 6);
    // The groups "b" and "B" differ in case alone and so tie, and "-" is a value that is no
    // number.
    const char* rows[6][3] = {{"1", "b", "3"}, {"2", "a", "2"}, {"3", "b", "1"},
                              {"4", "a", "9"}, {"5", "B", "-"}, {"6", "a", "1"}};
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 3; ++c) grid_.SetTextMatrix(r + 1, c, QString::fromLatin1(rows[r][c]));
    grid_.FinishFill();
  }

  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (int row = 1; row < grid_.Rows(); ++row) ids.push_back(grid_.TextMatrix(row, 0).toStdString());
    return ids;
  }

  // Declared before the grid, and so constructed first: a widget needs a living QApplication.
  QApplication& application_ = ui::TestApplication();
  FlexibleGrid grid_;
};

TEST_F(FlexibleGridSortTest, ABlockIsSortedByItsColumnsLeftToRightAndOnlyItsRowsMove) {
  grid_.Select(2, 1, 5, 2);  // rows 2 to 5 by group, then value
  grid_.Sort(1);
  // The keys of rows 2 to 5 are (a, 2), (b, 1), (a, 9) and (B, -). The two "a" rows come first by
  // value; "b" ties with "B", and the number 1 goes before "-".
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "2", "4", "3", "5", "6"}));
  EXPECT_EQ(grid_.SelectedBlock(), (FlexibleGrid::Block{2, 5, 1, 2}));
  grid_.Sort(2);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "5", "3", "4", "2", "6"}));

  // Equal keys keep their order.
  grid_.Select(1, 1, 6, 1);
  grid_.Sort(1);
  // From 1, 5, 3, 4, 2, 6 the "a" rows 4, 2, 6 move ahead of the "b" rows 1, 5, 3, each group in
  // the order it had.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"4", "2", "6", "1", "5", "3"}));
  // Any other order sorts nothing.
  grid_.Sort(3);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"4", "2", "6", "1", "5", "3"}));
}

TEST_F(FlexibleGridSortTest, ANewContentHasEmptyCellsAndNothingSelected) {
  grid_.Select(3, 0, 4, 2);
  grid_.Reset({"Filename"}, 2);
  // Two data rows and the header row.
  EXPECT_EQ(grid_.Rows(), 3);
  EXPECT_EQ(grid_.Cols(), 1);
  EXPECT_EQ(grid_.TextMatrix(0, 0), QStringLiteral("Filename"));
  EXPECT_EQ(grid_.TextMatrix(1, 0), QString());
  EXPECT_FALSE(grid_.SelectedBlock());
  grid_.SetFixedCols(1);  // a grid of one column has no fixed column
  EXPECT_EQ(grid_.FixedCols(), 0);
}

}  // namespace
}  // namespace qor::dbm
