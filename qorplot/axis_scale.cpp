#include "axis_scale.h"

#include <algorithm>
#include <cmath>

#include "format/number_format.h"
#include "plot_file.h"

namespace qor::plot {
namespace {

constexpr int kMaxIntervals = 10;
constexpr double kSlack = 1e-9;  // keeps 0.9 / 0.1 from counting as a little more than 9
// Narrower ranges than this share of their values' size cannot be labelled: ticks would need more
// digits than a double has.
constexpr double kNarrowestShare = 1e-9;
// Nor can ranges narrower than this: steps below it lose their precision or underflow.
constexpr double kNarrowestSpan = 1e-290;
// Tick labels in fixed notation up to this many decimals and below this size; beyond, %g.
constexpr int kMostFixedDecimals = 6;
constexpr double kLargestFixed = 1e7;

struct Range {
  double low, high;
};

double Clamped(double value) {
  if (std::isnan(value)) return 0;
  return std::clamp(value, -kLargestPlotValue, kLargestPlotValue);
}

// The data's range, ordered, within what a plot shows, and wide enough to be labelled: a flat or
// too narrow range is widened around its low end by a tenth of that value (at least 0.1).
Range UsableRange(double low, double high) {
  low = Clamped(low);
  high = Clamped(high);
  if (high < low) std::swap(low, high);
  const double size = std::max(std::fabs(low), std::fabs(high));
  if (high - low < std::max(size * kNarrowestShare, kNarrowestSpan)) {
    const double pad = std::max(std::fabs(low), 1.0) * 0.1;
    return {low - pad, low + pad};
  }
  return {low, high};
}

// 1, 2 or 5 times a power of ten: the smallest such step that cuts the span into at most ten intervals.
double RoundStep(double span) {
  const double rawStep = span / kMaxIntervals;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rawStep)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * magnitude >= rawStep * (1 - kSlack)) return factor * magnitude;
  return 10 * magnitude;
}

std::string LabelFormat(const Range& range, double step) {
  const int stepExponent = static_cast<int>(std::floor(std::log10(step) + kSlack));
  const double size = std::max(std::fabs(range.low), std::fabs(range.high));
  if (-stepExponent <= kMostFixedDecimals && size < kLargestFixed)
    return fmt::Format("%%.%df", std::max(0, -stepExponent));
  const int sizeExponent = static_cast<int>(std::floor(std::log10(size)));
  return fmt::Format("%%.%dg", std::max(1, sizeExponent - stepExponent + 1));
}

}  // namespace

AxisScale NiceScale(double low, double high) {
  const Range range = UsableRange(low, high);
  const double step = RoundStep(range.high - range.low);
  // Round outwards; the ends stay within the largest plotted value's own tick.
  const double first = std::floor(range.low / step + kSlack);
  const double last = std::ceil(range.high / step - kSlack);
  const Range ends{first * step, last * step};
  return {ends.low, ends.high, step, LabelFormat(ends, step)};
}

AxisScale SpanScale(double low, double high) {
  const Range range = UsableRange(low, high);
  const double step = RoundStep(range.high - range.low);
  return {range.low, range.high, step, LabelFormat(range, step)};
}

}  // namespace qor::plot
