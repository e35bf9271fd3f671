/*
 * Checks the column descriptor and the two ways of using a template: bound as SQL with parameters,
 * and filled in as the text of a record. The cases fix the conversions that callers depend on,
 * such as yes/no values as -1 and 0 and Null as zero or empty text, and the inputs that must end
 * in an error. No database is needed, since the results are compared as values.
 */
#include "data/table_column.h"

#include <gtest/gtest.h>

#include <limits>

#include "ado/ado_error.h"

namespace qor::calc {

using qor::ado::Variant;
using qor::ado::ValueType;

namespace {

TEST(TableColumn, YesNoColumnsAreWholeNumberColumns) {
  EXPECT_EQ(TableColumn(38, "horizontal", "%b", 0, 1).format, "%d");
  const TableColumn key(1, "Environment_id", " %d ", 0, 1);
  // The blanks around the placeholder survive, because the constructor replaces only the exact
  // text "%b".
  EXPECT_EQ(key.format, " %d ");
  EXPECT_EQ(key.number, 1);
  EXPECT_EQ(key.readFlag, 1);
}

TEST(BindTemplate, PutsAParameterInPlaceOfEachPlaceholderAndConvertsToItsKind) {
  // Each value but the text is of another kind than its placeholder, so the parameters show the
  // conversion. The blanks around the last placeholder must come through unchanged.
  const BoundStatement bound = BindTemplate("UPDATE T SET a = %f, b = '%s', c = %d WHERE k =  %d ;",
                                            {Variant(1), Variant("it's"), Variant(2.5), Variant::FromBool(true)});
  EXPECT_EQ(bound.sql, "UPDATE T SET a = ?, b = ?, c = ? WHERE k =  ? ;");
  ASSERT_EQ(bound.parameters.size(), 4u);
  EXPECT_EQ(bound.parameters[0].Type(), ValueType::Double);
  EXPECT_EQ(bound.parameters[1], Variant("it's"));
  EXPECT_EQ(bound.parameters[2], Variant(2));  // half to even
  EXPECT_EQ(bound.parameters[3], Variant(-1));
}

TEST(BindTemplate, NullsAndEmptyTextsBecomeZeroOrEmptyText) {
  const BoundStatement bound = BindTemplate("%d %f '%s'", {Variant(), Variant(""), Variant()});
  EXPECT_EQ(bound.parameters, (std::vector<Variant>{Variant(0), Variant(0.0), Variant("")}));
}

TEST(BindTemplate, RefusesWrongValueCountsAndValuesOfAnotherKind) {
  EXPECT_THROW(BindTemplate("k = %d AND a = %d", {Variant(1)}), qor::ado::Error);
  EXPECT_THROW(BindTemplate("k = %d", {Variant(1), Variant(2)}), qor::ado::Error);
  EXPECT_THROW(BindTemplate("a = %f", {Variant("abc")}), qor::ado::Error);
  EXPECT_EQ(PlaceholderCount(" WHERE a = %d AND b = '%s' AND c = %f"), 3);
  // The '%' is followed by a blank, so it is plain text.
  EXPECT_EQ(PlaceholderCount("100% sure"), 0);
}

// SQLite would store a NaN as NULL and keep an infinity: neither is ever written, and the error names
// the column.
TEST(BindTemplate, RefusesRealsThatAreNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (const Variant& value : {Variant(nan), Variant(inf), Variant(-inf), Variant("nan"), Variant("1e999")}) {
    SCOPED_TRACE(value.IsText() ? value.ToText() : "double");
    try {
      // The 0.5 before it is finite, so the error must name Ra, the column of the failing value,
      // and not the first real of the statement.
      BindTemplate("UPDATE T SET a = %f, Ra = %f WHERE k = %d;", {Variant(0.5), value, Variant(1)});
      ADD_FAILURE() << "bound";
    } catch (const qor::ado::Error& error) {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      EXPECT_EQ(error.Description().rfind("The value for Ra is not a finite number and is not written", 0), 0u)
          << error.Description();
    }
  }
}

TEST(FillTemplate, WritesRecordTextsWithYesNoValuesAsMinusOneAndZero) {
  const std::string text = FillTemplate("Shading_id = %d\rname = '%s'\rthickness = %f\rhorizontal = %d",
                                        {Variant(7), Variant("O'Brien"), Variant(1.5), Variant::FromBool(true)});
  EXPECT_EQ(text, "Shading_id = 7\rname = 'O'Brien'\rthickness = 1.500000\rhorizontal = -1");
  // A Null and a false both read as 0 in a record text.
  EXPECT_EQ(FillTemplate("%d|%d", {Variant::FromBool(false), Variant()}), "0|0");
}

}  // namespace

}  // namespace qor::calc
