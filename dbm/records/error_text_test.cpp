/*
 * Pins the wording and the numbers of the errors that callers of ErrorText, AssertCode and Assert
 * see. A table runs ErrorText over codes with no value, an empty text, a named value and a
 * context. The later tests let the errors be raised and compare number, description and source
 * together through Raises. Texts are compared character by character, so the two blanks after a
 * context's colon count.
 */
#include "error_text.h"

#include <gtest/gtest.h>

#include "automation/expect_error.h"
#include "program_names.h"
#include "utility_error_code.h"

namespace qor::dbm::Utility {
namespace {

using automation::Raises;

// One row of the table: the three arguments of ErrorText and the text they must give. An empty
// optional, written {} in a row, is an argument not given. S() is a value that is given but empty:
// for 1001 the first yields "Invalid supplier", the second "A supplier must be set".
struct TextCase {
  automation::ErrorNumber code;
  std::optional<ErrorValue> value;
  std::optional<std::string> context;
  std::string text;
};

TEST(ErrorText, EveryCodeInEveryForm) {
  using S = std::string;
  // Some rows fix the special cases. 1003, 1005 and 1022 get a value that their text leaves out,
  // 1013 and 1021 treat an empty value like none, and 4711 gives the plain "Error". Under 1006 a
  // double is answered with a text, not with a raised 1000.
  const std::vector<TextCase> cases = {
      {1000, {}, {}, "Invalid parameter into ASSERT"},
      {1001, {}, {}, "Invalid supplier"},
      {1001, S(), {}, "A supplier must be set"},
      {1001, S("Acme"), {}, "'Acme' is not a valid supplier"},
      {1002, {}, {}, "Invalid coating name"},
      {1002, S(), {}, "Coating name must be set"},
      {1002, S("X"), {}, "'X' is not a valid coating name"},
      {1003, S("ignored"), {}, "Coated Side must be set"},
      {1004, {}, {}, "Invalid glazing type"},
      {1004, S(), {}, "Glazing type must be set"},
      {1004, S("Tinted"), {}, "'Tinted' is not a valid glazing type in this context"},
      {1005, S("ignored"), {}, "The database's version info has no entries!"},
      {1006, {}, {},
       "Invalid glazing index (index must be either a long id or filename found in the glazing database)"},
      {1006, S("a.txt"), {}, "'a.txt' is not a valid glazing filename"},
      {1006, std::int32_t{12}, {}, "'12' is not a valid glazing id"},
      {1006, 12.0, {}, "Glazing index is not a long or a string"},
      {1007, {}, {}, "GlazingData reference is Nothing"},
      {1008, {}, {}, "Error"},
      {1009, {}, S("Units"), "Units:  Error"},
      {1011, S("x"), {}, "Error"},
      {1012, {}, {}, "Received non-token when expected a token"},
      {1012, S(), S("Beginning of file"), "Beginning of file:  Received non-token when expected a token"},
      {1012, S("x"), {}, "'x' is not a token"},
      {1013, {}, {}, "Received a non-number when expected a number"},
      {1013, S(), {}, "Received a non-number when expected a number"},
      {1013, S("abc"), {}, "'abc' is not a number.  Expected a number"},
      {1013, S("abc"), S("Spectral Data"), "Spectral Data:  'abc' is not a number.  Expected a number"},
      {1014, {}, {}, "Received a token which is not a number and not an * when expected either"},
      {1014, S("q"), {}, "'q' is not a number and not an *"},
      {1015, {}, {}, "Received a token which is not an equal sign.  Expected an equal sign"},
      {1015, S("0.5"), S("TIR"), "TIR:  '0.5' is not an equal sign"},
      {1016, {}, {}, "Error"},
      {1017, {}, S("Units"), "Units:  Error"},
      {1020, {}, {}, "Error"},
      {1021, {}, {}, "Mismatched parantheses"},
      {1021, S(), {}, "Mismatched parantheses"},
      {1021, S("a(b"), {}, "Mismatched parantheses in a(b"},
      {1022, S("x"), {}, "Emissivities not set"},
      {1023, {}, {}, "Glazings without emissivities set must have IR data"},
      {4711, {}, {}, "Error"},
  };
  for (const TextCase& c : cases) {
    // The code is printed on a mismatch to tell which row failed.
    EXPECT_EQ(ErrorText(c.code, c.value, c.context), c.text) << c.code;
  }
}

TEST(ErrorText, AValueOfTheWrongKindIsRefusedWith1000) {
  const automation::ExpectedError invalid{1000, "Invalid parameter into ASSERT", kProjectSource};
  // 1013, 1001 and 1021 can name only a text; a 32-bit integer fits just the glazing index, 1006.
  EXPECT_TRUE(Raises([] { ErrorText(1013, std::int32_t{5}); }, invalid));
  EXPECT_TRUE(Raises([] { ErrorText(1001, 2.5); }, invalid));
  EXPECT_TRUE(Raises([] { ErrorText(1021, std::int32_t{1}); }, invalid));
  // Through AssertCode the 1000 reaches the caller in place of the asserted code.
  EXPECT_TRUE(Raises([] { AssertCode(false, 1013, std::int32_t{5}); }, invalid));
}

TEST(AssertCode, RaisesTheCodeWithItsTextOnlyWhenTheConditionFails) {
  // These arguments would make a proper 1013 text, so nothing is raised because of the condition
  // alone.
  EXPECT_NO_THROW(AssertCode(true, 1013, std::string("abc"), std::string("x")));
  EXPECT_TRUE(Raises([] { AssertCode(false, 1005); },
                     {1005, "The database's version info has no entries!", kProjectSource}));
  // The named constant must equal 1013, and "*" is quoted like any other text.
  EXPECT_TRUE(Raises([] { AssertCode(false, UtilityErrorCode::kExpectedNumber, std::string("*"), "Spectral Data"); },
                     {1013, "Spectral Data:  '*' is not a number.  Expected a number", kProjectSource}));
}

TEST(Assert, RaisesTheInvalidArgumentError) {
  EXPECT_NO_THROW(Assert(true));
  EXPECT_TRUE(Raises([] { Assert(false); }, {5, "Invalid procedure call or argument", kProjectSource}));
}

}  // namespace
}  // namespace qor::dbm::Utility
