#include "geometry/monte_carlo_run.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/number_format.h"
#include "geometry/parallelogram_face.h"
#include "geometry/shading_failure.h"
#include "geometry/surface_optics.h"
#include "geometry/worker_pool.h"

namespace qor::shading {
namespace {

// The rays of each run are traced in this many chunks of consecutive launch points, each with a
// generator stream of its own derived from the call's generator, which the threads take up as they
// come free. The count is fixed, so that the results do not depend on the number of threads.
constexpr int kChunksPerRun = 64;
constexpr int kRuns = 4;
// Sets of runs, bit r for run r: front direct, front diffuse, back direct, back diffuse.
constexpr std::uint32_t kDirectRuns = 0b0101;
constexpr std::uint32_t kDiffuseRuns = 0b1010;
constexpr std::uint32_t kAllRuns = kDirectRuns | kDiffuseRuns;

[[noreturn]] void FailForLostRays(const std::string& share) {
  throw ShadingFailure(ShadingStatus::LostLight,
                       fmt::Format("%s rays left the cell unaccounted for (trapped, or through a gap too narrow "
                                   "for the tracer); the results would lose that light",
                                   share.c_str()));
}

// One of the four runs: light entering through the launch face, in the state, along traced or,
// when there is none, along a fresh cosine-weighted direction into the cell at every launch point.
struct RunSpec {
  int launch;
  RayState state;
  std::optional<Vec3> traced;
  GridShape grid;
  // Once the chunks of the run have lost more rays than the whole grid may lose, it cannot succeed.
  double lostAllowed;
};

using RunSpecs = std::array<RunSpec, kRuns>;

// The rays each run has lost so far, over all threads, and whether one has lost too many.
struct LostRays {
  std::atomic<long long> byRun[kRuns] = {};
  std::atomic<bool> tooMany{false};
};

// Moves a ray that left through an open end along z to the matching point of the other end.
bool WrapAlongDepth(Ray& ray, double depth) {
  const double dz = ray.direction.z;
  double t = 0;
  double z = 0;
  if (dz > 0) {
    t = (depth - ray.origin.z) / dz;
  } else if (dz < 0) {
    t = -static_cast<double>(ray.origin.z) / dz;
    z = depth;
  } else {
    return false;
  }
  t = std::max(t, 0.0);
  ray.origin = Vec3::FromDoubles(ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y, z);
  return true;
}

// The launch lines across the period in a grid of the launch face: columns run along the face's
// first local axis, rows along its second; the period runs along y.
int& LinesAcrossPeriod(const Surface& face, GridShape& grid) {
  const Vec3 u = face.LocalToGlobal({1, 0, 0});
  return std::fabs(u.y) >= std::fabs(u.z) ? grid.columns : grid.rows;
}

// The grid of launch points of an entrance of the cell at the density: the density's; or one of at
// least the cell's launch lines across the period (an even number where the cell asks for one) with
// no more points in all; or, for a cell spread across its period, its points on lines of their own
// up to kMaxSpreadLaunchLines lines.
GridShape LaunchGrid(const ModelCell& model, int launch, double density) {
  const Surface& face = model.surfaces[launch];
  GridShape grid = face.GridSize(density);
  int& lines = LinesAcrossPeriod(face, grid);
  int& along = &lines == &grid.columns ? grid.rows : grid.columns;
  const long long points = static_cast<long long>(lines) * along;
  if (model.layout.spreadAcrossPeriod) {
    const long long perLine = std::max(1LL, (points + kMaxSpreadLaunchLines - 1) / kMaxSpreadLaunchLines);
    if (points / perLine > lines) {
      lines = static_cast<int>(points / perLine);
      along = static_cast<int>(perLine);
    }
    return grid;
  }
  int wanted = std::max(lines, model.layout.launchLines);
  if (model.layout.evenLaunchLines && wanted % 2 != 0) ++wanted;
  if (points == 0 || wanted == lines) return grid;
  along = static_cast<int>(std::max(1LL, points / wanted));
  lines = wanted;
  return grid;
}

class CellTracer {
public:
  explicit CellTracer(ModelCell& model) : cell_(model.surfaces), layout_(model.layout) {}

  // The launch points first to end - 1 (counted along the rows of the grid) of one run, with their
  // own generator.
  void TraceChunk(const RunSpec& run, long long first, long long end, Random15& random, RunCounts& counts,
                  std::atomic<long long>& runLost, LostRays& lost) {
    Surface& face = cell_[run.launch];
    // Light arriving from the launch face's front half-space at a point of it meets a surface there
    // only if the surfaces reach further in front of the face than the ray rises within the least
    // hit distance; otherwise the shadow test can be spared.
    const double reach = cell_.ReachInFrontOf(run.launch);
    const ParallelogramFace* plane = face.Parallelogram();
    const Vec3 normal = face.Normal();
    const GridShape& grid = run.grid;
    if (first >= end) return;  // also a grid without points
    int row = static_cast<int>(first / grid.columns), column = static_cast<int>(first % grid.columns);
    for (long long i = first; i < end && !lost.tooMany.load(std::memory_order_relaxed); ++i) {
      const std::optional<Vec3> point = face.GridPoint(row, grid.rows, column, grid.columns);
      if (++column == grid.columns) column = 0, ++row;
      if (!point) continue;
      counts.Launched();
      const Vec3 direction = run.traced ? *run.traced : -face.Optics().DiffuseDirection(random);
      // A ray without direction (direct light in diffuse mode) carries no light: nothing shadows it,
      // it passes the launch face unchanged and meets nothing.
      if (direction == Vec3{}) {
        counts.Traced();
        counts.Count(run.launch, run.state);
        continue;
      }
      // A launch point from which the light source is hidden by the cell itself gets no ray.
      Hit shadow;
      const double rise = -normal.Dot(direction);
      const double offPlane = plane == nullptr ? 0
                                               : plane->normal[0] * point->x + plane->normal[1] * point->y +
                                                     plane->normal[2] * point->z - plane->offset;
      const bool unshadowed = rise > 0 && offPlane + rise * kMinimumHitDistance > reach;
      if (!unshadowed && cell_.FindNearestHit(Ray{run.state, *point, -direction}, shadow)) continue;
      counts.Traced();
      const long long lostBefore = counts.LostCount();
      Trace(run.launch, Ray{run.state, *point, direction}, counts, random);
      if (counts.LostCount() != lostBefore && static_cast<double>(runLost.fetch_add(1) + 1) > run.lostAllowed)
        lost.tooMany.store(true);
    }
  }

private:
  void Trace(int index, Ray current, RunCounts& counts, Random15& random) {
    Ray next = current;
    for (int events = 0; events < kMaxEventsPerRay; ++events) {
      counts.Count(index, current.state);
      const SurfaceOptics::Outcome outcome = cell_[index].Optics().Scatter(current, next, random);
      if (outcome == SurfaceOptics::Outcome::Absorbed) return;
      // Near a corner of the cell (a slat edge, the fold or the edges of a pleat, a launch point on
      // the fold) the next face may lie closer than the least hit distance, or the ray may start on
      // it; which faces it can meet there depends on the face it leaves and on which side. Every face
      // runs the cell's whole depth, so a ray passed to the other end of an open end still cannot
      // meet the sheet it left, nor a face it could not reach from it; but it no longer starts there.
      Departure from = outcome == SurfaceOptics::Outcome::Transmitted ? ShiftAcrossPeriod(index, next)
                                                                       : Departure{index, true};
      int wraps = 0;
      Hit hit;
      for (; !cell_.FindNextHit(next, from, hit); from.atStart = false) {
        if (const int exit = ExitReached(next); exit >= 0) {
          counts.Count(exit, next.state);
          return;
        }
        if (++wraps > kMaxWrapsPerFlight || !WrapAlongDepth(next, layout_.depth)) {
          counts.Lost();
          return;
        }
      }
      current = next;
      next.origin = hit.point;
      index = hit.index;
    }
    counts.Lost();
  }

  // A ray that meets no face but starts on an exit aperture's plane (passing a face exactly where
  // it meets the aperture: the fold of a pleat, the edge of a slat), or beyond it (through the part
  // of a curved slat that reaches out of the cell), and runs outwards, leaves the cell through that
  // exit. The exit, or -1.
  int ExitReached(const Ray& ray) const {
    const RayInDouble r(ray);
    const double onPlane = 1e-6 * layout_.period;
    for (const int exit : {layout_.frontExit, layout_.backExit}) {
      const ParallelogramFace* face = cell_[exit].Parallelogram();
      if (face == nullptr) continue;
      const double offPlane = face->normal[0] * r.o[0] + face->normal[1] * r.o[1] + face->normal[2] * r.o[2] -
                              face->offset;
      const double outwards = face->normal[0] * r.d[0] + face->normal[1] * r.d[1] + face->normal[2] * r.d[2];
      if (outwards < 0 && offPlane <= onPlane && (offPlane < -onPlane || WithinParallelogram(*face, r.o)))
        return exit;
    }
    return -1;
  }

  // Moves a ray that passed through a periodic face one period on, where it leaves the copy of that
  // face one period away into its front; a ray that passed through any other face leaves it into
  // its back.
  Departure ShiftAcrossPeriod(int index, Ray& ray) const {
    if (index == layout_.movesDown) {
      ray.origin.y = static_cast<float>(ray.origin.y - layout_.period);
      return {layout_.movesUp, true};
    }
    if (index == layout_.movesUp) {
      ray.origin.y = static_cast<float>(ray.origin.y + layout_.period);
      return {layout_.movesDown, true};
    }
    return {index, false};
  }

  RECINTO& cell_;
  const CellLayout& layout_;
};

int FewestLaunchLines(const ModelCell& model, double density) {
  return std::min(LaunchLinesAcrossPeriod(model.surfaces[model.layout.frontEntrance], density),
                  LaunchLinesAcrossPeriod(model.surfaces[model.layout.backEntrance], density));
}

// The launch points of a run from the entrance with fewer of them (the grid's, all inside the
// rectangular entrances of a spread cell).
long long FewestLaunchPoints(const ModelCell& model, double density) {
  long long fewest = LLONG_MAX;
  for (const int launch : {model.layout.frontEntrance, model.layout.backEntrance}) {
    const GridShape grid = LaunchGrid(model, launch, density);
    fewest = std::min(fewest, static_cast<long long>(grid.rows) * grid.columns);
  }
  return fewest;
}

// Whether the density resolves the cell: kMinimumLaunchLines on both entrances, and for a spread
// cell kMinimumSpreadLaunchLines points.
bool Resolves(const ModelCell& model, double density) {
  return FewestLaunchLines(model, density) >= kMinimumLaunchLines &&
         (!model.layout.spreadAcrossPeriod || FewestLaunchPoints(model, density) >= kMinimumSpreadLaunchLines);
}

// Refuses a density whose launch count would exceed the bound on either entrance, or that gives too
// few launch lines to resolve the cell, before any ray runs.
void CheckLaunchCount(const ModelCell& model, double density) {
  if (!(density > 0)) throw ShadingFailure(ShadingStatus::BadRayRequest, "the ray density must be positive");
  for (const int launch : {model.layout.frontEntrance, model.layout.backEntrance}) {
    const double launchPoints = density * model.surfaces[launch].Area();
    if (launchPoints > kMaxLaunchPoints)
      throw ShadingFailure(ShadingStatus::BadRayRequest,
                           fmt::Format("ray density %.0f gives %.0f launch points per run, more than the %.0f "
                                       "allowed",
                                       density, launchPoints, kMaxLaunchPoints));
  }
  if (!Resolves(model, density)) {
    const int lines = FewestLaunchLines(model, density);
    const long long points = FewestLaunchPoints(model, density);
    const std::string shortOfLines =
        lines < kMinimumLaunchLines
            ? fmt::Format("the ray density %.0f gives %d launch line%s across the %g period of the cell, fewer than "
                          "the %d that resolve it",
                          density, lines, lines == 1 ? "" : "s", model.layout.period, kMinimumLaunchLines)
            : fmt::Format("the ray density %.0f gives %lld launch points per run, fewer than the %d that resolve "
                          "the %g period of the cell",
                          density, points, kMinimumSpreadLaunchLines, model.layout.period);
    // The density of a request is a 32-bit field: a cell that needs more cannot be traced at all.
    const double least = MinimumDensity(model);
    if (least > INT_MAX)
      throw ShadingFailure(ShadingStatus::BadGeometry,
                           shortOfLines + fmt::Format(", as does even the largest density a request can carry (%d): "
                                                      "the geometry cannot be traced",
                                                      INT_MAX));
    throw ShadingFailure(ShadingStatus::NoLaunchPoints,
                         shortOfLines + fmt::Format("; a density of at least %.0f does", least));
  }
}

// The grid points of an entrance of the cell that lie inside it.
long long LaunchPointsOf(ModelCell& model, int launch, double density) {
  Surface& face = model.surfaces[launch];
  const GridShape grid = LaunchGrid(model, launch, density);
  long long inside = 0;
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column) inside += face.GridPoint(row, grid.rows, column, grid.columns) ? 1 : 0;
  return inside;
}

// The four runs for light from direction at the density, in run order.
RunSpecs RunsOf(const ModelCell& model, const Vec3& direction, double density) {
  const CellLayout& layout = model.layout;
  RunSpecs runs = {{{layout.frontEntrance, RayState::Direct, -direction, {}, 0},
                    {layout.frontEntrance, RayState::Diffuse, std::nullopt, {}, 0},
                    {layout.backEntrance, RayState::Direct, Vec3{direction.x, -direction.y, -direction.z}, {}, 0},
                    {layout.backEntrance, RayState::Diffuse, std::nullopt, {}, 0}}};
  for (RunSpec& run : runs) {
    run.grid = LaunchGrid(model, run.launch, density);
    run.lostAllowed = kMaxLostShare * static_cast<double>(run.grid.rows) * run.grid.columns;
  }
  return runs;
}

// Traces the chunks of the selected runs (bit r for run r), in the order of their numbers, on up to
// the given number of threads. The tallies of the runs not selected stay empty.
CallTallies TraceRuns(const ModelCell& model, const RunSpecs& runs, std::uint32_t selected, const Random15& random,
                      int threads) {
  std::vector<int> chunks;
  for (int r = 0; r < kRuns; ++r)
    if (((selected >> r) & 1u) != 0)
      for (int part = 0; part < kChunksPerRun; ++part) chunks.push_back(r * kChunksPerRun + part);
  const int chunkCount = static_cast<int>(chunks.size());

  // Each thread traces a copy of the cell of its own (the surfaces keep their last hit), made and
  // counted in its own memory, so that no two threads write to one cache line; the model itself is
  // only read. The counts are whole numbers, so their sums do not depend on which thread traced what.
  const int slots = std::min(threads, chunkCount);
  std::vector<std::vector<RunCounts>> tallies(static_cast<std::size_t>(slots));
  LostRays lost;
  std::atomic<int> next{0};
  RunOnShadingThreads(slots, [&](int slot) {
    int taken = next.fetch_add(1);
    if (taken >= chunkCount) return;  // a thread that came late: nothing left for it
    ModelCell cell = model;
    std::vector<RunCounts> own(kRuns, RunCounts(cell.surfaces.Count()));
    CellTracer tracer(cell);
    for (; taken < chunkCount && !lost.tooMany.load(); taken = next.fetch_add(1)) {
      const int chunk = chunks[static_cast<std::size_t>(taken)];
      const int r = chunk / kChunksPerRun, part = chunk % kChunksPerRun;
      const long long points = static_cast<long long>(runs[r].grid.rows) * runs[r].grid.columns;
      Random15 stream = random.Stream(static_cast<std::uint32_t>(chunk));
      tracer.TraceChunk(runs[r], points * part / kChunksPerRun, points * (part + 1) / kChunksPerRun, stream,
                        own[static_cast<std::size_t>(r)], lost.byRun[r], lost);
    }
    tallies[static_cast<std::size_t>(slot)] = std::move(own);
  });

  CallTallies total;
  total.runs.assign(kRuns, RunCounts(model.surfaces.Count()));
  for (const std::vector<RunCounts>& slotTallies : tallies)  // empty for a slot that traced nothing
    for (std::size_t r = 0; r < slotTallies.size(); ++r) total.runs[r].Add(slotTallies[r]);
  total.stoppedEarly = lost.tooMany.load();
  return total;
}

// The results of the four runs, or the failure of the first that failed.
OpticalResult ResultOf(const ModelCell& model, const RunSpecs& runs, const CallTallies& tallies) {
  const std::vector<RunCounts>& counts = tallies.runs;
  // A run that stopped the others early has lost too many whatever the others would have found.
  for (int r = 0; r < kRuns && tallies.stoppedEarly; ++r)
    if (static_cast<double>(counts[r].LostCount()) > runs[r].lostAllowed)
      FailForLostRays(fmt::Format("more than %.0f of %lld", runs[r].lostAllowed,
                                  static_cast<long long>(runs[r].grid.rows) * runs[r].grid.columns));
  for (int r = 0; r < kRuns; ++r) {
    if (counts[r].LaunchedCount() == 0)
      throw ShadingFailure(ShadingStatus::NoLaunchPoints, "the ray density gives no launch point");
    if (static_cast<double>(counts[r].LostCount()) > kMaxLostShare * static_cast<double>(counts[r].LaunchedCount()))
      FailForLostRays(fmt::Format("%lld of %lld", counts[r].LostCount(), counts[r].LaunchedCount()));
  }

  const CellLayout& layout = model.layout;
  const RunCounts& frontDirect = counts[0];
  const RunCounts& frontDiffuse = counts[1];
  const RunCounts& backDirect = counts[2];
  const RunCounts& backDiffuse = counts[3];
  OpticalResult result;
  result.front = {frontDirect.Direct(layout.backExit),   frontDirect.Diffuse(layout.backExit),
                  frontDirect.Direct(layout.frontExit),  frontDirect.Diffuse(layout.frontExit),
                  frontDiffuse.Diffuse(layout.backExit), frontDiffuse.Diffuse(layout.frontExit)};
  result.back = {backDirect.Direct(layout.frontExit),   backDirect.Diffuse(layout.frontExit),
                 backDirect.Direct(layout.backExit),    backDirect.Diffuse(layout.backExit),
                 backDiffuse.Diffuse(layout.frontExit), backDiffuse.Diffuse(layout.backExit)};
  return result;
}

}  // namespace

int LaunchLinesAcrossPeriod(const Surface& face, double density) {
  GridShape grid = face.GridSize(density);
  return LinesAcrossPeriod(face, grid);
}

double MinimumDensity(const ModelCell& model) {
  // The lines grow with the density, about as period * sqrt(density), and the points as density
  // times the area of an entrance: at this density there are more than enough lines, at twice it
  // (and so on) enough points, and the least density lies between 0 and it. Beyond the largest
  // density a request carries the search stops: none resolves the cell.
  const double enough = (kMinimumLaunchLines + 1) / model.layout.period;
  double low = 0, high = std::ceil(enough * enough);
  while (!Resolves(model, high)) {
    if (high > INT_MAX) return high;
    low = high;
    high *= 2;
  }
  while (high - low > 1) {
    const double middle = std::floor((low + high) / 2);
    (Resolves(model, middle) ? high : low) = middle;
  }
  return high;
}

long long LaunchPointCount(ModelCell& model, double density) {
  return 2 * (LaunchPointsOf(model, model.layout.frontEntrance, density) +
              LaunchPointsOf(model, model.layout.backEntrance, density));
}

OpticalResult RunModelCell(const ModelCell& model, const Vec3& direction, double density, const Random15& random) {
  CheckLaunchCount(model, density);
  const RunSpecs runs = RunsOf(model, direction, density);
  return ResultOf(model, runs, TraceRuns(model, runs, kAllRuns, random, ShadingThreads()));
}

CallTallies TraceRunsOfLight(const ModelCell& model, const Vec3& direction, double density, const Random15& random,
                             RunLight light) {
  CheckLaunchCount(model, density);
  return TraceRuns(model, RunsOf(model, direction, density), light == RunLight::Direct ? kDirectRuns : kDiffuseRuns,
                   random, 1);
}

OpticalResult ResultOfRuns(const ModelCell& model, double density, const CallTallies& direct,
                           const CallTallies& diffuse) {
  CallTallies tallies;
  for (int r = 0; r < kRuns; ++r)
    tallies.runs.push_back(((kDiffuseRuns >> r) & 1u) != 0 ? diffuse.runs[r] : direct.runs[r]);
  tallies.stoppedEarly = direct.stoppedEarly || diffuse.stoppedEarly;
  // The grids of the runs and the rays they may lose do not depend on the direction.
  return ResultOf(model, RunsOf(model, Vec3{}, density), tallies);
}

}  // namespace qor::shading
