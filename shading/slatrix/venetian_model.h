#pragma once
// The venetian-blind model called directly, without exchange files: for tests and cross-checks of
// other blind models.
//
//   VenetianBlindInputs blind;
//   blind.slatAngle = 45;  blind.slatWidth = 0.025;  blind.slatDistance = 0.02;
//   blind.firstFace = blind.secondFace = FaceOpticsLine::Diffuse(0.7f);
//   OpticalResult r = RunVenetianBlind(blind, IncidenceDirection(30, 90), 2e6, 1);
//   // r.front.tauDirect, r.front.tauDirectToDiffuse, ... r.front.tauDiffuse, r.front.rhoDiffuse
//
// All twelve values are computed from one call: the direct columns for the given direction, the
// diffuse columns for hemispherical incidence.

#include <cstdint>

#include "geometry/face_optics_line.h"
#include "geometry/monte_carlo_run.h"
#include "geometry/vec3.h"

namespace qor::shading {

struct VenetianBlindInputs {
  double slatAngle = 0;      // degrees; positive turns the front edge of the slats down
  double slatWidth = 0;      // chord of the slat section
  double slatDistance = 0;   // pitch along y
  double depth = 0.6;        // length of the cell along the slats
  double rise = 0;           // of a curved slat's arc above its chord; 0 for flat slats
  FaceOpticsLine firstFace;  // upper (for curved slats convex) sides
  FaceOpticsLine secondFace; // undersides
};

// The cell of the blind: flat slats for a rise of 0, curved ones otherwise.
ModelCell BuildVenetianCell(const VenetianBlindInputs& blind);

// The four Monte Carlo runs for light arriving from towardsSource (see IncidenceDirection), with
// density launch points per unit area of the aperture (slat distance times depth) and the
// generator seeded with seed. A ShadingFailure for a blind without a cell or a density without
// launch points.
OpticalResult RunVenetianBlind(const VenetianBlindInputs& blind, const Vec3& towardsSource, double density,
                               std::uint32_t seed);

}  // namespace qor::shading
