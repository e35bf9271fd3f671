#pragma once
// The pleated-blind model called directly, without exchange files (see RunVenetianBlind for the
// venetian blind). All twelve values come from one call.

#include <cstdint>

#include "geometry/face_optics_line.h"
#include "geometry/vec3.h"

namespace qor::shading {

struct PleatedBlindInputs {
  double openingAngle = 0;   // degrees; exactly 180 is a flat sheet
  double facetLength = 0;    // one leg of the pleat
  double depth = 0.6;        // length of the cell along the folds
  FaceOpticsLine firstFace;  // the sides facing the front (outdoors)
  FaceOpticsLine secondFace; // the sides facing the back
};

// The four Monte Carlo runs for light arriving from towardsSource, with density launch points per
// unit area of the aperture and the generator seeded with seed. A ShadingFailure for a blind
// without a cell or a density with too few launch points to resolve it (monte_carlo_run.h).
OpticalResult RunPleatedBlind(const PleatedBlindInputs& blind, const Vec3& towardsSource, double density,
                              std::uint32_t seed);

}  // namespace qor::shading
