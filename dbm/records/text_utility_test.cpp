/*
 * Checks the text helpers and the names and codes of emittance sources against tables of accepted
 * and refused input. The number cases run under a comma locale and then under the C locale, since
 * files are read with a point in both. CommaLocale changes the locale of the whole process and
 * puts it back when the test ends.
 */
#include "text_utility.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

#include "emittance_source.h"

namespace qor::dbm::Utility {
namespace {

// Under a locale whose decimal separator is a comma, the numbers of a file still use the point.
class CommaLocale {
public:
  // Copied into a string because a later setlocale call may overwrite the text it returned.
  CommaLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
    // A null result means the locale is not installed and the current one stays in force.
    active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  bool Active() const { return active_; }

private:
  std::string previous_;
  bool active_ = false;
};

// An empty value marks a text that must be refused.
struct NumberCase {
  const char* text;
  std::optional<double> value;
};

TEST(IsNumber, AcceptsDecimalNumbersWithAPointOnly) {
  const NumberCase cases[] = {
      {"0.5", 0.5},    {".5", 0.5},      {"5.", 5.0},      {"1E-3", 1e-3},    {"1e+3", 1000.0},
      {"-0", -0.0},    {" 1", 1.0},      {"1 ", 1.0},      {"+2.25", 2.25},   {"0.8950", 0.895},
      {"1,5", {}},     {"0,8950", {}},   {"nan", {}},      {"NaN", {}},       {"inf", {}},
      {"-Infinity", {}}, {"0x10", {}},   {"1e400", {}},    {"-1e400", {}},    {"", {}},
      {"-", {}},       {".", {}},        {"1e", {}},       {"1e+", {}},       {"e3", {}},
      {"1.2.3", {}},   {"1 2", {}},      {"*", {}},        {"12abc", {}},     {"--1", {}},
  };
  // Lives for the whole test, so the previous locale returns even after the second pass has
  // switched to "C".
  CommaLocale comma;
  for (int pass = 0; pass < 2; ++pass) {
    for (const NumberCase& c : cases) {
      EXPECT_EQ(IsNumber(c.text), c.value.has_value()) << '"' << c.text << '"';
      // Compares by value, so the "-0" case passes with either sign of zero.
      EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
    }
    // Without the comma locale the first pass already ran under the previous one, and a second
    // would add nothing.
    if (!comma.Active()) break;
    std::setlocale(LC_ALL, "C");
  }
  EXPECT_TRUE(comma.Active()) << "the comma locale de_DE.UTF-8 is missing; only the C locale was tried";
}

// Too small and too large are treated differently: 1e-400 underflows to zero and is still a
// number, while 1e400 is refused.
TEST(IsNumber, ReadsTinyNumbersAsTheirValue) {
  ASSERT_TRUE(ReadNumber("1e-400").has_value());
  EXPECT_EQ(*ReadNumber("1e-400"), 0.0);
}

TEST(SameText, IgnoresLetterCaseOnly) {
  EXPECT_TRUE(SameText("micron", "MICRON"));
  EXPECT_TRUE(SameText("Spectral Data", "spectral data"));
  EXPECT_FALSE(SameText("micron", "microns"));
  EXPECT_FALSE(SameText("", "N/A"));
  EXPECT_FALSE(SameText("N/A", ""));
  // Blanks count: only the case of letters is ignored.
  EXPECT_FALSE(SameText("a b", "ab"));
}

TEST(ValidFilename, AcceptsPlainNamesInsideAFolderOnly) {
  for (const char* name : {"CLEAR5.LOF", "low-e 5.txt", "N.A", "x", "..a", "a..b"}) {
    EXPECT_TRUE(ValidFilename(name)) << name;
  }
  for (const char* name : {"", ".", "..", "../CLEAR5.LOF", "/etc/passwd", "sub/a.txt", "a\\b.txt",
                           "C:\\glass\\a.txt", "N/A", "a\tb", "a\nb"}) {
    EXPECT_FALSE(ValidFilename(name)) << name;
  }
  // The length is given because a plain literal would end at the NUL and leave "a", a valid name.
  EXPECT_FALSE(ValidFilename(std::string("a\0b", 3)));
}

TEST(TrimBlanks, RemovesBlanksTabsAndLineEndsAtBothEnds) {
  EXPECT_EQ(TrimBlanks(" \t Product Name\t \r\n"), "Product Name");
  // Blanks inside the text stay.
  EXPECT_EQ(TrimBlanks("a b"), "a b");
  EXPECT_EQ(TrimBlanks(" \t"), "");
}

TEST(EmittanceSource, NamesAndCodes) {
  EXPECT_EQ(EmittanceSourceName(1), "Spectral Data");
  EXPECT_EQ(EmittanceSourceName(2), "Material");
  EXPECT_EQ(EmittanceSourceName(3), "Text File");
  EXPECT_EQ(EmittanceSourceName(0), "Unknown Emittance Source");
  EXPECT_EQ(EmittanceSourceName(-1), "Unknown Emittance Source");
  EXPECT_EQ(EmittanceSourceCode("spectral data"), 1);
  EXPECT_EQ(EmittanceSourceCode("MATERIAL"), 2);
  EXPECT_EQ(EmittanceSourceCode("Text File"), 3);
  // The name is matched without trimming, so a trailing blank gives 0, the code for an unknown
  // source.
  EXPECT_EQ(EmittanceSourceCode("Material "), 0);
  EXPECT_EQ(EmittanceSourceCode("Materials"), 0);
  EXPECT_EQ(EmittanceSourceCode(""), 0);
}

}  // namespace
}  // namespace qor::dbm::Utility
