#pragma once
// The pen of each curve: twelve well-separated colours, then the same colours dashed, dotted and so on,
// so that even the sixty curves of an angular spectral graph on the 19-angle grid can be told apart.

#include <QPen>
#include <cstddef>

namespace qor::plot {

QPen CurvePen(std::size_t curveIndex);

}  // namespace qor::plot
