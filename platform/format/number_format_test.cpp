/*
 * Checks that formatting and parsing keep to '.' under a comma-decimal process locale, and that
 * NumberScanner takes exactly the characters the C library takes. Hand-picked cases pin down
 * single results. The later tests read one text twice, through strtod_l or strtol_l and through
 * the scanner, and compare the two as Scanned values. Those texts come from a table of edge cases
 * and from a seeded random generator.
 */
#include "format/number_format.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale.h>
#include <random>
#include <string>

namespace qor::fmt {
namespace {

// Sets a comma-decimal locale for one test when the machine has one; restores "C" afterwards.
class CommaLocale : public ::testing::Test {
protected:
  void SetUp() override {
    // setlocale returns null and changes nothing for a name that is not installed, so the first
    // installed one wins and active_ stays false when there is none.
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
  // Compared with ==, under which -0.0 equals 0.0, so the sign of zero is not tested here; the
  // operator== of Scanned tells the two apart.
  const Case cases[] = {
      {" 1.5 ", 1.5}, {"-0.000000", -0.0}, {"1e3", 1000.0}, {"", std::nullopt},
      {"1.5x", std::nullopt}, {"abc", std::nullopt}, {"  ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ParseLong(" 65537"), 65537);
  EXPECT_FALSE(ParseLong("12.5").has_value());
  // Too large for a long: strtol_l reports ERANGE, ParseLongPrefix answers 0 characters used, and
  // 0 differs from the length of the text.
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

// What the scanner read from a text: the number (none when it refused) and what is left.
struct Scanned {
  std::optional<double> number;
  std::size_t left = 0;
};

// Compares bit patterns, so that a NaN equals the same NaN and -0.0 differs from 0.0, the reverse
// of == on doubles. A missing number maps to 0, which is also the bits of 0.0, so has_value is
// compared separately.
bool operator==(const Scanned& a, const Scanned& b) {
  const auto bits = [](const std::optional<double>& n) { return n ? std::bit_cast<std::uint64_t>(*n) : 0; };
  return a.number.has_value() == b.number.has_value() && bits(a.number) == bits(b.number) && a.left == b.left;
}

std::ostream& operator<<(std::ostream& out, const Scanned& s) {
  return out << (s.number ? std::to_string(*s.number) : "none") << ", " << s.left << " left";
}

// strtod and strtol of the "C" locale on a null-ended copy of all that follows the blanks: what the
// scanner must read, whatever follows the number.
Scanned ReadByTheCLibrary(const std::string& text, bool whole) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  // The same six blanks the scanner skips; a text of nothing else leaves 0 characters, as the
  // scanner has then moved to its end.
  const std::size_t start = text.find_first_not_of(" \t\r\n\v\f");
  if (start == std::string::npos) return {std::nullopt, 0};
  const std::string rest = text.substr(start);
  char* end = nullptr;
  errno = 0;
  const double number = whole ? static_cast<double>(strtol_l(rest.c_str(), &end, 10, c))
                              : strtod_l(rest.c_str(), &end, c);
  const auto used = static_cast<std::size_t>(end - rest.c_str());
  // A whole number out of range is refused with all of rest left, since the scanner does not move
  // past the digits it refuses. For strtod_l ERANGE is no refusal: "1e400" is read as infinity
  // both ways.
  if (used == 0 || (whole && errno == ERANGE)) return {std::nullopt, rest.size()};
  return {number, rest.size() - used};
}

Scanned ReadByTheScanner(const std::string& text, bool whole) {
  NumberScanner scanner(text);
  std::optional<double> number;
  if (whole) {
    if (const auto value = scanner.NextLong()) number = static_cast<double>(*value);
  } else {
    number = scanner.NextDouble();
  }
  return {number, scanner.Rest().size()};
}

// The forms strtod knows, their edges, and what may follow a number.
using namespace std::string_literals;
// The s suffix keeps what follows an embedded null. An octal escape takes at most three digits, so
// "1\0002"s is '1', a null and '2': one character is used and two are left.
const std::string kNumberTexts[] = {
    "1", "+1", "-1", ".5", "5.", ".", "-.", "+", "-", "1e5", "1E-5", "1e", "1e+", "1e+x", "1.5e3.2", "1..2",
    "0x1p3", "0X1.8P-1", "0x.8", "0x", "0x.", "0xp1", "0xg", "-0x1", "0x1p", "0x1p+", "0x1e", "0x1e+5", "inf",
    "-INF", "infinity", "InFiNiTy5", "infinit", "in", "nan", "NAN(123abc_)", "nan(", "nan(1 2)", "nan()x",
    "nanx", "1e400", "-1e400", "1e-400", "4.9e-324", "1,5", "١", "00000000000000000000000000000000000001.5",
    "123456789012345678901234567890", "-9223372036854775808", "9223372036854775808", "1\0002"s, "\0001"s,
    "  \t\n 7 8", "1-1-1", "1.2.3.4", "e5", "x1", "1x"};

TEST(NumberFormat, ScannerReadsWhatTheCLibraryReads) {
  for (const bool whole : {false, true})
    for (const std::string& text : kNumberTexts)
      EXPECT_EQ(ReadByTheScanner(text, whole), ReadByTheCLibrary(text, whole)) << '"' << text << "\" whole " << whole;
}

// Random texts of the characters of numbers (and a null character), read both ways.
TEST_F(CommaLocale, ScannerReadsWhatTheCLibraryReadsOfRandomTexts) {
  // Digits, points, signs and the letter e are repeated to make them likelier. Without a comma
  // locale the test still runs, in the locale it finds.
  static constexpr char kAlphabet[] = "0123456789012345.....eEeE++--xXpPaAfFiInNtTyY()_, \t\n";
  std::mt19937 random(20240501);
  std::uniform_int_distribution<std::size_t> length(0, 14), pick(0, sizeof kAlphabet - 1);
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += kAlphabet[pick(random)];  // the last pick is '\0'
    for (const bool whole : {false, true})
      ASSERT_EQ(ReadByTheScanner(text, whole), ReadByTheCLibrary(text, whole)) << '"' << text << "\" whole " << whole;
  }
}

TEST(NumberFormat, ScannerReadsALongNumberWhole) {
  // The 25 stands after 100000 zeros, so the digits are worth 25e-100002 and the exponent 100001
  // brings them to 2.5. The number exceeds the 64-character buffer of NumberText, which then keeps
  // it in its string.
  const std::string digits = "0." + std::string(100000, '0') + "25e100001 7";
  NumberScanner scanner(digits);
  EXPECT_EQ(scanner.NextDouble(), 2.5);
  EXPECT_EQ(scanner.NextLong(), 7);
  EXPECT_TRUE(scanner.AtEnd());
}

}  // namespace
}  // namespace qor::fmt
