/*
 * Pins down how column formats and statement templates treat values. BindTemplate turns
 * placeholders into SQL parameters of the matching kind, while FillTemplate writes the values into
 * the text itself. Both take their values in placeholder order.
 */
#include "records/table_column.h"

#include <gtest/gtest.h>

#include "ado/ado_error.h"

namespace qor::calc {

using qor::ado::Variant;
using qor::ado::ValueType;

namespace {

TEST(TableColumn, YesNoColumnsAreWholeNumberColumns) {
  // Only the yes/no format is replaced; the key below keeps its format with the spaces around it.
  EXPECT_EQ(TableColumn(38, "horizontal", "%b", 0, 1).format, "%d");
  const TableColumn key(1, "Environment_id", " %d ", 0, 1);
  EXPECT_EQ(key.format, " %d ");
  EXPECT_EQ(key.number, 1);
  EXPECT_EQ(key.readFlag, 1);
}

TEST(BindTemplate, PutsAParameterInPlaceOfEachPlaceholderAndConvertsToItsKind) {
  const BoundStatement bound = BindTemplate("UPDATE T SET a = %f, b = '%s', c = %d WHERE k =  %d ;",
                                            {Variant(1), Variant("it's"), Variant(2.5), Variant::FromBool(true)});
  // The quotes around '%s' go too, since a quoted question mark would be a text literal in SQL and
  // not a parameter.
  EXPECT_EQ(bound.sql, "UPDATE T SET a = ?, b = ?, c = ? WHERE k =  ? ;");
  ASSERT_EQ(bound.parameters.size(), 4u);
  // The whole number 1 becomes a Double because its placeholder is %f.
  EXPECT_EQ(bound.parameters[0].Type(), ValueType::Double);
  EXPECT_EQ(bound.parameters[1], Variant("it's"));
  EXPECT_EQ(bound.parameters[2], Variant(2));  // half to even
  EXPECT_EQ(bound.parameters[3], Variant(-1));
}

TEST(BindTemplate, NullsAndEmptyTextsBecomeZeroOrEmptyText) {
  const BoundStatement bound = BindTemplate("%d %f '%s'", {Variant(), Variant(""), Variant()});
  // An empty text under %f counts as 0.0, whereas "abc" in the next test is refused.
  EXPECT_EQ(bound.parameters, (std::vector<Variant>{Variant(0), Variant(0.0), Variant("")}));
}

TEST(BindTemplate, RefusesWrongValueCountsAndValuesOfAnotherKind) {
  EXPECT_THROW(BindTemplate("k = %d AND a = %d", {Variant(1)}), qor::ado::Error);
  EXPECT_THROW(BindTemplate("k = %d", {Variant(1), Variant(2)}), qor::ado::Error);
  EXPECT_THROW(BindTemplate("a = %f", {Variant("abc")}), qor::ado::Error);
  EXPECT_EQ(PlaceholderCount(" WHERE a = %d AND b = '%s' AND c = %f"), 3);
  // A percent sign followed by a space is no placeholder.
  EXPECT_EQ(PlaceholderCount("100% sure"), 0);
}

TEST(FillTemplate, WritesRecordTextsWithYesNoValuesAsMinusOneAndZero) {
  const std::string text = FillTemplate("Shading_id = %d\rname = '%s'\rthickness = %f\rhorizontal = %d",
                                        {Variant(7), Variant("O'Brien"), Variant(1.5), Variant::FromBool(true)});
  // The apostrophe stays single, as this text is plain output and not bound SQL.
  EXPECT_EQ(text, "Shading_id = 7\rname = 'O'Brien'\rthickness = 1.500000\rhorizontal = -1");
  EXPECT_EQ(FillTemplate("%d|%d", {Variant::FromBool(false), Variant()}), "0|0");
}

}  // namespace

}  // namespace qor::calc
