#pragma once
// The periodic cell of a venetian blind: eight surfaces, the undersides of the upper slat (1) and
// the upper side of the lower slat (2) facing into the cell, their outer sides (0 and 3) facing out,
// and the two apertures, each built once per side: 4 front entrance, 5 front exit, 6 back exit,
// 7 back entrance. x points to the front, y up, z along the slats from 0 to the depth. The first
// face optics line covers the upper sides of the slats, the second their undersides. Nothing
// changes along the slats, so the cells spread their launch points across the slat distance
// (spreadAcrossPeriod).

#include "geometry/exchange_files.h"
#include "geometry/monte_carlo_run.h"

namespace qor::shading {

inline constexpr int kVenetianSurfaces = 8;

// Flat slats: the slat angle in degrees (-90 to 90) turns the front edge down; the slat width, the
// depth and the slat distance (pitch) in one length unit. At +-90 degrees the slats lie in one
// plane, and slats narrower than the pitch turned so far that the cell between their edges is
// thinner than the tracer resolves (kMinimumOpening) nearly so: a cell one pitch square with the
// slat in its middle (faces 0 facing the front and 1 facing the back, with the open rest of the
// pitch beside the slat), its periodic boundaries (2 at the top, 3 at the bottom, both facing into
// the cell) and the same four apertures. Overlapping slats closed so far that the gap between them
// is narrower than the tracer resolves are traced at the angle of that gap where it is at most a
// thousandth of the pitch and changes what black slats let through (diffusely, and directly from
// -80 to 80 degrees) by less than 0.0005, half of what slats that reflect may change by, and
// refused otherwise. A ShadingFailure when they describe no cell.
ModelCell BuildFlatSlatCell(double slatAngle, double width, double depth, double distance,
                            const FaceOpticsLine& firstFace, const FaceOpticsLine& secondFace);

// The arc through both edges of a curved slat that rises above its chord by the rise. A
// ShadingFailure for a rise above half the chord: the slat would be more than a half circle.
SlatArcFile DeriveSlatArc(const CurvedSlatFile& slat);

// Curved slats: two cylinder faces per slat (convex upper side, concave underside).
ModelCell BuildCurvedSlatCell(const SlatArcFile& arc);

// The cell of the slat files in the folder: LamaPlana.dat, and for curved slats PersianaRevis.dat
// with persiana.dat, which it derives afresh when PersianaRevis.dat asks for it (marker 1).
ModelCell ReadVenetianCell(ExchangeFolder& folder);

}  // namespace qor::shading
