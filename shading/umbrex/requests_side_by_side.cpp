#include "umbrex/requests_side_by_side.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>

#include "foldrix/pleated_cells.h"
#include "geometry/model_inputs.h"
#include "geometry/random15.h"
#include "geometry/worker_pool.h"
#include "slatrix/venetian_cells.h"
#include "umbrex/shading_dispatcher.h"

namespace qor::shading {
namespace {

struct Failure {
  ShadingStatus status;
  std::string reason;
};

// Runs a step of a request; its failure as ShadingDevices would return it, or none. Memory that runs
// out is no failure of the request: it ends all of them, and the caller says so.
template <typename Step>
std::optional<Failure> Attempt(Step&& step) {
  try {
    step();
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const ShadingFailure& failure) {
    return Failure{failure.Status(), failure.what()};
  } catch (const std::exception& error) {
    return Failure{ShadingStatus::Internal, error.what()};
  } catch (...) {
    return Failure{ShadingStatus::Internal, "unexpected failure"};
  }
}

// All a request's model call depends on but the direction: its device, geometry, faces and density
// as the dispatcher read them, bit for bit (so that only requests written as the same files share).
using CellKey = std::array<std::uint32_t, 20>;

CellKey KeyOf(const ShadingDevicesRequest& request) {
  CellKey key{};
  std::size_t i = 0;
  key[i++] = std::bit_cast<std::uint32_t>(request.deviceType);
  for (const float value : request.geometry) key[i++] = std::bit_cast<std::uint32_t>(value);
  for (const FaceOpticsLine* face : {&request.firstFace, &request.secondFace})
    for (const float value : face->Values()) key[i++] = std::bit_cast<std::uint32_t>(value);
  key[i++] = std::bit_cast<std::uint32_t>(request.rayDensity);
  return key;
}

// One request on its way.
struct Flight {
  MemoryFolder folder;
  CellKey key{};
  std::optional<ModelInputs> inputs;  // once its model has read its files
  std::size_t group = 0;              // the requests that share its diffuse runs
  CallTallies direct;
  std::optional<Failure> failure;
};

// The requests that share their diffuse runs: those of the first of them.
struct DiffuseGroup {
  std::size_t first;
  CallTallies diffuse;
  std::optional<Failure> failure;
};

// Runs body(i) for every i below count on the shading threads, the lower ones taken up first.
void SideBySide(std::size_t count, const std::function<void(std::size_t)>& body) {
  std::atomic<std::size_t> next{0};
  const auto slots = static_cast<int>(std::min(static_cast<std::size_t>(ShadingThreads()), count));
  RunOnShadingThreads(slots, [&](int) {
    for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) body(i);
  });
}

// The request's files up to the model's reading of them: the calculation library's request file, the
// dispatcher's model input files and its ray request of the direct run.
void Prepare(const ShadingDevicesRequest& request, Flight& flight) {
  flight.failure = Attempt([&] {
    WriteShadingDevicesRequest(request, kShadingDevicesDat, flight.folder);
    const ShadingDevicesRequest read = ReadDispatchedRequest(flight.folder);
    flight.key = KeyOf(read);
    const ShadingModel model = WriteModelInputs(read, flight.folder);
    WriteRayRequest(read, RayMode::Direct, flight.folder);
    flight.inputs = ReadModelInputs(flight.folder, model == ShadingModel::Venetian ? ReadVenetianCell : ReadPleatedCell);
  });
}

// The result files of the request as the dispatcher and the calculation library read them. The
// model's direct run writes the diffuse columns that its diffuse run would write, so that its
// OptlPrpt.out stands for both.
OpticalResult ReadBack(const OpticalResult& result, ExchangeFolder& folder) {
  WriteResultFile(result, kOptlPrptOut, folder);
  const OpticalResult run = ReadResultFile(kOptlPrptOut, folder);
  WriteResultFile(MergeModelRuns(run, run), kShadingDevicesOut, folder);
  return ReadResultFile(kShadingDevicesOut, folder);
}

}  // namespace

std::vector<RequestOutcome> RunRequestsSideBySide(const std::vector<ShadingDevicesRequest>& requests) {
  const Random15 random = Random15::FromClock();
  std::vector<Flight> flights(requests.size());
  SideBySide(requests.size(), [&](std::size_t i) { Prepare(requests[i], flights[i]); });

  std::vector<DiffuseGroup> groups;
  std::vector<std::size_t> traced;  // the requests whose model read its files
  std::map<CellKey, std::size_t> groupOf;
  for (std::size_t i = 0; i < flights.size(); ++i) {
    if (flights[i].failure) continue;
    const auto [group, added] = groupOf.emplace(flights[i].key, groups.size());
    if (added) groups.push_back({i, {}, std::nullopt});
    flights[i].group = group->second;
    traced.push_back(i);
  }

  // The diffuse runs first: they take the longest.
  SideBySide(groups.size() + traced.size(), [&](std::size_t task) {
    if (task < groups.size()) {
      DiffuseGroup& group = groups[task];
      const ModelInputs& inputs = *flights[group.first].inputs;
      group.failure = Attempt([&] {
        group.diffuse = TraceRunsOfLight(inputs.cell, Vec3{}, inputs.density, random, RunLight::Diffuse);
      });
      return;
    }
    Flight& flight = flights[traced[task - groups.size()]];
    const ModelInputs& inputs = *flight.inputs;
    flight.failure = Attempt([&] {
      flight.direct = TraceRunsOfLight(inputs.cell, inputs.incidence, inputs.density, random, RunLight::Direct);
    });
  });

  std::vector<RequestOutcome> outcomes(requests.size());
  SideBySide(flights.size(), [&](std::size_t i) {
    Flight& flight = flights[i];
    RequestOutcome& outcome = outcomes[i];
    if (flight.inputs && !flight.failure) flight.failure = groups[flight.group].failure;
    if (!flight.failure) {
      flight.failure = Attempt([&] {
        const ModelInputs& inputs = *flight.inputs;
        outcome.result = ReadBack(
            ResultOfRuns(inputs.cell, inputs.density, flight.direct, groups[flight.group].diffuse), flight.folder);
      });
    }
    if (flight.failure) outcome = {std::nullopt, flight.failure->status, flight.failure->reason};
  });
  return outcomes;
}

}  // namespace qor::shading
