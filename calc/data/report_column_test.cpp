// Numbers in the columns of reports and tables: the width where a number fits, one blank more before
// one that fills or overruns it, in general and in fixed notation.

#include "data/report_column.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace qor::calc {

namespace {

// The numbers of a line, read back as a reader of the file reads them.
std::vector<double> Parsed(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> numbers;
  for (std::string token; in >> token;) {
    std::size_t used = 0;
    numbers.push_back(std::stod(token, &used));
    EXPECT_EQ(used, token.size()) << "numbers run together in \"" << token << "\"";
  }
  return numbers;
}

TEST(ReportColumn, ANumberThatFillsItsFieldGetsOneBlankBefore) {
  struct Case {
    std::ios::fmtflags flags;
    double value;
    int width;
    const char* shown;
  };
  const Case cases[] = {
      {std::ios::showpoint, 0.00978, 8, " 0.00978"},   {std::ios::showpoint, 0.000667, 8, " 0.000667"},
      {std::ios::showpoint, 4.13e-05, 8, " 4.13e-05"}, {std::ios::showpoint, -0.000403, 8, " -0.000403"},
      {std::ios::showpoint, 1, 8, "    1.00"},         {std::ios::fixed, 0.812, 7, "  0.812"},
      {std::ios::fixed, -12.345, 7, " -12.345"},       {std::ios::fixed, 1234.5, 7, " 1234.500"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    out.flags(c.flags);
    out.precision(3);
    out << ReportColumn{c.value, c.width};
    EXPECT_EQ(out.str(), c.shown) << c.value;
  }
}

// The line of the quadruple glazing: small values, one after the other.
TEST(ReportColumn, ALineOfSmallValuesParsesIntoItsNumbers) {
  const std::vector<double> values = {0.00978, 0.00454, 0.000667, 4.13e-05, 0.009490, 0.000403, -0.000350, 0.0};
  std::ostringstream out;
  out.flags(std::ios::showpoint);
  out.precision(3);
  out << " t_uv    ";
  for (double v : values) out << ReportColumn{v, 8};
  const std::vector<double> parsed = Parsed(out.str().substr(9));
  ASSERT_EQ(parsed.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(parsed[i], values[i], 5e-3 * std::abs(values[i]));
}

}  // namespace

}  // namespace qor::calc
