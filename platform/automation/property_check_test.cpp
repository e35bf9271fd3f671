/*
 * Checks the errors that a PropertyChecker raises, and how it counts the length of a text at the
 * limit.
 */
#include <gtest/gtest.h>
#include <string>

#include "automation/expect_error.h"
#include "automation/property_check.h"

namespace qor::automation {
namespace {

// The table has a single entry, whose number is 0x80040202 as the first test expects it; other
// numbers get the general text.
const PropertyChecker kChecker("Some Class", {{InterfaceError(0x202), "Must be positive."}});

TEST(PropertyChecker, RaisesTheNumberWithItsTextAndSource) {
  EXPECT_NO_THROW(kChecker.CheckProperty(true, InterfaceError(0x202)));
  EXPECT_TRUE(Raises([] { kChecker.CheckProperty(false, InterfaceError(0x202)); },
                     {0x80040202, "Must be positive.", "Some Class"}));
  EXPECT_EQ(kChecker.PropertyErrorText(0x80040299), "An unhandled error occured in Some Class.");
}

TEST(PropertyChecker, TextLengthIsMeasuredInUtf16Units) {
  const std::string smiley = "\xF0\x9F\x98\x80";  // two units
  EXPECT_NO_THROW(kChecker.CheckText(std::string(48, 'a') + smiley, 50, 0x80040201));
  EXPECT_NO_THROW(kChecker.CheckText(std::string(50, 'a'), 50, 0x80040201));
  // Each stray lead byte counts as one unit, so text that is not valid UTF-8 is measured too and
  // not refused for its form.
  EXPECT_NO_THROW(kChecker.CheckText(std::string(50, '\xC3'), 50, 0x80040201));  // 50 stray bytes
  // Both texts are 51 units long. The second has only 50 characters, but its last one takes two
  // units: 49 + 2 = 51.
  for (const std::string& text : {std::string(51, 'a'), std::string(49, 'a') + smiley}) {
    EXPECT_TRUE(Raises([&] { kChecker.CheckText(text, 50, 0x80040201); },
                       {0x80040201, "This property must have 50 characters or less.", "Some Class"}))
        << text;
  }
}

}  // namespace
}  // namespace qor::automation
