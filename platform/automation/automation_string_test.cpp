#include <gtest/gtest.h>

#include "automation/automation_string.h"

namespace qor::automation {
namespace {

struct LengthCase {
  const char* text;
  std::size_t units;
};

TEST(AutomationString, LengthCountsUtf16CodeUnits) {
  const LengthCase cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xC3\xA9", 1},          // U+00E9: two bytes, one unit
      {"\xE2\x82\xAC", 1},      // U+20AC: three bytes, one unit
      {"\xF0\x9F\x98\x80", 2},  // U+1F600: outside the BMP, a surrogate pair
      {"a\xF0\x9F\x98\x80z", 4},
      {"\xFF", 1},          // a stray byte counts as one replacement character
      {"\xE2\x82", 2},      // a cut sequence: each byte on its own
      {"\xC0\xAF", 2},      // an overlong form is not a character
      {"\xED\xA0\x80", 3},  // an encoded surrogate is not a character
  };
  for (const LengthCase& c : cases) {
    EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
    EXPECT_EQ(ToUtf16(c.text).size(), c.units) << c.text;
  }
}

TEST(AutomationString, ConvertsToUtf16) {
  EXPECT_EQ(ToUtf16("XX"), u"XX");
  EXPECT_EQ(ToUtf16("\xC3\xA9\xE2\x82\xAC"), u"\u00E9\u20AC");
  EXPECT_EQ(ToUtf16("\xF0\x9F\x98\x80"), std::u16string({char16_t(0xD83D), char16_t(0xDE00)}));
  EXPECT_EQ(ToUtf16("a\xFF"), std::u16string({u'a', char16_t(0xFFFD)}));
}

}  // namespace
}  // namespace qor::automation
