#pragma once
// One ray-traced characterisation of a slatted or pleated blind through the exchange files of the
// shading-device dispatcher, in the current directory: the request ShadingDevices.dat, the
// dispatcher's run, its result ShadingDevices.out, and the removal of every exchange file.

#include <optional>

#include "geometry/face_optics_line.h"
#include "optics/shading.h"

namespace qor::calc {

// The dispatcher's two exports; Umbrex's unless a test stands in for them.
struct ShadingDispatcher {
  int (*shadingDevices)();
  int (*cleanFiles)();
};

const ShadingDispatcher& CurrentShadingDispatcher();
// Replaces the dispatcher for the rest of the process (tests); returns the one it replaces.
ShadingDispatcher SetShadingDispatcher(const ShadingDispatcher& dispatcher);

// The geometry as stored, in millimetres and degrees.
struct SlatGeometry {
  float length = 0;      // slat width or pleat facet length
  float distance = 0;    // slat pitch
  float slatAngle = 0;   // venetian blinds
  float curvature = 0;   // crown height of a curved slat, 0 for a flat one
  float pleatAngle = 0;  // pleated blinds
};

// Writes the request for the venetian (mode Venetian) or pleated (mode Pleated) model at the incidence
// angle (degrees, azimuth 90) with rayDensity rays, runs the dispatcher and reads its two result lines
// (front and back incidence). None when the dispatcher fails or its result cannot be read; the
// exchange files are then left for inspection.
std::optional<qor::shading::OpticalResult> RunShadingDevices(SlatModelMode mode, const SlatGeometry& geometry,
                                                             int incidenceAngle, const RayTracingInput& faces,
                                                             int rayDensity);

}  // namespace qor::calc
