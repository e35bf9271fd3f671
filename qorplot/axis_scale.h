#pragma once
// The range and ticks of a value axis: round limits that hold the data, with a step of 1, 2 or 5 times
// a power of ten and at most ten intervals.

namespace qor::plot {

struct AxisScale {
  double min = 0;
  double max = 1;
  int tickCount = 2;  // ticks including both ends
  int decimals = 0;   // decimals a tick label needs to show the step
};

AxisScale NiceScale(double low, double high);

}  // namespace qor::plot
