#include "slatrix/venetian_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "format/number_format.h"
#include "geometry/cylinder_surface.h"
#include "geometry/poliarea.h"
#include "geometry/shading_failure.h"

namespace qor::shading {
namespace {

constexpr double kCellRadiansPerDegree = 0.017453292522222223;

// A change of the light a blind lets through below the last decimal the reports print.
constexpr double kNegligibleChange = 1e-3;

// The steepest light of the angle grid short of grazing (at 90 degrees the calculation library
// stores light along the slats as such): the stand-in angle keeps its bound up to it either way.
constexpr double kSteepestProfileAngle = 80;

void Require(bool condition, const char* what) {
  if (!condition) throw ShadingFailure(ShadingStatus::BadGeometry, what);
}

void RequireSlatAngle(double slatAngle) {
  Require(std::isfinite(slatAngle) && std::fabs(slatAngle) <= 90, "the slat angle must lie within -90 and 90 degrees");
}

// The gap between the slats, or the cell between its apertures where the slats are narrower than
// their pitch.
double Opening(double across, double chord, double distance) { return across * std::min(1.0, distance / chord); }

// Whether the tracer resolves the gap; one as wide as the narrowest within the rounding of the slat
// edges' coordinates is resolved.
bool Resolved(double gap) { return gap >= kMinimumOpening * (1 - 1e-9); }

// A blind closed so far that its opening is narrower than the tracer resolves.
void RequireOpening(double across, double chord, double distance) {
  const double gap = Opening(across, chord, distance);
  if (!Resolved(gap))
    throw ShadingFailure(ShadingStatus::BadGeometry,
                         fmt::Format("the slats leave an opening of %g, less than the %g the ray tracer resolves",
                                     gap, kMinimumOpening));
}

// What black flat slats w wide at a pitch s, at the slat angle a (radians), let through. A beam at
// the profile angle theta, t = tan(theta), passes where no slat shadows the aperture: each slat's
// shadow on it is w |sin(a + theta)| / cos(theta) = w |sin a + t cos a| high. Diffuse light passes
// by the crossed strings between the slat edges of the cell (0, s), (w cos a, s - w sin a), (0, 0),
// (w cos a, -w sin a). Light from the back sees the slats turned the other way: at -theta the same.
double BlackSlatsDirect(double a, double t, double widthOverPitch) {
  return std::max(0.0, 1 - widthOverPitch * std::fabs(std::sin(a) + t * std::cos(a)));
}
double BlackSlatsDiffuse(double a, double width, double distance) {
  const double x = width * std::cos(a), y = width * std::sin(a);
  return (std::hypot(x, distance - y) + std::hypot(x, distance + y) - 2 * width) / (2 * distance);
}

// The most that tracing black slats at the stand-in angle instead of their own changes what they let
// through, diffusely and directly up to kSteepestProfileAngle either way. The direct value is
// piecewise linear in t, so the change is largest at the ends of the range or where the slats of
// either angle begin to shadow, shadow all, or stand edge-on to the beam.
double StandInChange(double a, double standIn, double width, double distance) {
  const double k = width / distance, steepest = std::tan(kSteepestProfileAngle * kCellRadiansPerDegree);
  double change = std::fabs(BlackSlatsDiffuse(standIn, width, distance) - BlackSlatsDiffuse(a, width, distance));
  const auto at = [&](double t) {
    if (std::fabs(t) <= steepest)
      change = std::max(change, std::fabs(BlackSlatsDirect(standIn, t, k) - BlackSlatsDirect(a, t, k)));
  };
  at(-steepest);
  at(steepest);
  for (const double angle : {a, standIn}) {
    const double sine = std::sin(angle), cosine = std::cos(angle);
    for (const double shadow : {0.0, 1 / k, -1 / k}) at((shadow - sine) / cosine);
  }
  return change;
}

// Whether slats narrower than the pitch, at the slat angle a, leave between the neighbours' edges a
// gap (s - w |sin a|) the tracer resolves on either side of a slat in the middle of the pitch.
bool FitsInOnePitch(double a, double width, double distance) {
  return width * std::fabs(std::sin(a)) <= distance - 2 * kMinimumOpening;
}

// A cell one pitch s wide and high, with transparent periodic boundaries at y = 0 and y = s and the
// apertures at x = s and x = 0, for slats whose cell between their edges would be too thin to trace:
// in one plane (slat angle +-90; a slat covers as much of each pitch as its width, the rest is
// open) or nearly so, narrower than the pitch. The slat stands in the middle of the cell; its face
// towards the front is its upper side when its front edge is lowered (a positive angle), its
// underside otherwise.
ModelCell BuildPitchSquareCell(double slatAngle, double width, double depth, double distance,
                               const FaceOpticsLine& firstFace, const FaceOpticsLine& secondFace) {
  const bool inPlane = std::fabs(slatAngle) == 90, frontEdgesDown = slatAngle > 0;
  const double a = slatAngle * kCellRadiansPerDegree;
  const double cosine = inPlane ? 0 : std::cos(a), sine = inPlane ? (frontEdgesDown ? 1 : -1) : std::sin(a);
  const double s = distance, length = std::min(width, distance / std::fabs(sine));
  const Vec3 along = Vec3::FromDoubles(0, 0, depth);
  const auto at = [](double x, double y) { return Vec3::FromDoubles(x, y, 0); };
  const double dx = length / 2 * cosine, dy = length / 2 * std::fabs(sine);
  // The upper edge is the back one when the front edge is lowered.
  const Vec3 slatTop = at(s / 2 + (frontEdgesDown ? -dx : dx), s / 2 + dy);
  const Vec3 slatBottom = at(s / 2 + (frontEdgesDown ? dx : -dx), s / 2 - dy);
  const Vec3 backTop = at(0, s), backBottom = at(0, 0), frontTop = at(s, s), frontBottom = at(s, 0);
  RECINTO surfaces(kVenetianSurfaces);
  surfaces.Set(0, MakeQuad({slatTop, slatTop + along, slatBottom + along, slatBottom},
                           frontEdgesDown ? firstFace : secondFace));  // facing the front
  surfaces.Set(1, MakeQuad({slatTop, slatBottom, slatBottom + along, slatTop + along},
                           frontEdgesDown ? secondFace : firstFace));  // facing the back
  const FaceOpticsLine clear = FaceOpticsLine::Transparent();
  surfaces.Set(2, MakeQuad({backTop, frontTop, frontTop + along, backTop + along}, clear));
  surfaces.Set(3, MakeQuad({backBottom, backBottom + along, frontBottom + along, frontBottom}, clear));
  surfaces.Set(4, MakeQuad({frontTop, frontTop + along, frontBottom + along, frontBottom}, clear, DiffusePassage::Scattered));
  surfaces.Set(5, MakeQuad({frontTop, frontBottom, frontBottom + along, frontTop + along}, FaceOpticsLine::Black()));
  surfaces.Set(6, MakeQuad({backTop, backTop + along, backBottom + along, backBottom}, FaceOpticsLine::Black()));
  surfaces.Set(7, MakeQuad({backTop, backBottom, backBottom + along, backTop + along}, clear, DiffusePassage::Scattered));
  // Up through the top boundary a ray enters the cell above; one pitch lower it goes on from the
  // bottom boundary of this cell (and the other way round).
  return {std::move(surfaces), {.frontEntrance = 4, .frontExit = 5, .backExit = 6, .backEntrance = 7,
                                .movesDown = 2, .movesUp = 3, .period = distance, .depth = depth,
                                .spreadAcrossPeriod = true}};
}

// The slat edges on the aperture planes: upper and lower slat at the front (larger x) and back.
struct SlatEdges {
  Vec3 frontUpper, frontLower, backUpper, backLower;
};

// Surfaces 4 to 7 and the cell's layout, the same for flat and curved slats.
ModelCell FinishCell(RECINTO surfaces, const SlatEdges& edges, double depth, double distance) {
  const Vec3 alongSlats = Vec3::FromDoubles(0, 0, depth);
  const Vec3 a1 = edges.frontUpper, b1 = edges.frontLower, a0 = edges.backUpper, b0 = edges.backLower;
  const Vec3 a1d = a1 + alongSlats, b1d = b1 + alongSlats, a0d = a0 + alongSlats, b0d = b0 + alongSlats;
  surfaces.Set(4, MakeQuad({a1, a1d, b1d, b1}, FaceOpticsLine::Transparent(), DiffusePassage::Scattered));
  surfaces.Set(5, MakeQuad({a1, b1, b1d, a1d}, FaceOpticsLine::Black()));
  surfaces.Set(6, MakeQuad({a0, a0d, b0d, b0}, FaceOpticsLine::Black()));
  surfaces.Set(7, MakeQuad({a0, b0, b0d, a0d}, FaceOpticsLine::Transparent(), DiffusePassage::Scattered));
  // Through the underside of the upper slat a ray enters the cell above; one pitch lower it goes on
  // from the upper side of the lower slat, inside this cell (and the other way round).
  return {std::move(surfaces), {.frontEntrance = 4, .frontExit = 5, .backExit = 6, .backEntrance = 7,
                                .movesDown = 1, .movesUp = 2, .period = distance, .depth = depth,
                                .spreadAcrossPeriod = true}};
}

std::unique_ptr<CylinderSurface> SlatFace(const std::array<double, 3>& centre, const SlatArcFile& arc,
                                          CylinderFace face) {
  auto surface = std::make_unique<CylinderSurface>(centre, Vec3{0, 0, 1}, Vec3{1, 0, 0}, arc.radius, arc.depth,
                                                   arc.startAngle, arc.endAngle, face);
  surface->Prepare();
  return surface;
}

}  // namespace

ModelCell BuildFlatSlatCell(double slatAngle, double width, double depth, double distance,
                            const FaceOpticsLine& firstFace, const FaceOpticsLine& secondFace) {
  RequireSlatAngle(slatAngle);
  Require(IsCellLength(width), "the slat width must lie above 0 and at most 1000");
  Require(IsCellLength(depth), "the depth must lie above 0 and at most 1000");
  Require(IsCellLength(distance), "the slat distance must lie above 0 and at most 1000");
  double a = slatAngle * kCellRadiansPerDegree;
  const double widest = Opening(width, width, distance);  // at 0 degrees
  if (std::fabs(slatAngle) == 90 || (!Resolved(widest * std::fabs(std::cos(a))) && FitsInOnePitch(a, width, distance)))
    return BuildPitchSquareCell(slatAngle, width, depth, distance, firstFace, secondFace);
  // Slats that overlap or nearly meet, closed further than the tracer resolves, are traced at the
  // angle of the narrowest opening it resolves (at 0 degrees where none is that wide), which widens
  // their opening by less than that opening; only where that is a negligible share of the pitch and
  // changes what they let through negligibly: otherwise it would be another blind, refused with its
  // own opening. Slats that reflect change it up to about twice as much as black ones (mirrors send
  // the image of the light through each gap besides the light itself), so the closed form of black
  // slats is held to half the bound.
  const double across = std::min(1.0, kMinimumOpening / widest);
  if (std::fabs(std::cos(a)) < across) {
    const double standIn = std::copysign(std::acos(across), a);
    if (kMinimumOpening <= kNegligibleChange * distance &&
        2 * StandInChange(a, standIn, width, distance) < kNegligibleChange)
      a = standIn;
  }
  RequireOpening(width * std::fabs(std::cos(a)), width, distance);
  const Vec3 a0 = Vec3::FromDoubles(0, distance, 0);
  const Vec3 a1 = Vec3::FromDoubles(width * std::cos(a), distance - width * std::sin(a), 0);
  const Vec3 b0 = Vec3::FromDoubles(0, 0, 0);
  const Vec3 b1 = Vec3::FromDoubles(width * std::cos(a), -width * std::sin(a), 0);
  const Vec3 alongSlats = Vec3::FromDoubles(0, 0, depth);
  const Vec3 a0d = a0 + alongSlats, a1d = a1 + alongSlats, b0d = b0 + alongSlats, b1d = b1 + alongSlats;

  RECINTO surfaces(kVenetianSurfaces);
  surfaces.Set(0, MakeQuad({a1, a0, a0d, a1d}, firstFace));
  surfaces.Set(1, MakeQuad({a1, a1d, a0d, a0}, secondFace));
  surfaces.Set(2, MakeQuad({b1, b0, b0d, b1d}, firstFace));
  surfaces.Set(3, MakeQuad({b1, b1d, b0d, b0}, secondFace));
  return FinishCell(std::move(surfaces), {a1, b1, a0, b0}, depth, distance);
}

SlatArcFile DeriveSlatArc(const CurvedSlatFile& slat) {
  RequireSlatAngle(slat.slatAngle);
  Require(IsCellLength(slat.rise), "the rise of a curved slat must lie above 0 and at most 1000");
  Require(IsCellLength(slat.chord), "the slat width must lie above 0 and at most 1000");
  const double w = slat.chord, c = slat.rise;
  // A crown above half the chord makes the slat the longer arc of its circle, more than a half
  // circle; the arc derived below would be the shorter one of the same circle.
  Require(c <= w / 2, "the crown of the curved slats is more than half their width (an arc beyond a half circle), "
                      "which the ray tracer does not model");
  const double radius = w * w / (8 * c) + c / 2;
  const double start = std::acos(w / (2 * radius)) - slat.slatAngle * 0.01745327777777778;
  const double end = start + 2 * std::asin(w / (2 * radius));
  SlatArcFile arc;
  arc.depth = slat.depth;
  arc.distance = slat.distance;
  arc.radius = radius;
  arc.startAngle = start * 57.29582790879778;
  arc.endAngle = end * 57.29582790879778;
  arc.convexFace = slat.firstFace;
  arc.concaveFace = slat.secondFace;
  return arc;
}

ModelCell BuildCurvedSlatCell(const SlatArcFile& arc) {
  Require(IsCellLength(arc.radius), "the arc radius must lie above 0 and at most 1000");
  Require(IsCellLength(arc.depth), "the depth must lie above 0 and at most 1000");
  Require(IsCellLength(arc.distance), "the slat distance must lie above 0 and at most 1000");
  // The polar angles of the slat edges: an angle beyond a whole turn either way describes no slat.
  Require(std::fabs(arc.startAngle) <= 360 && std::fabs(arc.endAngle) <= 360,
          "the arc angles must lie between -360 and 360 degrees");
  // Where the arc turns through a vertical tangent it reaches out of the cell beyond the plane
  // through its edges, and the light it intercepts there would be lost.
  const double start = WrapDegrees(arc.startAngle), end = WrapDegrees(arc.endAngle);
  const double span = end > start ? end - start : end + 360 - start;
  for (const double vertical : {0.0, 180.0, 360.0})
    Require(!(std::fmod(vertical - start + 360, 360) > 0 && std::fmod(vertical - start + 360, 360) < span),
            "the curved slats reach beyond the planes through their edges, which the ray tracer does not model");
  const double b = arc.startAngle * kCellRadiansPerDegree, c = arc.endAngle * kCellRadiansPerDegree;
  const double r = arc.radius, s = arc.distance;
  const double xb = r * std::cos(b), xc = r * std::cos(c);
  RequireOpening(std::fabs(xb - xc), 2 * r * std::fabs(std::sin((c - b) / 2)), s);
  // The slats' circles are centred a radius away from them, far from the slats for a small rise: the
  // cell is placed with the back edge of its lower slat at the origin, where its points have the
  // spacing in single precision that the tracer's tolerances need.
  const bool endAtFront = xc >= xb;
  const double back = endAtFront ? b : c;
  const std::array<double, 3> upperCentre{-r * std::cos(back), s - r * std::sin(back), 0};
  const std::array<double, 3> lowerCentre{upperCentre[0], upperCentre[1] - s, 0};
  RECINTO surfaces(kVenetianSurfaces);
  surfaces.Set(0, SlatFace(upperCentre, arc, CylinderFace::Convex));
  surfaces.Set(1, SlatFace(upperCentre, arc, CylinderFace::Concave));
  surfaces.Set(2, SlatFace(lowerCentre, arc, CylinderFace::Convex));
  surfaces.Set(3, SlatFace(lowerCentre, arc, CylinderFace::Concave));
  surfaces[0].AttachOptics(arc.convexFace);
  surfaces[1].AttachOptics(arc.concaveFace);
  surfaces[2].AttachOptics(arc.convexFace);
  surfaces[3].AttachOptics(arc.concaveFace);

  // The apertures pass through the slat edges as the strips give them, closing the seams.
  const auto edge = [&surfaces](int face, bool endEdge) {
    return static_cast<const CylinderSurface&>(surfaces[static_cast<std::size_t>(face)]).EdgePoint(endEdge, 0);
  };
  const SlatEdges edges{edge(1, endAtFront), edge(3, endAtFront), edge(1, !endAtFront), edge(3, !endAtFront)};
  return FinishCell(std::move(surfaces), edges, arc.depth, s);
}

ModelCell ReadVenetianCell(ExchangeFolder& folder) {
  const FlatSlatFile flat = ReadFlatSlatFile(kLamaPlanaDat, folder);
  if (flat.flatFlag == 1)
    return BuildFlatSlatCell(flat.slatAngle, flat.width, flat.depth, flat.distance, flat.firstFace, flat.secondFace);
  const CurvedSlatFile slat = ReadCurvedSlatFile(kPersianaRevisDat, folder);
  if (slat.marker == 1.0) WriteSlatArcFile(DeriveSlatArc(slat), kPersianaDat, folder);
  return BuildCurvedSlatCell(ReadSlatArcFile(kPersianaDat, folder));
}

}  // namespace qor::shading
