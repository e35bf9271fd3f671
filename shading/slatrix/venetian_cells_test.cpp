#include "slatrix/venetian_cells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "format/number_format.h"
#include "geometry/poliarea.h"
#include "geometry/shading_failure.h"
#include "geometry/surface_optics.h"

namespace qor::shading {
namespace {

const FaceOpticsLine kGrey = FaceOpticsLine::Diffuse(0.5f);

ShadingStatus FlatCellStatus(double angle, double width, double depth, double distance) {
  try {
    BuildFlatSlatCell(angle, width, depth, distance, kGrey, kGrey);
  } catch (const ShadingFailure& failure) {
    return failure.Status();
  }
  return ShadingStatus::Ok;
}

TEST(VenetianCellsTest, FlatCellFacesPointAsTheCellNeeds) {
  ModelCell model = BuildFlatSlatCell(30, 0.025, 0.6, 0.02, kGrey, kGrey);
  ASSERT_EQ(model.surfaces.Count(), 8u);
  const double a = 30 * M_PI / 180;
  const Vec3 up = Vec3::FromDoubles(std::sin(a), std::cos(a), 0);  // normal of the slats' upper sides
  EXPECT_NEAR(model.surfaces[0].Normal().Dot(up), 1, 1e-6);
  EXPECT_NEAR(model.surfaces[1].Normal().Dot(up), -1, 1e-6);
  EXPECT_NEAR(model.surfaces[2].Normal().Dot(up), 1, 1e-6);
  EXPECT_NEAR(model.surfaces[3].Normal().Dot(up), -1, 1e-6);
  for (const auto& [index, x] : {std::pair{4, 1.0}, std::pair{5, -1.0}, std::pair{6, 1.0}, std::pair{7, -1.0}})
    EXPECT_NEAR(model.surfaces[index].Normal().x, x, 1e-6) << index;
  EXPECT_NEAR(model.surfaces[4].Area(), 0.02 * 0.6, 1e-8);
  EXPECT_EQ(model.layout.frontEntrance, 4);
  EXPECT_EQ(model.layout.backEntrance, 7);
  EXPECT_DOUBLE_EQ(model.layout.period, 0.02);
}

TEST(VenetianCellsTest, DegenerateGeometryIsRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double angle, width, depth, distance;
  } cases[] = {
      {90.01, 0.025, 0.6, 0.02}, {-120, 0.025, 0.6, 0.02}, {45, 0, 0.6, 0.02},      {45, 0.025, 0, 0.02},
      {45, 0.025, 0.6, 0},       {45, 0.025, 0.6, -0.02},  {nan, 0.025, 0.6, 0.02},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FlatCellStatus(c.angle, c.width, c.depth, c.distance), ShadingStatus::BadGeometry)
        << c.angle << " " << c.width << " " << c.depth << " " << c.distance;
  for (const double angle : {89.9, 89.999, 90.0, -90.0}) EXPECT_EQ(FlatCellStatus(angle, 0.025, 0.6, 0.02), ShadingStatus::Ok);
}

// At +-90 degrees the slats stand in one plane across the middle of a square cell, the face of the
// upper sides towards the front when the front edges are lowered (+90); a slat narrower than its
// pitch leaves the rest of it open.
TEST(VenetianCellsTest, VerticalSlatsStandInOnePlane) {
  const FaceOpticsLine upper = FaceOpticsLine::Diffuse(0.7f), under = FaceOpticsLine::Diffuse(0.2f);
  for (const double angle : {90.0, -90.0}) {
    ModelCell model = BuildFlatSlatCell(angle, 0.015, 0.6, 0.02, upper, under);
    ASSERT_EQ(model.surfaces.Count(), 8u);
    EXPECT_NEAR(model.surfaces[0].Normal().x, 1, 1e-6);
    EXPECT_NEAR(model.surfaces[1].Normal().x, -1, 1e-6);
    EXPECT_EQ(model.surfaces[0].Optics().Line(), angle > 0 ? upper : under) << angle;
    EXPECT_EQ(model.surfaces[1].Optics().Line(), angle > 0 ? under : upper) << angle;
    EXPECT_NEAR(model.surfaces[0].Area(), 0.015 * 0.6, 1e-8);
    EXPECT_NEAR(model.surfaces[model.layout.frontEntrance].Area(), 0.02 * 0.6, 1e-8);
    EXPECT_NEAR(model.surfaces[model.layout.movesDown].Normal().y, -1, 1e-6);
    EXPECT_NEAR(model.surfaces[model.layout.movesUp].Normal().y, 1, 1e-6);
    EXPECT_DOUBLE_EQ(model.layout.period, 0.02);
  }
}

// Slats narrower than their pitch, turned so far that the cell between their edges would be
// thinner than the tracer resolves, stand at their own angle in the middle of a cell one pitch
// square, as slats in one plane do: the face towards the front is the upper side when the front
// edge is lowered, and the slat leaves the rest of the pitch open above and below it.
TEST(VenetianCellsTest, NarrowSlatsNearlyInOnePlaneStandInACellOnePitchSquare) {
  const FaceOpticsLine upper = FaceOpticsLine::Diffuse(0.7f), under = FaceOpticsLine::Diffuse(0.2f);
  const struct {
    double angle, width;
  } cases[] = {{89.99, 0.005}, {-89.99, 0.005}, {89.0, 1e-5}, {-30.0, 1e-5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " at " << c.angle << " degrees");
    ModelCell model = BuildFlatSlatCell(c.angle, c.width, 0.6, 0.02, upper, under);
    ASSERT_EQ(model.surfaces.Count(), 8u);
    const double a = c.angle * M_PI / 180;
    const Vec3 up = Vec3::FromDoubles(std::sin(a), std::cos(a), 0);  // normal of the slat's upper side
    const double towardsFront = c.angle > 0 ? 1 : -1;
    EXPECT_NEAR(model.surfaces[0].Normal().Dot(up), towardsFront, 1e-6);
    EXPECT_NEAR(model.surfaces[1].Normal().Dot(up), -towardsFront, 1e-6);
    EXPECT_EQ(model.surfaces[0].Optics().Line(), c.angle > 0 ? upper : under);
    EXPECT_NEAR(model.surfaces[0].Area(), c.width * 0.6, 1e-4 * c.width * 0.6);  // points in single precision
    auto& slat = dynamic_cast<POLIAREA&>(model.surfaces[0]);
    EXPECT_NEAR(slat.Origin().y, 0.01 + c.width / 2 * std::fabs(std::sin(a)), 1e-8);  // its upper edge
    EXPECT_NEAR(model.surfaces[model.layout.frontEntrance].Area(), 0.02 * 0.6, 1e-8);
    EXPECT_NEAR(model.surfaces[model.layout.movesDown].Normal().y, -1, 1e-6);
    EXPECT_NEAR(model.surfaces[model.layout.movesUp].Normal().y, 1, 1e-6);
  }
}

// The derived arc passes through both slat edges, a chord apart, and rises above the chord by the
// rise (up to the slightly different degree constants of the derivation).
TEST(VenetianCellsTest, SlatArcMatchesChordAndRise) {
  for (const double angle : {0.0, 30.0, -45.0}) {
    CurvedSlatFile slat;
    slat.rise = 0.003;
    slat.chord = 0.025;
    slat.slatAngle = angle;
    slat.depth = 0.6;
    slat.distance = 0.02;
    const SlatArcFile arc = DeriveSlatArc(slat);
    const double b = arc.startAngle * M_PI / 180, c = arc.endAngle * M_PI / 180, r = arc.radius;
    EXPECT_NEAR(std::hypot(r * std::cos(c) - r * std::cos(b), r * std::sin(c) - r * std::sin(b)), 0.025, 5e-8);
    EXPECT_NEAR(r - r * std::cos((c - b) / 2), 0.003, 5e-8);
    EXPECT_NEAR((b + c) / 2 * 180 / M_PI, 90 - angle, 1e-4);  // the arc's crown turns with the slat
  }
}

// A crown of half the chord makes a half circle, whose edges stand square on the blind; above that
// the slat would be the longer arc of its circle. Both are refused, the second naming its crown,
// not taken as the shorter arc of the same circle.
TEST(VenetianCellsTest, CrownsOfHalfTheSlatWidthAndAboveAreRefused) {
  CurvedSlatFile slat;
  slat.chord = 0.025;
  slat.depth = 0.6;
  slat.distance = 0.02;
  slat.firstFace = slat.secondFace = kGrey;
  const struct {
    double rise;
    const char* named;  // in the refusal
  } cases[] = {{0.0125, "reach beyond the planes through their edges"},
               {0.013, "crown of the curved slats is more than half their width"},
               {0.04, "crown of the curved slats is more than half their width"},
               {0.1, "crown of the curved slats is more than half their width"}};
  for (const auto& c : cases) {
    slat.rise = c.rise;
    try {
      BuildCurvedSlatCell(DeriveSlatArc(slat));
      ADD_FAILURE() << c.rise << " accepted";
    } catch (const ShadingFailure& failure) {
      EXPECT_EQ(failure.Status(), ShadingStatus::BadGeometry) << c.rise;
      EXPECT_NE(std::string(failure.what()).find(c.named), std::string::npos) << failure.what();
    }
  }
  slat.rise = 0.012;  // just below a half circle, at slat angle 0
  EXPECT_NO_THROW(BuildCurvedSlatCell(DeriveSlatArc(slat)));
}

TEST(VenetianCellsTest, CurvedCellAperturesRunThroughTheSlatEdges) {
  CurvedSlatFile slat;
  slat.rise = 0.003;
  slat.chord = 0.025;
  slat.slatAngle = 20;
  slat.depth = 0.6;
  slat.distance = 0.02;
  slat.firstFace = slat.secondFace = kGrey;
  const SlatArcFile arc = DeriveSlatArc(slat);
  ModelCell model = BuildCurvedSlatCell(arc);
  // The lower edge of a slat turned down at the front, and its upper edge at the back; the cell lies
  // with the back edge of its lower slat at the origin.
  const double front = arc.startAngle * M_PI / 180, back = arc.endAngle * M_PI / 180;
  auto& entrance = dynamic_cast<POLIAREA&>(model.surfaces[4]);
  EXPECT_NEAR(entrance.Origin().x, arc.radius * (std::cos(front) - std::cos(back)), 1e-9);
  EXPECT_NEAR(entrance.Origin().y, arc.radius * (std::sin(front) - std::sin(back)) + slat.distance, 1e-9);
  EXPECT_NEAR(entrance.Area(), 0.02 * 0.6, 1e-8);
  auto& backEntrance = dynamic_cast<POLIAREA&>(model.surfaces[7]);
  EXPECT_NEAR(backEntrance.Normal().x, -1, 1e-6);
  EXPECT_NEAR(backEntrance.Origin().x, 0, 1e-9);
  EXPECT_NEAR(backEntrance.Origin().y, slat.distance, 1e-9);

  slat.rise = -0.003;
  EXPECT_THROW(DeriveSlatArc(slat), ShadingFailure);
  slat.rise = 0.003;
  slat.slatAngle = 90.5;
  EXPECT_THROW(DeriveSlatArc(slat), ShadingFailure);
  slat.slatAngle = 90;  // an arc that reaches beyond the planes through the edges
  EXPECT_THROW(BuildCurvedSlatCell(DeriveSlatArc(slat)), ShadingFailure);
}

// The failure's text, or "" for a cell that is built.
template <typename Build>
std::string Refusal(Build build) {
  try {
    build();
  } catch (const ShadingFailure& failure) {
    EXPECT_EQ(failure.Status(), ShadingStatus::BadGeometry) << failure.what();
    return failure.what();
  }
  return "";
}

// The opening a refusal names, or -1.
double NamedOpening(const std::string& refusal) {
  const std::string named = "the slats leave an opening of ";
  const std::size_t at = refusal.find(named);
  return at == std::string::npos ? -1 : std::stod(refusal.substr(at + named.size()));
}

// Slats or slat distances of 0.01 mm, the narrowest opening the tracer resolves, at every slat
// angle: the opening (the slat distance times the cosine of the angle between the slats, or the
// slat width times it across the cell between the apertures, whichever is less) is below that
// narrowest one except at 0 degrees, where it equals it. Slats 0.01 mm wide at 20 mm are built at
// every angle (in a cell one pitch square, at their own angle); a cell of a slat distance of
// 0.01 mm is built at 0 degrees only, else refused with its opening; and so are curved slats, which
// are never traced at another angle. No refusal reads "nan".
TEST(VenetianCellsTest, CellsAtTheNarrowestResolvedSizeAreBuiltOrRefusedWithTheirOpening) {
  constexpr double kNarrowest = 1e-5;
  const struct {
    double width, distance;
  } cases[] = {{kNarrowest, 0.02}, {0.025, kNarrowest}, {kNarrowest, kNarrowest}, {1.2e-5, 1.2e-5}};
  for (const auto& c : cases) {
    for (int angle = -89; angle <= 89; ++angle) {
      SCOPED_TRACE(::testing::Message() << "width " << c.width << ", distance " << c.distance << ", angle " << angle);
      const double opening = std::min(c.width, c.distance) * std::cos(angle * M_PI / 180);
      const bool open = opening >= kNarrowest * (1 - 1e-12);
      const std::string flat = Refusal([&] { BuildFlatSlatCell(angle, c.width, 0.6, c.distance, kGrey, kGrey); });
      if (c.distance == 0.02 || open) {
        EXPECT_EQ(flat, "");
      } else {
        EXPECT_NEAR(NamedOpening(flat), opening, 1e-5 * opening) << flat;
      }
      CurvedSlatFile slat;
      slat.rise = c.width / 5;
      slat.chord = c.width;
      slat.slatAngle = angle;
      slat.depth = 0.6;
      slat.distance = c.distance;
      slat.firstFace = slat.secondFace = kGrey;
      const std::string curved = Refusal([&] { BuildCurvedSlatCell(DeriveSlatArc(slat)); });
      // Beyond some 46 degrees the arc of this crown reaches out of the cell, refused as such.
      if (curved.find("reach beyond the planes") == std::string::npos) {
        if (open) {
          EXPECT_EQ(curved, "");
        } else {
          EXPECT_NEAR(NamedOpening(curved), opening, 1e-5 * opening) << curved;
        }
      }
      EXPECT_EQ(flat.find("nan"), std::string::npos) << flat;
      EXPECT_EQ(curved.find("nan"), std::string::npos) << curved;
    }
  }
}

// Slats closed beyond the narrowest resolved opening are traced at that opening where it is a
// negligible share of the pitch (at most a thousandth: pitches from 10 mm), a narrower blind's
// slats are refused with their own opening.
TEST(VenetianCellsTest, OnlyAWidePitchIsTracedAtTheNarrowestOpeningInsteadOfItsOwn) {
  for (const double angle : {89.99, -89.99}) {
    EXPECT_EQ(Refusal([&] { BuildFlatSlatCell(angle, 0.025, 0.6, 0.01, kGrey, kGrey); }), "") << angle;
    const std::string refusal = Refusal([&] { BuildFlatSlatCell(angle, 0.025, 0.6, 0.008, kGrey, kGrey); });
    EXPECT_NEAR(NamedOpening(refusal), 0.008 * std::cos(angle * M_PI / 180), 1e-9) << refusal;
  }
}

}  // namespace
}  // namespace qor::shading
