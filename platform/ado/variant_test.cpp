/*
 * Checks the conversions of database values through their public interface: truth, rounding, text
 * forms and the errors thrown when a value has no such reading. Failing conversions run through a
 * helper that turns the thrown error into its code, so each can be compared in one line. The last
 * test covers the texts that belong to error codes.
 */
#include "ado/variant.h"

#include <gtest/gtest.h>

#include "ado/ado_error.h"

namespace qor::ado {
namespace {

// Takes a plain function pointer, which lambdas without captures convert to. The result 0 means
// that no Error was thrown; exceptions of other types pass through.
std::uint32_t CodeOf(void (*conversion)()) {
  try {
    conversion();
  } catch (const Error& error) {
    return error.Code();
  }
  return 0;
}

TEST(Variant, YesNoValuesAreStoredAsMinusOneAndAnyNonZeroNumberIsTrue) {
  EXPECT_EQ(Variant::FromBool(true).ToLong(), -1);
  EXPECT_EQ(Variant::FromBool(false).ToLong(), 0);
  EXPECT_DOUBLE_EQ(Variant::FromBool(true).ToDouble(), -1.0);
  // 0.25 would round to 0 as a whole number but is true, because the real itself is compared with
  // zero.
  for (const Variant& value : {Variant(1), Variant(-1), Variant(7), Variant(0.25), Variant("2"), Variant("True")}) {
    EXPECT_TRUE(value.ToBool()) << value.ToText();
  }
  for (const Variant& value : {Variant(0), Variant(0.0), Variant("0"), Variant("false")}) {
    EXPECT_FALSE(value.ToBool()) << value.ToText();
  }
}

TEST(Variant, RealsBecomeWholeNumbersByRoundingHalfToEven) {
  const struct {
    double value;
    // The halves show the rule: 1.5 and 2.5 both become 2, and -0.5 becomes 0.
    std::int32_t expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {0.7, 1}, {-0.7, -1}, {41.2, 41}};
  for (const auto& c : cases) EXPECT_EQ(Variant(c.value).ToLong(), c.expected) << c.value;
  // Text is parsed as a real and then rounded, so 12.5 goes to the even 12; the spaces around it
  // are accepted.
  EXPECT_EQ(Variant(" 12.5 ").ToLong(), 12);
}

TEST(Variant, NumbersAndTextsConvertLocaleFree) {
  EXPECT_DOUBLE_EQ(Variant("0.125").ToDouble(), 0.125);
  EXPECT_EQ(Variant(0.1).ToText(), "0.1");
  EXPECT_EQ(Variant::FromSingle(0.1f).ToText(), "0.1");
  EXPECT_EQ(Variant(1.0 / 3.0).ToText(), "0.3333333333333333");
  EXPECT_EQ(Variant(-42).ToText(), "-42");
  EXPECT_EQ(Variant::FromInt16(-7).ToLong(), -7);
  EXPECT_EQ(Variant::FromBool(true).ToText(), "True");
  EXPECT_EQ(Variant::FromSingle(0.1f).Type(), ValueType::Single);
}

TEST(Variant, ImpossibleConversionsThrowNumberedErrors) {
  EXPECT_EQ(CodeOf([] { (void)Variant().ToLong(); }), kInvalidUseOfNull);
  EXPECT_EQ(CodeOf([] { (void)Variant().ToText(); }), kInvalidUseOfNull);
  EXPECT_EQ(CodeOf([] { (void)Variant("").ToDouble(); }), kTypeMismatch);
  EXPECT_EQ(CodeOf([] { (void)Variant("12abc").ToLong(); }), kTypeMismatch);
  // 3e10 is a valid double but lies beyond the 32-bit range, so the failure is overflow and not a
  // mismatch.
  EXPECT_EQ(CodeOf([] { (void)Variant(3e10).ToLong(); }), kOverflow);
  EXPECT_EQ(CodeOf([] { (void)Variant(Blob{1, 2}).ToDouble(); }), kTypeMismatch);
  EXPECT_EQ(CodeOf([] { (void)Variant(1).ToBlob(); }), kTypeMismatch);
}

TEST(ErrorCodes, HaveTheirMeaningTexts) {
  EXPECT_EQ(CodeMeaning(kUnspecifiedError), "Unspecified error");
  EXPECT_EQ(CodeMeaning(kInvalidPointer), "Invalid pointer");
  EXPECT_EQ(CodeMeaning(0x80001234), "Unknown error 0x80001234");
}

}  // namespace
}  // namespace qor::ado
