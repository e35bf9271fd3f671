#pragma once
// The pen of each curve. By default twelve well-separated colours, then the same colours dashed,
// dotted and so on, so that even sixty curves can be told apart. The curves of an angular spectral
// graph come in sets per angle ("T30", "R30", or "T30", "Ro30", "Ri30"; "Tdiff", "Rdiff" for the
// diffuse part): the curves of one angle share a colour, the first (the transmittance) solid, the
// second dashed, the third dotted, so that an angle's transmittance and reflectance can be found.

#include <QPen>
#include <cstddef>
#include <string>
#include <vector>

namespace qor::plot {

QPen CurvePen(std::size_t curveIndex);

// The pens of a graph's curves, from their labels.
std::vector<QPen> CurvePens(const std::vector<std::string>& labels);

}  // namespace qor::plot
