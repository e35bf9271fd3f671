#include "shading_ray_tracer.h"

#include "geometry/exchange_files.h"
#include "geometry/exchange_lock.h"
#include "geometry/failure_note.h"
#include "geometry/shading_failure.h"
#include "umbrex/shading_devices.h"

namespace qor::calc {

namespace {

ShadingDispatcher& Dispatcher() {
  static ShadingDispatcher dispatcher{ShadingDevices, CleanFiles};
  return dispatcher;
}

}  // namespace

const ShadingDispatcher& CurrentShadingDispatcher() { return Dispatcher(); }

ShadingDispatcher SetShadingDispatcher(const ShadingDispatcher& dispatcher) {
  const ShadingDispatcher previous = Dispatcher();
  Dispatcher() = dispatcher;
  return previous;
}

RayTracedProperties RunShadingDevices(SlatModelMode mode, const SlatGeometry& geometry, int incidenceAngle,
                                      const RayTracingInput& faces, int rayDensity) {
  using namespace qor::shading;
  ShadingDevicesRequest request;
  // Lengths stored in millimetres go to the models in metres, the curvature with them, since the
  // venetian model combines it with the chord. 0.6 (depth) and 0.05 are fixed inputs of the models.
  constexpr float kMetre = 0.001f;
  if (mode == SlatModelMode::Pleated) {
    request.deviceType = static_cast<int>(DeviceType::PleatedBlind);
    request.geometry = {geometry.pleatAngle, 90, geometry.length * kMetre, 0.6f, 0.05f, 0};
  } else {
    request.deviceType = static_cast<int>(DeviceType::VenetianBlind);
    request.geometry = {0, 90 - geometry.slatAngle, geometry.length * kMetre, 0.6f, geometry.distance * kMetre,
                        geometry.curvature * kMetre};
  }
  request.firstFace = faces.outdoorFace;
  request.secondFace = faces.indoorFace;
  request.rayDensity = rayDensity;
  request.theta = static_cast<float>(incidenceAngle);
  request.phi = 90;
  const ShadingDispatcher& dispatcher = Dispatcher();
  try {
    // From the request to the removal of the files: the dispatcher's exports take the lock again.
    const ExchangeLock lock;
    WriteShadingDevicesRequest(request);
    TakeShadingFailure();
    if (const int status = dispatcher.shadingDevices(); status != 0) return {std::nullopt, status, TakeShadingFailure()};
    const OpticalResult result = ReadResultFile(kShadingDevicesOut);
    dispatcher.cleanFiles();
    return {result, 0, ""};
  } catch (const ShadingFailure& failure) {
    return {std::nullopt, static_cast<int>(failure.Status()), failure.what()};
  }
}

}  // namespace qor::calc
