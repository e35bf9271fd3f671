/*
 * Carries one shading request from its file to its result file, with the model left to run as a
 * function that takes no arguments. All that a model needs therefore travels through exchange
 * files in the current directory, and its results come back the same way. The input files are
 * written once and serve both runs; the ray file is rewritten before each run, and the result file
 * is read back right after it. A failure at any step is thrown, which ends the request before a
 * merged result is written.
 */
#include "umbrex/shading_dispatcher.h"

#include <cmath>
#include <string>

#include "format/number_format.h"
#include "geometry/failure_note.h"
#include "geometry/incidence_direction.h"
#include "geometry/shading_failure.h"

namespace qor::shading {
namespace {

OpticalResult RunModel(int (*model)(), RayMode mode, const ShadingDevicesRequest& request) {
  WriteRayRequest(request, mode, CurrentDirectory());
  // Drops a reason left by an earlier run, so that the one taken after a failure belongs to this
  // model call.
  TakeShadingFailure();
  const int status = model();
  if (status != 0) {
    const std::string reason = TakeShadingFailure();  // the model's own, passed on
    throw ShadingFailure(static_cast<ShadingStatus>(status),
                         reason.empty() ? fmt::Format("the model run failed with %d", status) : reason);
  }
  return ReadResultFile(kOptlPrptOut);
}

}  // namespace

// The angle test is a negated <=, so a NaN theta, for which every comparison is false, is refused
// too.
ShadingDevicesRequest ReadDispatchedRequest(const ExchangeFolder& folder) {
  const ShadingDevicesRequest request = ReadShadingDevicesRequest(kShadingDevicesDat, folder);
  if (request.rayDensity < 1)
    throw ShadingFailure(ShadingStatus::BadRayRequest, fmt::Format("ray density %d is not positive", request.rayDensity));
  // Light from beyond the plane of the blind launches no ray; at 90 degrees it grazes it.
  if (!(std::fabs(request.theta) <= 90))
    throw ShadingFailure(ShadingStatus::BadRayRequest,
                         fmt::Format("the incidence angle must lie within -90 and 90 degrees (theta is %g)",
                                     static_cast<double>(request.theta)));
  return request;
}

ShadingModel WriteModelInputs(const ShadingDevicesRequest& request, ExchangeFolder& folder) {
  const auto& p = request.geometry;
  switch (static_cast<DeviceType>(request.deviceType)) {
    case DeviceType::VenetianBlind: {
      // The request's angle is turned by a quarter circle: p[1] = 60 gives a slat angle of 30, and
      // 90 gives 0.
      const float slatAngle = 90.0f - p[1];
      // Exact comparison: a curvature as small as 0.000001 already counts as curved.
      const bool flat = p[5] == 0.0f;
      // Written for curved slats too, with flag 0; these get the second file in addition.
      WriteFlatSlatFile({flat ? 1 : 0, slatAngle, p[2], p[3], p[4], request.firstFace, request.secondFace},
                        kLamaPlanaDat, folder);
      if (!flat)
        WriteCurvedSlatFile({1, p[5], slatAngle, p[2], p[3], p[4], request.firstFace, request.secondFace},
                            kPersianaRevisDat, folder);
      return ShadingModel::Venetian;
    }
    case DeviceType::PleatedBlind:
    case DeviceType::FlatSheet:
      WritePleatFile({p[0], p[2], p[3], request.firstFace, request.secondFace}, kEstorPlegadoDat, folder);
      return ShadingModel::Pleated;
  }
  // Reached because the cast from int accepts any number; no input file has been written by then.
  throw ShadingFailure(ShadingStatus::UnknownDevice, fmt::Format("unknown device type %d", request.deviceType));
}

void WriteRayRequest(const ShadingDevicesRequest& request, RayMode mode, ExchangeFolder& folder) {
  const Vec3 direction = IncidenceDirection(request.theta, request.phi);
  WriteRayFile({static_cast<int>(mode), static_cast<double>(request.rayDensity), {direction.x, direction.y, direction.z}},
               kRayoDat, folder);
}

// Starting from a copy of the direct run keeps its other columns on both sides.
OpticalResult MergeModelRuns(const OpticalResult& direct, const OpticalResult& diffuse) {
  OpticalResult merged = direct;
  merged.front.tauDiffuse = diffuse.front.tauDiffuse;
  merged.front.rhoDiffuse = diffuse.front.rhoDiffuse;
  merged.back.tauDiffuse = diffuse.back.tauDiffuse;
  merged.back.rhoDiffuse = diffuse.back.rhoDiffuse;
  return merged;
}

void DispatchShadingRequest(const ShadingModels& models) {
  CurrentDirectory().Remove(kShadingDevicesOut);  // a result left from an earlier request must not pass for this one
  const ShadingDevicesRequest request = ReadDispatchedRequest(CurrentDirectory());
  int (*model)() = WriteModelInputs(request, CurrentDirectory()) == ShadingModel::Venetian ? models.venetianBlinds
                                                                                          : models.pleatedBlinds;
  const OpticalResult direct = RunModel(model, RayMode::Direct, request);
  const OpticalResult diffuse = RunModel(model, RayMode::Diffuse, request);
  // Reached only when both runs have succeeded, since RunModel throws otherwise.
  WriteResultFile(MergeModelRuns(direct, diffuse), kShadingDevicesOut);
}

int DeleteExchangeFiles() {
  int status = 0;
  for (const char* name : {kOptlPrptOut, kRayoDat, kShadingDevicesDat, kShadingDevicesOut, kPersianaRevisDat,
                           kLamaPlanaDat, kEstorPlegadoDat, kPersianaDat})
    status = CurrentDirectory().Remove(name) ? 0 : -1;
  return status;
}

}  // namespace qor::shading
