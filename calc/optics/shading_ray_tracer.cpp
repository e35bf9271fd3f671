/*
 * Turns blind geometry and face optics into requests for the shading-device models and brings back
 * their results. DevicesRequest converts units and angles for both roads: RunShadingDevices goes
 * through the exchange files and the process-wide dispatcher, while RunShadingRequests stays in
 * memory as long as that dispatcher still runs ShadingDevices. On the file road a ShadingFailure
 * comes back as a status and a reason, not as an exception.
 */
#include "shading_ray_tracer.h"

#include "geometry/exchange_files.h"
#include "geometry/exchange_lock.h"
#include "geometry/failure_note.h"
#include "geometry/shading_failure.h"
#include "umbrex/requests_side_by_side.h"
#include "umbrex/shading_devices.h"

namespace qor::calc {

namespace {

// Built at first use and handed out by reference, so that SetShadingDispatcher can replace it in
// place.
ShadingDispatcher& Dispatcher() {
  static ShadingDispatcher dispatcher{ShadingDevices, CleanFiles};
  return dispatcher;
}

}  // namespace

const ShadingDispatcher& CurrentShadingDispatcher() { return Dispatcher(); }

ShadingDispatcher SetShadingDispatcher(const ShadingDispatcher& dispatcher) {
  // A copy, not a reference: a reference would show the new dispatcher after the assignment.
  const ShadingDispatcher previous = Dispatcher();
  Dispatcher() = dispatcher;
  return previous;
}

namespace {

qor::shading::ShadingDevicesRequest DevicesRequest(const RayTracingRequest& r) {
  using namespace qor::shading;
  ShadingDevicesRequest request;
  // Lengths stored in millimetres go to the models in metres, the curvature with them, since the
  // venetian model combines it with the chord. 0.6 (depth) and 0.05 are fixed inputs of the models.
  constexpr float kMetre = 0.001f;
  const SlatGeometry& geometry = r.geometry;
  if (r.mode == SlatModelMode::Pleated) {
    request.deviceType = static_cast<int>(DeviceType::PleatedBlind);
    request.geometry = {geometry.pleatAngle, 90, geometry.length * kMetre, 0.6f, 0.05f, 0};
  } else {
    request.deviceType = static_cast<int>(DeviceType::VenetianBlind);
    // The slat angle is turned into its complement: a stored 45 stays 45, while -30 becomes 120. A
    // length of 25 mm goes out as 0.025 m.
    request.geometry = {0, 90 - geometry.slatAngle, geometry.length * kMetre, 0.6f, geometry.distance * kMetre,
                        geometry.curvature * kMetre};
  }
  request.firstFace = r.faces.outdoorFace;
  request.secondFace = r.faces.indoorFace;
  request.rayDensity = r.rayDensity;
  request.theta = static_cast<float>(r.incidenceAngle);
  request.phi = 90;
  return request;
}

}  // namespace

RayTracedProperties RunShadingDevices(SlatModelMode mode, const SlatGeometry& geometry, int incidenceAngle,
                                      const RayTracingInput& faces, int rayDensity) {
  using namespace qor::shading;
  const ShadingDevicesRequest request = DevicesRequest({mode, geometry, incidenceAngle, faces, rayDensity});
  const ShadingDispatcher& dispatcher = Dispatcher();
  try {
    // From the request to the removal of the files: the dispatcher's exports take the lock again.
    const ExchangeLock lock;
    WriteShadingDevicesRequest(request);
    // The result is dropped on purpose: a reason kept from an earlier run must not be given for
    // this one.
    TakeShadingFailure();
    if (const int status = dispatcher.shadingDevices(); status != 0) return {std::nullopt, status, TakeShadingFailure()};
    const OpticalResult result = ReadResultFile(kShadingDevicesOut);
    dispatcher.cleanFiles();
    return {result, 0, ""};
  } catch (const ShadingFailure& failure) {
    return {std::nullopt, static_cast<int>(failure.Status()), failure.what()};
  }
}

std::vector<RayTracedProperties> RunShadingRequests(const std::vector<RayTracingRequest>& requests) {
  std::vector<RayTracedProperties> traced;
  // Only the shadingDevices pointer decides: a dispatcher that replaces cleanFiles alone still
  // takes the road in memory, where cleanFiles is not called here.
  if (Dispatcher().shadingDevices != ShadingDevices) {
    for (const RayTracingRequest& r : requests) {
      traced.push_back(RunShadingDevices(r.mode, r.geometry, r.incidenceAngle, r.faces, r.rayDensity));
      if (!traced.back().result) break;
    }
    return traced;
  }
  std::vector<qor::shading::ShadingDevicesRequest> devicesRequests;
  for (const RayTracingRequest& r : requests) devicesRequests.push_back(DevicesRequest(r));
  for (qor::shading::RequestOutcome& outcome : qor::shading::RunRequestsSideBySide(devicesRequests))
    traced.push_back({outcome.result, static_cast<int>(outcome.status), std::move(outcome.reason)});
  return traced;
}

}  // namespace qor::calc
