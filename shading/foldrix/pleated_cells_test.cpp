/*
 * Checks the cells that BuildPleatedCell returns without tracing a ray: the direction and optics
 * of the surfaces, the period, the place of the apertures and the refusals. Angles below 180
 * degrees and exactly 180 take different branches there, so both are tried. Surfaces are addressed
 * by their fixed numbers, which the expected tables follow.
 */
#include "foldrix/pleated_cells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/poliarea.h"
#include "geometry/shading_failure.h"
#include "geometry/surface_optics.h"

namespace qor::shading {
namespace {

const FaceOpticsLine kOutdoor = FaceOpticsLine::Diffuse(0.7f);
const FaceOpticsLine kIndoor = FaceOpticsLine::Diffuse(0.2f);

// Which way each surface faces, by the sign of its normal's x and y.
struct Facing {
  int x, y;
};
// The threshold keeps rounding residue in a component that should be 0 from counting as a
// direction. At 60 degrees the facet normals have components of 0.5 and 0.87, far above it.
int Sign(float v) { return v > 1e-6f ? 1 : (v < -1e-6f ? -1 : 0); }

TEST(PleatedCellsTest, SurfacesFaceTheirSidesAndTheOutdoorFaceLooksToTheFront) {
  // The fold lies at x = 0 and the upper facet climbs from it towards the front, so the upper side
  // of that facet, surface 2, looks back and up: {-1, 1}.
  const Facing pleat[] = {{0, 1},  {0, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1},
                          {0, 1},  {0, -1}, {1, 0},  {-1, 0}, {1, 0}, {-1, 0}};
  // Upright facets have no y in their normals; only entries 2 to 5 differ from the pleat's.
  const Facing sheet[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0},  {1, 0}, {-1, 0},
                          {0, 1}, {0, -1}, {1, 0},  {-1, 0}, {1, 0}, {-1, 0}};
  for (const double angle : {60.0, 180.0}) {
    ModelCell model = BuildPleatedCell(angle, 0.025, 0.6, kOutdoor, kIndoor);
    // Fatal, because the loop below indexes all twelve.
    ASSERT_EQ(model.surfaces.Count(), 12u);
    const Facing* expected = angle == 180 ? sheet : pleat;
    for (int i = 0; i < 12; ++i) {
      const Vec3 n = model.surfaces[i].Normal();
      EXPECT_EQ(Sign(n.x), expected[i].x) << angle << " surface " << i;
      EXPECT_EQ(Sign(n.y), expected[i].y) << angle << " surface " << i;
    }
    for (const int facet : {2, 3, 4, 5}) {
      const bool facesFront = model.surfaces[facet].Normal().x > 0;
      EXPECT_EQ(model.surfaces[facet].Optics().Line(), facesFront ? kOutdoor : kIndoor) << angle << " " << facet;
    }
  }
}

TEST(PleatedCellsTest, PeriodAndApertures) {
  ModelCell pleat = BuildPleatedCell(90, 0.025, 0.6, kOutdoor, kIndoor);
  EXPECT_NEAR(pleat.layout.period, 2 * 0.025 * std::sin(M_PI / 4), 1e-10);
  EXPECT_NEAR(pleat.surfaces[8].Area(), pleat.layout.period * 0.6, 1e-8);
  // Just under 180 degrees the pleat branch still applies, and the cell is only 0.025 * cos(89.95
  // degrees), about 0.000022, wide. At exactly 180 the width jumps to the fixed 0.002.
  ModelCell thin = BuildPleatedCell(179.9, 0.025, 0.6, kOutdoor, kIndoor);
  EXPECT_NEAR(dynamic_cast<POLIAREA&>(thin.surfaces[8]).Origin().x, 0.025 * std::cos(89.95 * M_PI / 180), 1e-9);
  ModelCell sheet = BuildPleatedCell(180, 0.025, 0.6, kOutdoor, kIndoor);
  EXPECT_NEAR(dynamic_cast<POLIAREA&>(sheet.surfaces[8]).Origin().x, 0.002, 1e-9);
  EXPECT_NEAR(dynamic_cast<POLIAREA&>(sheet.surfaces[3]).Origin().x, 0.001, 1e-9);
  EXPECT_NEAR(sheet.layout.period, 0.05, 1e-12);
}

TEST(PleatedCellsTest, DegenerateGeometryIsRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double angle, length, depth;
  } cases[] = {{0, 0.025, 0.6}, {-10, 0.025, 0.6}, {180.5, 0.025, 0.6}, {200, 0.025, 0.6},
               {nan, 0.025, 0.6}, {90, 0, 0.6},    {90, 0.025, 0},     {90, -0.025, 0.6},
               // A mouth (period) or an aperture distance below the narrowest opening the tracer resolves.
               {0.02, 0.025, 0.6}, {179.99, 0.025, 0.6}};
  // The last two cases pass the range checks and fail on the opening: 0.02 degrees leaves a mouth
  // of about 0.0000087, and 179.99 degrees an aperture distance of about 0.0000022.
  for (const auto& c : cases) {
    try {
      BuildPleatedCell(c.angle, c.length, c.depth, kOutdoor, kIndoor);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << c.angle << " " << c.length << " " << c.depth << " accepted";
    } catch (const ShadingFailure& failure) {
      EXPECT_EQ(failure.Status(), ShadingStatus::BadGeometry);
    }
  }
}

}  // namespace
}  // namespace qor::shading
