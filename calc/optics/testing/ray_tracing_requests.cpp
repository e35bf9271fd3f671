/*
 * Traces one fixed blind at 19 profile angles and turns each outcome into a line of text, so that
 * runs can be compared line by line.
 */
#include "optics/testing/ray_tracing_requests.h"

#include "format/number_format.h"
#include "optics/shading_ray_tracer.h"

namespace qor::calc::optics_test {

std::vector<std::string> TraceDemoVenetianBlind() {
  SlatGeometry geometry;
  geometry.length = 25;
  geometry.distance = 20;
  geometry.slatAngle = 45;
  qor::shading::FaceOpticsLine white;
  white.rhoDirectToDiffuse = white.rhoDiffuse = 0.7f;
  std::vector<std::string> lines;
  for (const int angle : {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, -10, -20, -30, -40, -50, -60, -70, -80, -90}) {
    const RayTracedProperties traced =
        RunShadingDevices(SlatModelMode::Venetian, geometry, angle, {white, white}, kRayDensity);
    // A failed angle still adds a line, so the position in the list keeps telling the angle: the
    // eleventh line is always -10 degrees.
    if (!traced.result) {
      lines.push_back(qor::fmt::Format("failed %d: ", traced.status) + traced.reason);
      continue;
    }
    std::string line;
    for (const qor::shading::ResultLine& side : {traced.result->front, traced.result->back})
      for (const double value : side.Values()) line += qor::fmt::Format("%f ", value);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qor::calc::optics_test
