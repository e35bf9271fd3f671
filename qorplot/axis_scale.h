#pragma once
// The range and ticks of a value axis. Ticks lie on whole multiples of a step of 1, 2 or 5 times a
// power of ten, at most ten intervals apart over the range. Any finite data give finite, ordered ends:
// a range too narrow to label (a single value, or values closer than the digits of a double can
// tell apart) gets an axis around its value, and values beyond the largest a plot shows count as
// that largest value.

#include <string>

namespace qor::plot {

struct AxisScale {
  double min = 0;
  double max = 1;
  double step = 0.1;           // between ticks
  std::string labelFormat;     // printf format of a tick label: "%.1f", or "%.2g" for very large or small values
};

// Round ends on ticks that hold the data: the value axis.
AxisScale NiceScale(double low, double high);

// Ends at the data, ticks on the round values between: an axis that spans exactly the data's range.
AxisScale SpanScale(double low, double high);

}  // namespace qor::plot
