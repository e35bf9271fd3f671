/*
 * Pins down what CellText shows for numbers, texts, nulls and binary data, first for ordinary
 * fields and then for the identifier. The table pairs a value with its expected text, which also
 * labels a failure.
 */
#include <gtest/gtest.h>

#include "cell_text.h"

namespace qor::dbm {
namespace {

using ado::Variant;

// The cut drops characters and does not round: 99.99 shows 99.9. Sign and point count among the
// four, so -12.5 loses its last digit. At 100 and above, or below 1, the text stays whole.
TEST(CellTextTest, NumbersShowTheirFirstFourCharactersBetween1And100AndTheirWholeTextOtherwise) {
  const struct {
    Variant value;
    const char* shown;
  } cases[] = {
      {12.3456, "12.3"},
      {1.23456, "1.23"},
      {-12.5, "-12."},
      {99.99, "99.9"},
      {7, "7"},
      {-1, "-1"},
      {0.5, "0.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.00001, "1E-05"},
      {0.0001, "0.0001"},
      {0.123456789012345678, "0.123456789012346"},
      {100.0, "100"},
      {999, "999"},
      {123.456, "123.456"},
      {-2500.25, "-2500.25"},
      {1e20, "1E+20"},
      {Variant::FromSingle(0.84f), "0.84"},          // in single-precision digits
      {Variant::FromSingle(3.048f), "3.04"},
      {Variant::FromBool(true), "-1"},               // yes/no
      {Variant::FromBool(false), "0"},
      {Variant::FromInt16(30), "30"},
      {Variant("12.5"), "12.5"},                     // a text that reads as a number
      {Variant(" 150 "), "150"},
      {Variant("Float glass"), "Float glass"},
      {Variant("inf"), "inf"},                       // not a number to the grid
      {Variant("nan"), "nan"},
      {Variant("0x10"), "0x10"},
      {Variant(""), ""},
      {Variant(), "-"},
      {Variant(ado::Blob{0x89, 0x50}), "< >"},
  };
  for (const auto& c : cases) EXPECT_EQ(CellText(c.value, false), c.shown) << c.shown;
}

// The identifier skips the reading as a number, so "12.3456" is not cut as it would be in another
// field. Null is decided earlier and gives the dash either way.
TEST(CellTextTest, TheIdentifierIsShownAsItsTextAndNullAsADash) {
  EXPECT_EQ(CellText(Variant(1234567), true), "1234567");
  EXPECT_EQ(CellText(Variant("CLEAR_3.DAT"), true), "CLEAR_3.DAT");
  EXPECT_EQ(CellText(Variant("12.3456"), true), "12.3456");
  EXPECT_EQ(CellText(Variant(), true), "-");
}

}  // namespace
}  // namespace qor::dbm
