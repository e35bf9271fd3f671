/*
 * Builds the cell and traces it with a generator seeded anew in each call, so equal arguments draw
 * the same random numbers.
 */
#include "foldrix/pleated_model.h"

#include "foldrix/pleated_cells.h"
#include "geometry/random15.h"

namespace qor::shading {

OpticalResult RunPleatedBlind(const PleatedBlindInputs& blind, const Vec3& towardsSource, double density,
                              std::uint32_t seed) {
  ModelCell cell =
      BuildPleatedCell(blind.openingAngle, blind.facetLength, blind.depth, blind.firstFace, blind.secondFace);
  Random15 random(seed);
  // Normalising here lets callers pass a direction of any nonzero length.
  return RunModelCell(cell, towardsSource.Normalised(), density, random);
}

}  // namespace qor::shading
