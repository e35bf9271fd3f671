/*
 * Checks the coating-class helper through its public interface, on an object created by class
 * identifier from a registry the fixture sets up. Validity is tested first, then each conversion
 * direction, then refusals. Expected errors are written out as literal numbers, texts and sources,
 * so a change to the component's constants or messages fails here.
 */
#include <gtest/gtest.h>
#include <limits>

#include "automation/create_object.h"
#include "automation/expect_error.h"
#include "automation/scoped_test_registry.h"
#include "coatgrade/coatgrade.h"

namespace qor::CoatGrade {
namespace {

using automation::Raises;
using L = CoatingCodeLetters;

// The number is written out instead of taken from kNotAValidCoatingClassLetter, so it pins the
// value that callers see.
const automation::ExpectedError kNotALetter{0x80040001, "This is not a valid coating class letter.",
                                            "CoatGrade"};
const automation::ExpectedError kNotAClass{0x80040002, "This is not a valid coating class.", "CoatGrade"};
// A platform error with its plain number 5, without the interface-error base, but raised with the
// component's source.
const automation::ExpectedError kInvalidArgument{5, "Invalid procedure call or argument", "CoatGrade"};

class CoatGradeTest : public ::testing::Test {
protected:
  // Must stay declared before grade_: members are built in order of declaration, and the object is
  // created while this registry exists.
  automation::ScopedTestRegistry registry_{{COATGRADE_LIBRARY}};
  std::shared_ptr<CoatGrade_Class> grade_ = automation::CreateObject<CoatGrade_Class>(kCoatGradeClassId);
};

TEST_F(CoatGradeTest, OnlySevenCodesAreClassLetters) {
  for (std::int32_t code = -300; code <= 300; ++code) {
    // Spelled out by hand, not read from the enum, so a wrong enum value cannot confirm itself.
    const bool letter =
        code == 1 || code == 2 || code == 3 || code == 4 || code == 19 || code == 21 || code == 24;
    EXPECT_EQ(grade_->ValidCoatingClassLetter(L{code}), letter) << code;
  }
  for (std::int32_t code :
       {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_FALSE(grade_->ValidCoatingClassLetter(L{code}));
  }
}

TEST_F(CoatGradeTest, ValidClassesAreTwoUpperCaseClassLetters) {
  for (const char* valid : {"XX", "AS", "DU", "AA", "SU", "BC"})
    EXPECT_TRUE(grade_->ValidCoatingClass(valid)) << valid;
  // Two characters of the automation string: a character outside the BMP is two, a letter with a
  // diacritic one.
  for (const char* invalid : {"xx", "Ax", "A", "ABC", "AE", "", "A ", "@A", "A[",
                              "\xC3\x80"
                              "A",
                              "\xF0\x9F\x98\x80", "XX\n", "E", "ZZ"}) {
    // "@A" and "A[" hold the neighbours of 'A' and 'Z', with codes 0 and 27. The emoji passes the
    // length check as two UTF-16 units and fails on its letters.
    EXPECT_FALSE(grade_->ValidCoatingClass(invalid)) << invalid;
  }
}

TEST_F(CoatGradeTest, CodesConvertToTheirLetters) {
  const std::pair<L, char> letters[] = {{L::CoatGrade_A, 'A'}, {L::CoatGrade_B, 'B'}, {L::CoatGrade_C, 'C'},
                                        {L::CoatGrade_D, 'D'}, {L::CoatGrade_S, 'S'}, {L::CoatGrade_U, 'U'},
                                        {L::CoatGrade_X, 'X'}};
  for (const auto& [first, a] : letters) {
    for (const auto& [second, b] : letters) {
      EXPECT_EQ(grade_->ConvertCodeToString(first, second), (std::string{a, b}));
    }
  }
  EXPECT_EQ(grade_->ConvertCodeToString(L::CoatGrade_X, L::CoatGrade_X), "XX");
  EXPECT_EQ(grade_->ConvertCodeToString(L::CoatGrade_S, L::CoatGrade_A), "SA");
}

TEST_F(CoatGradeTest, CodesThatAreNotClassLettersAreRefused) {
  // Codes with an 8-bit character that is not a class letter.
  for (std::int32_t code : {5, 0, -64, 18, 20, 22, 26, 33, 191}) {
    // -64 and 191 are the ends of the 8-bit range: 64 - 64 = 0 and 64 + 191 = 255. Both pass the
    // range check and fail only as letters.
    EXPECT_TRUE(Raises([&] { grade_->ConvertCodeToString(L::CoatGrade_A, L{code}); }, kNotALetter)) << code;
    EXPECT_TRUE(Raises([&] { grade_->ConvertCodeToString(L{code}, L::CoatGrade_A); }, kNotALetter)) << code;
  }
  // Codes without an 8-bit character fail before the class check, whichever letter they are.
  for (std::int32_t code :
       {-65, 192, 1000, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    // -65 gives -1 and 192 gives 256, just outside the range. The largest code would overflow if
    // 64 were added in 32 bits.
    EXPECT_TRUE(Raises([&] { grade_->ConvertCodeToString(L::CoatGrade_A, L{code}); }, kInvalidArgument))
        << code;
    // Code 5 is no class letter either, yet error 5 wins, because both codes pass the range check
    // before either is checked as a letter.
    EXPECT_TRUE(Raises([&] { grade_->ConvertCodeToString(L{5}, L{code}); }, kInvalidArgument)) << code;
  }
}

TEST_F(CoatGradeTest, ClassesConvertToTheCodesOfTheirLetters) {
  // 0 is no class-letter code, so a letter left unwritten would show.
  L first = L{0};
  L second = L{0};
  grade_->ConvertStringToCode("SU", first, second);
  EXPECT_EQ(first, L::CoatGrade_S);
  EXPECT_EQ(second, L::CoatGrade_U);
  grade_->ConvertStringToCode("XA", first, second);
  EXPECT_EQ(first, L::CoatGrade_X);
  EXPECT_EQ(second, L::CoatGrade_A);
  // The round trip through the text gives the codes back.
  grade_->ConvertStringToCode(grade_->ConvertCodeToString(L::CoatGrade_D, L::CoatGrade_C), first, second);
  EXPECT_EQ(first, L::CoatGrade_D);
  EXPECT_EQ(second, L::CoatGrade_C);
}

TEST_F(CoatGradeTest, TextsThatAreNotClassesAreRefusedAndLeaveTheLetters) {
  for (const char* invalid : {"su", "Su", "", "S", "SUX", "SE", "\xF0\x9F\x98\x80"}) {
    // Two different values, neither a class-letter code, reveal a write or a swap. "SE" matters
    // most: its first letter is valid and must still not be stored.
    L first = L{77};
    L second = L{88};
    EXPECT_TRUE(Raises([&] { grade_->ConvertStringToCode(invalid, first, second); }, kNotAClass)) << invalid;
    EXPECT_EQ(first, L{77});
    EXPECT_EQ(second, L{88});
  }
}

}  // namespace
}  // namespace qor::CoatGrade
