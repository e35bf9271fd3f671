/*
 * Gives the layer computation a C interface: the inputs arrive as pointers to float, are checked
 * and widened into one LayerInput, and ComputeProfileTable turns that into a table for both sides
 * of incidence. The table is complete before the first output is written, whether it comes from
 * the model or from the failure path. The writers then narrow the entries to float and spread the
 * per-angle records over separate arrays, passing over null targets.
 */
#include "int_lou/int_lou_az0.h"

#include "int_lou/layer_model.h"

#include <limits>
#include <optional>
#include <string_view>

namespace qor::int_lou {
namespace {

std::optional<Device> DeviceFromText(const char* text, int length) {
  // Lengths below 1 must be turned away before the cast, where a negative one would become a huge
  // size.
  if (text == nullptr || length < 1) return std::nullopt;
  // The text is bounded by its length, not by a null character: "P " of length 2 is cut to "P" and
  // matches.
  std::string_view code(text, static_cast<std::size_t>(length));
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  if (code == "h" || code == "H") return Device::Slats;
  if (code == "p" || code == "P") return Device::Pleats;
  return std::nullopt;
}

// Needs a non-null pointer; Compute calls it after checking all six inputs.
double Read(const float* value) { return static_cast<double>(*value); }

void Write(float* target, double value) {
  if (target != nullptr) *target = static_cast<float>(value);
}

// Filled by position in int_lou_az0, so the order of the fields must match the lists there;
// exchanging two pointers of the same type gives no compile error.
struct SideOutputs {
  float* tau_dif;
  float* absorptance_dif;
  float* rho_dif;
  float* tau_dd;
  float* tau_d_dif;
  float* absorptance;
  float* rho_d_dif;
};

// Every entry NaN: the failure of the routine, which no result of the model gives.
SideTable FailedSide() {
  constexpr double kFailed = std::numeric_limits<double>::quiet_NaN();
  SideTable rows;
  for (DirectResult& direct : rows.direct) direct = {kFailed, kFailed, kFailed, kFailed};
  rows.diffuse = {kFailed, kFailed, kFailed};
  return rows;
}

// The member pointer picks one quantity, which is gathered from the records into consecutive
// floats. A target that is not null must have room for kProfileCount entries.
void WriteProfileArray(float* target, const SideTable& rows, double DirectResult::*field) {
  if (target == nullptr) return;
  for (int p = 0; p < kProfileCount; ++p) target[p] = static_cast<float>(rows.direct[p].*field);
}

void WriteSide(const SideOutputs& out, const SideTable& rows) {
  Write(out.tau_dif, rows.diffuse.tau);
  Write(out.absorptance_dif, rows.diffuse.absorptance);
  Write(out.rho_dif, rows.diffuse.rho);
  WriteProfileArray(out.tau_dd, rows, &DirectResult::tau_dd);
  WriteProfileArray(out.tau_d_dif, rows, &DirectResult::tau_d_dif);
  WriteProfileArray(out.absorptance, rows, &DirectResult::absorptance);
  WriteProfileArray(out.rho_d_dif, rows, &DirectResult::rho_d_dif);
}

ProfileTable Compute(const char* device_text, int device_length, const float* slat_length,
                     const float* slat_distance, const float* angle, const float* absorptance_outdoor,
                     const float* absorptance_indoor, const float* transmittance) {
  const std::optional<Device> device = DeviceFromText(device_text, device_length);
  const float* inputs[] = {slat_length, slat_distance, angle, absorptance_outdoor, absorptance_indoor,
                           transmittance};
  bool complete = device.has_value();
  // One null input or an unknown device makes the whole call incomplete, and no input is then
  // read.
  for (const float* input : inputs) complete = complete && input != nullptr;
  LayerInput input;
  if (complete) {
    input.device = *device;
    input.slat_length = Read(slat_length);
    input.slat_distance = Read(slat_distance);
    input.angle = Read(angle);
    input.absorptance_outdoor_face = Read(absorptance_outdoor);
    input.absorptance_indoor_face = Read(absorptance_indoor);
    input.slat_transmittance = Read(transmittance);
  }
  // An incomplete call keeps the zero lengths of the default input, which the model takes as opaque.
  return ComputeProfileTable(input);
}

}  // namespace
}  // namespace qor::int_lou

extern "C" void int_lou_az0(const char* device, const float* slat_length, const float* slat_distance,
                            const float* angle, const float* absorptance_outdoor_face,
                            const float* absorptance_indoor_face, const float* slat_transmittance,
                            float* tau_dif_front, float* absorptance_dif_front, float* rho_dif_front,
                            float* tau_dd_front, float* tau_d_dif_front, float* absorptance_front,
                            float* rho_d_dif_front, float* tau_dif_back, float* absorptance_dif_back,
                            float* rho_dif_back, float* tau_dd_back, float* tau_d_dif_back,
                            float* absorptance_back, float* rho_d_dif_back, int device_length) {
  using namespace qor::int_lou;
  // Declared outside the try block, since the computed table and the failure table are both
  // written by the calls below it.
  ProfileTable table;
  try {
    table = Compute(device, device_length, slat_length, slat_distance, angle, absorptance_outdoor_face,
                    absorptance_indoor_face, slat_transmittance);
  } catch (...) {
    // Out of memory: nothing crosses into the caller, and no output reads as a layer.
    table.front = table.back = FailedSide();
  }
  // The inputs have all been read by now, so an output that shares storage with an input cannot
  // disturb the computation.
  WriteSide({tau_dif_front, absorptance_dif_front, rho_dif_front, tau_dd_front, tau_d_dif_front,
             absorptance_front, rho_d_dif_front},
            table.front);
  WriteSide({tau_dif_back, absorptance_dif_back, rho_dif_back, tau_dd_back, tau_d_dif_back, absorptance_back,
             rho_d_dif_back},
            table.back);
}
