#pragma once
// One ray-traced characterisation of a slatted or pleated blind through the exchange files of the
// shading-device dispatcher, in the current directory: the request ShadingDevices.dat, the
// dispatcher's run, its result ShadingDevices.out, and the removal of every exchange file.

#include <optional>
#include <string>
#include <vector>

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

// One characterisation: the model, the geometry, the incidence angle (degrees, azimuth 90), the
// face optics and the ray density.
struct RayTracingRequest {
  SlatModelMode mode = SlatModelMode::Venetian;
  SlatGeometry geometry;
  int incidenceAngle = 0;
  RayTracingInput faces;
  int rayDensity = 0;
};

// The two result lines of a characterisation (front and back incidence), or why there are none:
// the dispatcher's non-zero result, or the status of the exchange step that failed, and the reason
// the ray tracer or that step gave ("" when none was given).
struct RayTracedProperties {
  std::optional<qor::shading::OpticalResult> result;
  int status = 0;
  std::string reason;
};

// Writes the request for the venetian (mode Venetian) or pleated (mode Pleated) model at the incidence
// angle (degrees, azimuth 90) with rayDensity rays, runs the dispatcher, reads its two result lines
// and has the exchange files removed, all under the lock of the current directory's exchange files,
// so that the requests of programs in one folder take turns. When the dispatcher fails or its
// result cannot be read, the exchange files are left for inspection.
RayTracedProperties RunShadingDevices(SlatModelMode mode, const SlatGeometry& geometry, int incidenceAngle,
                                      const RayTracingInput& faces, int rayDensity);

// The characterisations of the requests, in their order. With Umbrex's own dispatcher they run side
// by side on the shading threads, each through the road of RunShadingDevices in memory, without
// exchange files or lock, all seeded from the clock when the call starts: each result (or failure)
// is the one RunShadingDevices gives when the models are seeded with that clock. With a stand-in
// dispatcher they run one after the other through RunShadingDevices, up to and including the first
// that fails, which ends the list.
std::vector<RayTracedProperties> RunShadingRequests(const std::vector<RayTracingRequest>& requests);

}  // namespace qor::calc
