#pragma once
// Many requests of the dispatcher at once, for the calculation library: each request takes the road
// of ShadingDevices (its files, the model's reading of them, the result files read back), but in a
// folder of its own in memory, so that requests run side by side on the shading threads, each on one
// thread, rather than one after the other with each cut into parts. All are seeded once, from the
// clock when the call starts.
//
// Each outcome is what ShadingDevices and a reading of ShadingDevices.out give for that request when
// its two model runs are seeded with that clock: its result, or its failure with the same status and
// reason. The diffuse runs of the two model calls are the same runs then, and they do not depend on
// the direction, so that requests that differ in their direction alone (the grid angles of one
// wavelength) share one tracing of them.

#include <optional>
#include <string>
#include <vector>

#include "geometry/exchange_files.h"
#include "geometry/shading_failure.h"

namespace qor::shading {

struct RequestOutcome {
  std::optional<OpticalResult> result;  // as ShadingDevices.out gives it
  ShadingStatus status = ShadingStatus::Ok;
  std::string reason;
};

// The outcomes of the requests, in their order. Memory that runs out in any of them throws
// std::bad_alloc.
std::vector<RequestOutcome> RunRequestsSideBySide(const std::vector<ShadingDevicesRequest>& requests);

}  // namespace qor::shading
