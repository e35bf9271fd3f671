#pragma once
// The dispatcher behind ShadingDevices: one request of ShadingDevices.dat becomes the model's input
// files and two model runs (direct and diffuse incidence), whose results are merged into
// ShadingDevices.out. The models are passed in, so that tests can stand in for them.

namespace qor::shading {

struct ShadingModels {
  int (*venetianBlinds)();
  int (*pleatedBlinds)();
};

// A ShadingFailure for a request that cannot be read or run, with the model's own result when a
// model run fails; no ShadingDevices.out is left behind then.
void DispatchShadingRequest(const ShadingModels& models);

// Deletes every exchange file; 0 when the last one (persiana.dat) was there and removed, else -1.
int DeleteExchangeFiles();

}  // namespace qor::shading
