#pragma once
// The periodic cell of a pleated blind: twelve surfaces. 0 and 1 are the top boundary (facing out
// of and into the cell), 2 and 3 the back and front sides of the upper facet, 4 and 5 the front and
// back sides of the lower facet, 6 and 7 the bottom boundary (into and out of the cell), then the
// apertures: 8 front entrance, 9 front exit, 10 back exit, 11 back entrance. The V of the pleat
// opens to the front; the first face optics line (the outdoor face) covers the facet sides that
// face the front, the second the sides that face the back. An opening angle of exactly 180 degrees
// gives a flat vertical sheet in a cell 0.002 wide.

#include "geometry/exchange_files.h"
#include "geometry/face_optics_line.h"
#include "geometry/monte_carlo_run.h"

namespace qor::shading {

inline constexpr int kPleatedSurfaces = 12;

// Opening angle in degrees (more than 0, at most 180), facet length and depth in one length unit.
// The cell is launched on an even number of lines across its period, at least 16 (more for folds
// under 3 degrees) whatever the density, which then sets the points along the folds. A
// ShadingFailure when they describe no cell.
ModelCell BuildPleatedCell(double openingAngle, double facetLength, double depth, const FaceOpticsLine& firstFace,
                           const FaceOpticsLine& secondFace);

// The cell of EstorPlegado.dat in the folder.
ModelCell ReadPleatedCell(ExchangeFolder& folder);

}  // namespace qor::shading
