#include "umbrex/shading_dispatcher.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "format/number_format.h"
#include "geometry/exchange_files.h"
#include "geometry/failure_note.h"
#include "geometry/incidence_direction.h"
#include "geometry/shading_failure.h"

namespace qor::shading {
namespace {

// Writes the model's input files for the request and returns the model that reads them.
int (*PrepareModel(const ShadingDevicesRequest& request, const ShadingModels& models))() {
  const auto& p = request.geometry;
  switch (static_cast<DeviceType>(request.deviceType)) {
    case DeviceType::VenetianBlind: {
      const float slatAngle = 90.0f - p[1];
      const bool flat = p[5] == 0.0f;
      WriteFlatSlatFile({flat ? 1 : 0, slatAngle, p[2], p[3], p[4], request.firstFace, request.secondFace});
      if (!flat) WriteCurvedSlatFile({1, p[5], slatAngle, p[2], p[3], p[4], request.firstFace, request.secondFace});
      return models.venetianBlinds;
    }
    case DeviceType::PleatedBlind:
    case DeviceType::FlatSheet:
      WritePleatFile({p[0], p[2], p[3], request.firstFace, request.secondFace});
      return models.pleatedBlinds;
  }
  throw ShadingFailure(ShadingStatus::UnknownDevice, fmt::Format("unknown device type %d", request.deviceType));
}

OpticalResult RunModel(int (*model)(), RayMode mode, const ShadingDevicesRequest& request, const Vec3& direction) {
  WriteRayFile({static_cast<int>(mode), static_cast<double>(request.rayDensity), {direction.x, direction.y, direction.z}});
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

void DispatchShadingRequest(const ShadingModels& models) {
  std::remove(kShadingDevicesOut);  // a result left from an earlier request must not pass for this one
  const ShadingDevicesRequest request = ReadShadingDevicesRequest();
  if (request.rayDensity < 1)
    throw ShadingFailure(ShadingStatus::BadRayRequest, fmt::Format("ray density %d is not positive", request.rayDensity));
  int (*model)() = PrepareModel(request, models);
  const Vec3 direction = IncidenceDirection(request.theta, request.phi);

  const OpticalResult direct = RunModel(model, RayMode::Direct, request, direction);
  const OpticalResult diffuse = RunModel(model, RayMode::Diffuse, request, direction);
  OpticalResult merged = direct;
  merged.front.tauDiffuse = diffuse.front.tauDiffuse;
  merged.front.rhoDiffuse = diffuse.front.rhoDiffuse;
  merged.back.tauDiffuse = diffuse.back.tauDiffuse;
  merged.back.rhoDiffuse = diffuse.back.rhoDiffuse;
  WriteResultFile(merged, kShadingDevicesOut);
}

int DeleteExchangeFiles() {
  int status = 0;
  for (const char* name : {kOptlPrptOut, kRayoDat, kShadingDevicesDat, kShadingDevicesOut, kPersianaRevisDat,
                           kLamaPlanaDat, kEstorPlegadoDat, kPersianaDat})
    status = std::remove(name) == 0 ? 0 : -1;
  return status;
}

}  // namespace qor::shading
