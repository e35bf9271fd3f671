/*
 * Turns a blind's dimensions and face optics into a model cell, flat or curved, then traces that
 * cell with a generator created for the call.
 */
#include "slatrix/venetian_model.h"

#include "geometry/random15.h"
#include "slatrix/venetian_cells.h"

namespace qor::shading {

ModelCell BuildVenetianCell(const VenetianBlindInputs& blind) {
  // Compared exactly: a rise of 1e-5 still takes the curved path below.
  if (blind.rise == 0)
    return BuildFlatSlatCell(blind.slatAngle, blind.slatWidth, blind.depth, blind.slatDistance, blind.firstFace,
                             blind.secondFace);
  CurvedSlatFile slat;
  slat.rise = blind.rise;
  slat.slatAngle = blind.slatAngle;
  slat.chord = blind.slatWidth;
  slat.depth = blind.depth;
  slat.distance = blind.slatDistance;
  slat.firstFace = blind.firstFace;
  slat.secondFace = blind.secondFace;
  // The arc's radius and end angles come from chord, rise and slat angle.
  return BuildCurvedSlatCell(DeriveSlatArc(slat));
}

OpticalResult RunVenetianBlind(const VenetianBlindInputs& blind, const Vec3& towardsSource, double density,
                               std::uint32_t seed) {
  ModelCell cell = BuildVenetianCell(blind);
  Random15 random(seed);
  // Callers may pass a direction of any length, such as (1e-4, 1, 0).
  return RunModelCell(cell, towardsSource.Normalised(), density, random);
}

}  // namespace qor::shading
