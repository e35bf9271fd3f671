#include "foldrix/pleated_cells.h"

#include <algorithm>
#include <cmath>

#include "format/number_format.h"
#include "geometry/poliarea.h"
#include "geometry/shading_failure.h"

namespace qor::shading {
namespace {

// The fewest launch lines across the period of any pleat.
constexpr int kPleatLaunchLines = 16;

void Require(bool condition, const char* what) {
  if (!condition) throw ShadingFailure(ShadingStatus::BadGeometry, what);
}

// The corners of a cell in its cross-section (z = 0) and the facets' fold and edges.
struct PleatSection {
  Vec3 topBack, topFront, fold, bottomBack, bottomFront;  // cell corners and the fold of the facets
  Vec3 topFacetEdge, bottomFacetEdge;                       // where the facets meet the boundaries
};

// A polygon in the plane of a and b, from z = 0 to the depth.
std::unique_ptr<POLIAREA> Strip(const Vec3& a, const Vec3& b, const Vec3& along, bool aFirst,
                                const FaceOpticsLine& optics,
                                DiffusePassage passage = DiffusePassage::AsMaterial) {
  // The ring a, a + along, b + along, b faces one side; a, b, b + along, a + along the other.
  const std::array<Vec3, 4> ring =
      aFirst ? std::array<Vec3, 4>{a, a + along, b + along, b} : std::array<Vec3, 4>{a, b, b + along, a + along};
  return MakeQuad(ring, optics, passage, DirectionCheck::UnitLength);
}

// The launch lines across the period that resolve a pleat of the opening angle a (radians), found
// against runs of many more lines. Light along the normal meets the facets of a narrow pleat almost
// grazing, at depths that follow the launch lines along the whole facet, while what a facet returns
// changes within a depth of about the pleat's mouth, a share sin(a/2) of the facet: the lines grow
// as 1 / sqrt(sin(a/2)). Oblique light passing the fold meets one facet or the other, which the
// lines resolve in steps of one line.
int PleatLaunchLines(double a) {
  return std::max(kPleatLaunchLines, static_cast<int>(std::ceil(2.5 / std::sqrt(std::sin(a / 2)))));
}

ModelCell Build(const PleatSection& p, double depth, double period, int launchLines, const FaceOpticsLine& frontFace,
                const FaceOpticsLine& backFace) {
  const Vec3 along = Vec3::FromDoubles(0, 0, depth);
  const FaceOpticsLine clear = FaceOpticsLine::Transparent(), black = FaceOpticsLine::Black();
  RECINTO surfaces(kPleatedSurfaces);
  surfaces.Set(0, Strip(p.topBack, p.topFront, along, true, clear));
  surfaces.Set(1, Strip(p.topBack, p.topFront, along, false, clear));
  surfaces.Set(2, Strip(p.fold, p.topFacetEdge, along, true, backFace));
  surfaces.Set(3, Strip(p.fold, p.topFacetEdge, along, false, frontFace));
  surfaces.Set(4, Strip(p.fold, p.bottomFacetEdge, along, true, frontFace));
  surfaces.Set(5, Strip(p.fold, p.bottomFacetEdge, along, false, backFace));
  surfaces.Set(6, Strip(p.bottomFront, p.bottomBack, along, false, clear));
  surfaces.Set(7, Strip(p.bottomFront, p.bottomBack, along, true, clear));
  surfaces.Set(8, Strip(p.topFront, p.bottomFront, along, true, clear, DiffusePassage::Scattered));
  surfaces.Set(9, Strip(p.topFront, p.bottomFront, along, false, black));
  surfaces.Set(10, Strip(p.topBack, p.bottomBack, along, true, black));
  surfaces.Set(11, Strip(p.topBack, p.bottomBack, along, false, clear, DiffusePassage::Scattered));
  // Up through the top boundary a ray enters the cell above; one period lower it goes on from the
  // bottom boundary of this cell (and the other way round).
  return {std::move(surfaces), {.frontEntrance = 8, .frontExit = 9, .backExit = 10, .backEntrance = 11,
                                .movesDown = 1, .movesUp = 6, .period = period, .depth = depth,
                                .launchLines = launchLines, .evenLaunchLines = true}};
}

}  // namespace

ModelCell BuildPleatedCell(double openingAngle, double facetLength, double depth, const FaceOpticsLine& firstFace,
                           const FaceOpticsLine& secondFace) {
  Require(std::isfinite(openingAngle) && openingAngle > 0 && openingAngle <= 180,
          "the pleat opening angle must lie above 0 and at most 180 degrees");
  Require(IsCellLength(facetLength), "the facet length must lie above 0 and at most 1000");
  Require(IsCellLength(depth), "the depth must lie above 0 and at most 1000");
  const double a = openingAngle * 0.017453292522222223;
  const double period = 2 * facetLength * std::sin(a / 2);
  const double l = facetLength;
  if (openingAngle == 180) {
    // A flat sheet at x = 0.001 in a cell 0.002 wide, split at half height like the two facets.
    const PleatSection sheet{Vec3::FromDoubles(0, 2 * l, 0),     Vec3::FromDoubles(0.002, 2 * l, 0),
                             Vec3::FromDoubles(0.001, l, 0),     Vec3::FromDoubles(0, 0, 0),
                             Vec3::FromDoubles(0.002, 0, 0),     Vec3::FromDoubles(0.001, 2 * l, 0),
                             Vec3::FromDoubles(0.001, 0, 0)};
    return Build(sheet, depth, period, kPleatLaunchLines, firstFace, secondFace);
  }
  const double h = l * std::sin(a / 2), c = l * std::cos(a / 2);
  // The mouth of the pleat (its period) and the cell between the apertures must be wide enough to trace.
  if (!(std::min(period, c) >= kMinimumOpening))
    throw ShadingFailure(ShadingStatus::BadGeometry,
                         fmt::Format("the pleat leaves an opening of %g, less than the %g the ray tracer resolves",
                                     std::min(period, c), kMinimumOpening));
  const PleatSection pleat{Vec3::FromDoubles(0, 2 * h, 0), Vec3::FromDoubles(c, 2 * h, 0), Vec3::FromDoubles(0, h, 0),
                           Vec3::FromDoubles(0, 0, 0),     Vec3::FromDoubles(c, 0, 0),     Vec3::FromDoubles(c, 2 * h, 0),
                           Vec3::FromDoubles(c, 0, 0)};
  return Build(pleat, depth, period, PleatLaunchLines(a), firstFace, secondFace);
}

ModelCell ReadPleatedCell(ExchangeFolder& folder) {
  const PleatFile pleat = ReadPleatFile(kEstorPlegadoDat, folder);
  return BuildPleatedCell(pleat.openingAngle, pleat.facetLength, pleat.depth, pleat.firstFace, pleat.secondFace);
}

}  // namespace qor::shading
