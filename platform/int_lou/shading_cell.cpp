#include "int_lou/shading_cell.h"

#include <cmath>
#include <numbers>

namespace qor::int_lou {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// cos(90 degrees) in floating point is 6e-17, not 0: such a residue would leave a sliver of a cell
// whose linear system is numerically singular. Snap it to the exact flat (one-plane) cell.
double Cosine(double radians) {
  const double value = std::cos(radians);
  return std::fabs(value) < 1e-12 ? 0.0 : value;
}

int AddEnclosure(ShadingCell& cell) {
  cell.enclosures.emplace_back();
  return static_cast<int>(cell.enclosures.size()) - 1;
}

void AddAperture(ShadingCell& cell, int enclosure, Vec2 start, Vec2 end, Aperture aperture) {
  const auto kind = aperture == Aperture::Front ? CellEdge::Kind::FrontAperture : CellEdge::Kind::BackAperture;
  cell.enclosures[enclosure].push_back({start, end, kind, -1});
}

// Splits the face start -> end (counter-clockwise in its enclosure) into equal patches; returns their
// indices in that order.
std::vector<int> AddFace(ShadingCell& cell, int enclosure, Vec2 start, Vec2 end, int segments,
                         double reflectance) {
  std::vector<int> patches;
  auto& edges = cell.enclosures[enclosure];
  for (int i = 0; i < segments; ++i) {
    const Vec2 a = start + (static_cast<double>(i) / segments) * (end - start);
    const Vec2 b = start + (static_cast<double>(i + 1) / segments) * (end - start);
    const int index = static_cast<int>(cell.patches.size());
    cell.patches.push_back({enclosure, static_cast<int>(edges.size()), reflectance, -1});
    edges.push_back({a, b, CellEdge::Kind::Patch, index});
    patches.push_back(index);
  }
  return patches;
}

// Pairs the two faces of one slat or facet whose patches were listed in opposite directions along it.
void PairOpposite(ShadingCell& cell, const std::vector<int>& one, const std::vector<int>& other) {
  const std::size_t n = one.size();
  for (std::size_t i = 0; i < n; ++i) {
    cell.patches[one[i]].partner = other[n - 1 - i];
    cell.patches[other[n - 1 - i]].partner = one[i];
  }
}

}  // namespace

ShadingCell BuildSlatCell(double length_over_pitch, double tilt_deg, int segments, FaceReflectances faces,
                          double transmittance) {
  const double tilt = tilt_deg * kRadiansPerDegree;
  const double depth = length_over_pitch * Cosine(tilt);
  const double drop = length_over_pitch * std::sin(tilt);
  const Vec2 lower_back{0.0, 0.0};
  const Vec2 lower_front{depth, -drop};
  const Vec2 upper_front{depth, 1.0 - drop};
  const Vec2 upper_back{0.0, 1.0};

  ShadingCell cell;
  cell.transmittance = transmittance;
  const int gap = AddEnclosure(cell);
  const auto lower_top = AddFace(cell, gap, lower_back, lower_front, segments, faces.outdoor_face);
  AddAperture(cell, gap, lower_front, upper_front, Aperture::Front);
  const auto upper_underside = AddFace(cell, gap, upper_front, upper_back, segments, faces.indoor_face);
  AddAperture(cell, gap, upper_back, lower_back, Aperture::Back);
  // The top of the lower slat and the underside of the upper one are the two faces of one slat in the
  // periodic layer.
  PairOpposite(cell, lower_top, upper_underside);
  return cell;
}

ShadingCell BuildPleatCell(double opening_deg, int segments, FaceReflectances faces, double transmittance) {
  const double half_opening = 0.5 * opening_deg * kRadiansPerDegree;
  const double rise = std::sin(half_opening);   // half the pitch
  const double depth = Cosine(half_opening);  // from the folds to the front edges
  const Vec2 fold{0.0, rise};
  const Vec2 lower_edge{depth, 0.0};
  const Vec2 upper_edge{depth, 2.0 * rise};
  const Vec2 fold_above{0.0, 3.0 * rise};

  ShadingCell cell;
  cell.transmittance = transmittance;
  const int front_v = AddEnclosure(cell);
  AddAperture(cell, front_v, lower_edge, upper_edge, Aperture::Front);
  // The sides that face the outdoor side carry the outdoor-face optics, so that the flat sheet shows
  // its outdoor face to the front.
  const auto upper_inner = AddFace(cell, front_v, upper_edge, fold, segments, faces.outdoor_face);
  const auto lower_inner = AddFace(cell, front_v, fold, lower_edge, segments, faces.outdoor_face);

  // Behind the facets: the upper facet of this pleat and the lower facet of the pleat above, which
  // meet at this pleat's upper front edge.
  const int back_v = AddEnclosure(cell);
  const auto upper_outer = AddFace(cell, back_v, fold, upper_edge, segments, faces.indoor_face);
  const auto lower_outer_above = AddFace(cell, back_v, upper_edge, fold_above, segments, faces.indoor_face);
  AddAperture(cell, back_v, fold_above, fold, Aperture::Back);

  PairOpposite(cell, upper_inner, upper_outer);
  PairOpposite(cell, lower_inner, lower_outer_above);
  return cell;
}

}  // namespace qor::int_lou
