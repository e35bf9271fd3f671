#pragma once
// Reading back the numbers of a report or table as a reader of the file does: its lines, the numbers
// of a line (each token one whole number), and the value after a labelled line's colon.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qor::calc {

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The numbers of a line after its first skip tokens; a token that is not one whole number fails.
inline std::vector<double> Numbers(const std::string& line, std::size_t skip = 0) {
  std::istringstream in(line);
  std::vector<double> numbers;
  std::size_t index = 0;
  for (std::string token; in >> token; ++index) {
    if (index < skip) continue;
    std::size_t used = 0;
    double value = 0;
    try {
      value = std::stod(token, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    EXPECT_EQ(used, token.size()) << "not one number: \"" << token << "\" in \"" << line << "\"";
    numbers.push_back(value);
  }
  return numbers;
}

// The value after the label of a report line that starts with it; NaN when there is none.
inline double LabelledValue(const std::string& report, const std::string& label) {
  for (const std::string& line : Lines(report))
    if (line.starts_with(label)) return Numbers(line.substr(line.find(':') + 1).substr(0, 9))[0];
  return std::nan("");
}

}  // namespace qor::calc
