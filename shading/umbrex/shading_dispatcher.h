#pragma once
// The dispatcher behind ShadingDevices: one request of ShadingDevices.dat becomes the model's input
// files and two model runs (direct and diffuse incidence), whose results are merged into
// ShadingDevices.out. The models are passed in, so that tests can stand in for them. Its steps are
// shared with the requests that the calculation library runs side by side in memory.

#include "geometry/exchange_files.h"

namespace qor::shading {

struct ShadingModels {
  int (*venetianBlinds)();
  int (*pleatedBlinds)();
};

// A ShadingFailure for a request that cannot be read or run, with the model's own result when a
// model run fails; no ShadingDevices.out is left behind then.
void DispatchShadingRequest(const ShadingModels& models);

// Deletes every exchange file (leaving whatever stands at their names that is no file); 0 when the
// last one (persiana.dat) was there and removed, else -1.
int DeleteExchangeFiles();

// The steps of a request.
enum class ShadingModel { Venetian, Pleated };
// ShadingDevices.dat of the folder; a ShadingFailure for a request that cannot be run: no rays, or an
// incidence angle beyond -90 to 90 degrees, which launches none.
ShadingDevicesRequest ReadDispatchedRequest(const ExchangeFolder& folder);
// Writes the input files of the request's model into the folder; the model that reads them.
ShadingModel WriteModelInputs(const ShadingDevicesRequest& request, ExchangeFolder& folder);
// Writes the ray request (Rayo.dat) of the model run in the mode.
void WriteRayRequest(const ShadingDevicesRequest& request, RayMode mode, ExchangeFolder& folder);
// The result of the request: the direct columns of the direct run, the diffuse ones of the diffuse run.
OpticalResult MergeModelRuns(const OpticalResult& direct, const OpticalResult& diffuse);

}  // namespace qor::shading
