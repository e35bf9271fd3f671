#pragma once
// A number in a column of a report or table: right-aligned in its field, in the stream's own notation
// and precision, and never touching the number before it. One that fills its field or runs over it
// (0.000667 or 4.13e-05 in 8 characters, -0.000403 in 8) gets one blank before it instead, so the
// widths stay where the numbers fit and a line always parses into its numbers.
//
//   out << ReportColumn{value, 8};

#include <ostream>

namespace qor::calc {

struct ReportColumn {
  double value;
  int width;
};

std::ostream& operator<<(std::ostream& out, ReportColumn column);

}  // namespace qor::calc
