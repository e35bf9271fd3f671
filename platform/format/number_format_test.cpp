#include "format/number_format.h"

#include <clocale>
#include <gtest/gtest.h>

namespace qor::fmt {
namespace {

// Sets a comma-decimal locale for one test when the machine has one; restores "C" afterwards.
class CommaLocale : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
      if (std::setlocale(LC_ALL, name)) {
        active_ = true;
        return;
      }
    }
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
  bool active_ = false;
};

TEST_F(CommaLocale, FormatAndParseIgnoreTheProcessLocale) {
  if (!active_) GTEST_SKIP() << "no comma-decimal locale installed";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%f", 0.5);
  ASSERT_STREQ(buffer, "0,500000");  // the locale is really in force
  EXPECT_EQ(Format("%f", 0.5), "0.500000");
  EXPECT_EQ(Format("%8.3f|%-6.2e|%g", 1.25, 12345.0, 0.1), "   1.250|1.23e+04|0.1");
  EXPECT_EQ(ParseDouble("0.25"), 0.25);
  EXPECT_FALSE(ParseDouble("0,25").has_value());
}

TEST(NumberFormat, FormatWidthsAndLongTexts) {
  EXPECT_EQ(Format("%5d|%-5s|%05.1f", 42, "ab", 3.14159), "   42|ab   |003.1");
  const std::string longText(5000, 'x');
  EXPECT_EQ(Format("%s", longText.c_str()).size(), 5000u);
}

TEST(NumberFormat, ParseWholeTextsOnly) {
  struct Case { const char* text; std::optional<double> value; };
  const Case cases[] = {
      {" 1.5 ", 1.5}, {"-0.000000", -0.0}, {"1e3", 1000.0}, {"", std::nullopt},
      {"1.5x", std::nullopt}, {"abc", std::nullopt}, {"  ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ParseLong(" 65537"), 65537);
  EXPECT_FALSE(ParseLong("12.5").has_value());
  EXPECT_FALSE(ParseLong("99999999999999999999999").has_value());
}

TEST(NumberFormat, ScannerReadsNumbersInTurn) {
  NumberScanner scanner("  0.1 -0.000000\t2500 7 x");
  EXPECT_EQ(scanner.NextDouble(), 0.1);
  EXPECT_EQ(scanner.NextDouble(), -0.0);
  EXPECT_EQ(scanner.NextDouble(), 2500.0);
  EXPECT_EQ(scanner.NextLong(), 7);
  EXPECT_FALSE(scanner.AtEnd());
  EXPECT_FALSE(scanner.NextDouble().has_value());
  EXPECT_EQ(scanner.Rest(), "x");  // blanks before a refused number are skipped
}

}  // namespace
}  // namespace qor::fmt
