#pragma once
// The periodic cell of a slatted or pleated layer in its profile plane, split into the convex
// enclosures of the radiosity model.
//
// Coordinates: x across the layer, +x towards the front (outdoor) side; y up. Every enclosure is a
// convex polygon whose edges run counter-clockwise; an edge is either a patch (one segment of a slat or
// facet face) or the front or back aperture of the layer. Light that passes diffusely through a slat
// leaves from the partner patch: the same stretch of the same slat, seen from its other face, which
// by the periodicity of the layer lies on the opposite wall of the cell. The edges of a patch and its
// partner run in opposite directions along the slat: the point at fraction f of one is the point at
// fraction 1 - f of the other.

#include "int_lou/plane_geometry.h"

#include <vector>

namespace qor::int_lou {

enum class Aperture { Front, Back };

struct CellEdge {
  enum class Kind { Patch, FrontAperture, BackAperture };
  Vec2 start;
  Vec2 end;
  Kind kind = Kind::Patch;
  int patch = -1;  // index into ShadingCell::patches for a patch edge
};

struct CellPatch {
  int enclosure = 0;
  int edge = 0;          // index of the patch's edge in its enclosure
  double reflectance = 0.0;
  int partner = 0;       // patch from which light transmitted through this one leaves
};

struct ShadingCell {
  std::vector<std::vector<CellEdge>> enclosures;
  std::vector<CellPatch> patches;
  double transmittance = 0.0;  // diffuse transmittance of the slat material, both faces
};

// Reflectances of the two material faces; which geometric faces they cover is fixed by each builder.
struct FaceReflectances {
  double outdoor_face = 0.0;
  double indoor_face = 0.0;
};

// Flat slats of width length_over_pitch (pitch 1) at tilt_deg: the slat runs from its back edge at
// (0, 0) to its front edge at (L cos a, -L sin a), so a positive tilt lowers the front edge. The upper
// sides carry the outdoor-face optics, the undersides the indoor-face optics. One enclosure: the
// parallelogram between two neighbouring slats with the back aperture at x = 0 and the front aperture
// at x = L cos a. Each slat face is split into `segments` equal patches.
ShadingCell BuildSlatCell(double length_over_pitch, double tilt_deg, int segments, FaceReflectances faces,
                          double transmittance);

// Pleats of facet length 1 folded at opening_deg (180 = flat sheet), pitch 2 sin(a/2), the folds at the
// back and the V opening to the front. Two enclosures: the V between the inner (front-facing) facet
// sides behind the front aperture, which carry the outdoor-face optics, and the V between the outer
// (back-facing) sides of two neighbouring pleats in front of the back aperture, which carry the
// indoor-face optics.
ShadingCell BuildPleatCell(double opening_deg, int segments, FaceReflectances faces, double transmittance);

}  // namespace qor::int_lou
