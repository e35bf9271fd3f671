#pragma once
// The Monte Carlo procedure shared by the venetian-blind and pleated-blind models: four runs over
// one periodic cell (direct and diffuse light on the front and on the back), one ray per launch
// point of a regular grid on the entrance face.

#include <vector>

#include "geometry/face_optics_line.h"
#include "geometry/random15.h"
#include "geometry/recinto.h"

namespace qor::shading {

// The roles of a cell's surfaces and its periods. The cell repeats along y with the period; a ray
// that passes through movesDown continues one period lower, one through movesUp one period higher,
// and so resumes just inside the cell. Along z (from 0 to depth) the cell does not change: a ray
// that leaves through one end re-enters through the other.
struct CellLayout {
  int frontEntrance = 0;  // transparent, facing +x: where front light enters
  int frontExit = 0;      // black, facing -x: light leaving towards the front
  int backExit = 0;       // black, facing +x: light leaving towards the back
  int backEntrance = 0;   // transparent, facing -x: where back light enters
  int movesDown = 0;
  int movesUp = 0;
  double period = 0;
  double depth = 0;
  // The launch lines across the period that resolve the cell, where the density gives fewer: the
  // points are then set on at least so many lines, fewer on each along the cell (where it does not
  // change), so that the launch count stays what the density gives. 0 keeps the density's grid.
  int launchLines = 0;
  // A cell with a feature in the middle of its entrances (the fold of a pleat on the back one) is
  // launched with an even number of lines across the period: the feature lies between two lines.
  bool evenLaunchLines = false;
  // A cell whose faces all run its whole depth, with nothing along it that launch points side by
  // side could resolve, has its points spread across the period instead: each on a line of its
  // own, up to kMaxSpreadLaunchLines lines with as many points on each beyond (the launch count
  // stays what the density gives, less than one line's share). Such a cell also needs
  // kMinimumSpreadLaunchLines of them.
  bool spreadAcrossPeriod = false;
};

struct ModelCell {
  RECINTO surfaces;
  CellLayout layout;
};

// A ray that has met this many faces without leaving the cell is lost (a lossless cell could
// otherwise trace it without end).
inline constexpr int kMaxEventsPerRay = 1000;
// A ray that passes this many times from one end of the cell to the other without meeting a face
// is lost: it runs along the slats or has left the cell through a gap.
inline constexpr int kMaxWrapsPerFlight = 100000;

// The narrowest opening of a cell that the tracer resolves, in the length unit of the request
// (metres as the calculation library sends them): ten times the minimum hit distance. Rays in a
// narrower gap meet faces closer together than that distance, where the tracer's tolerances no
// longer tell them apart. For 25 mm slats 20 mm apart it admits slat angles up to 89.97 degrees.
inline constexpr double kMinimumOpening = 10 * kMinimumHitDistance;

// The longest length a cell may have, in the unit of the request: a kilometre-long slat describes
// no blind, and far from the origin single-precision points lose the spacing that the tracer's
// absolute tolerances need.
inline constexpr double kMaxCellLength = 1000;
// A length of a cell: above 0 and at most kMaxCellLength (a NaN is none).
inline bool IsCellLength(double value) { return value > 0 && value <= kMaxCellLength; }

// The most launch points one run may have (density times the area of the launch face). The
// standard deviation of a fraction over N rays is at most 0.5 / sqrt(N), 1.6e-4 for ten million
// rays: already below the last decimal the reports print (0.001), so more rays only add time. Ten
// million rays take some 2 to 10 seconds per run (1 to 7 million rays per second, curved slats the
// slowest) and a dispatcher request runs eight.
inline constexpr double kMaxLaunchPoints = 1e7;

// The fewest launch lines a run may have across the period of its cell (along y). The direct-direct
// fractions come in steps of one line, and with fewer lines each one stands for a fifth of the
// period or more and may lie on a single feature of the cell (the fold of a pleat): a density that
// gives fewer on either entrance is refused before any ray runs.
inline constexpr int kMinimumLaunchLines = 5;

// The most lines across the period over which a cell's points are spread (spreadAcrossPeriod). A
// direct value that changes by a step somewhere in the period (where a slat begins to shadow the
// beam) is then off by at most half a line's share at each step, 1.2e-4 at this many: far below
// the last decimal the reports print (0.001); the lines lie 4.9 micrometres apart for a 20 mm
// period.
inline constexpr int kMaxSpreadLaunchLines = 4096;

// The fewest lines a spread cell is launched from: a direct value's step then falls within half
// a hundredth of the period, and two steps (the shadows of a curved slat's both ends) within a
// hundredth. At the depth the calculation library sends (0.6 m) the density that gives
// kMinimumLaunchLines gives more than these for slat distances up to 150 mm.
inline constexpr int kMinimumSpreadLaunchLines = 100;

// The launch lines across the period of the cell that the density gives on the launch face (before
// the cell's own launchLines, evenLaunchLines and spreadAcrossPeriod).
int LaunchLinesAcrossPeriod(const Surface& face, double density);

// The least whole density that gives kMinimumLaunchLines on both entrances of the cell, and for a
// spread cell kMinimumSpreadLaunchLines launch points.
double MinimumDensity(const ModelCell& model);

// A run fails when more than this share of its rays ends neither absorbed nor at an exit (trapped
// beyond kMaxEventsPerRay, or leaving the cell through a gap that single precision cannot resolve):
// a tenth of the last decimal the reports print.
inline constexpr double kMaxLostShare = 1e-4;

// Counts of the rays that met each surface, by state, over one run or a part of it.
class RunCounts {
public:
  explicit RunCounts(std::size_t surfaceCount) : direct_(surfaceCount, 0), diffuse_(surfaceCount, 0) {}

  void Count(int index, RayState state) { ++(state == RayState::Direct ? direct_ : diffuse_)[index]; }
  void Launched() { ++launched_; }
  void Traced() { ++traced_; }
  void Lost() { ++lost_; }
  long long LaunchedCount() const { return launched_; }
  long long LostCount() const { return lost_; }

  void Add(const RunCounts& other) {
    for (std::size_t i = 0; i < direct_.size(); ++i) {
      direct_[i] += other.direct_[i];
      diffuse_[i] += other.diffuse_[i];
    }
    launched_ += other.launched_;
    traced_ += other.traced_;
    lost_ += other.lost_;
  }

  // The fraction of launch points whose ray met the surface in the state.
  double Direct(int index) const { return Fraction(direct_[index]); }
  double Diffuse(int index) const { return Fraction(diffuse_[index]); }

private:
  double Fraction(long long count) const {
    return traced_ == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(launched_);
  }

  std::vector<long long> direct_;
  std::vector<long long> diffuse_;
  long long launched_ = 0;
  long long traced_ = 0;
  long long lost_ = 0;
};

// The counts of the four runs of one model call, in run order (front direct, front diffuse, back
// direct, back diffuse), or of the runs of one light with the others at zero; and whether a run
// stopped the others early by losing more rays than it may.
struct CallTallies {
  std::vector<RunCounts> runs;
  bool stoppedEarly = false;
};

// The light of two of the four runs: direct (the front and back direct runs) or diffuse.
enum class RunLight { Direct, Diffuse };

// The four runs for light from direction (towards the source; the zero vector gives no direct
// light) at the given launch density. Line 1 of the result is the front, line 2 the back; each
// value is the fraction of launch points whose ray left through that exit in that state. Throws a
// ShadingFailure, before any ray is traced, when the density gives fewer than kMinimumLaunchLines
// across the period (BadGeometry when no density that a request can carry, up to INT_MAX, gives
// them) or more than kMaxLaunchPoints; and when a run loses more than kMaxLostShare of its rays.
//
// The rays of each run are split into a fixed number of chunks, traced on the shading threads
// (worker_pool.h), each with a generator stream of its own derived from random: the results depend
// on random's state, never on the number of threads.
OpticalResult RunModelCell(const ModelCell& model, const Vec3& direction, double density, const Random15& random);

// The runs of one light of RunModelCell, all on the calling thread, in the same chunks with the same
// generator streams: their counts are those of RunModelCell's runs of that light, the others stay
// at zero. The density is refused as RunModelCell refuses it. The diffuse runs do not depend on the
// direction, so that model calls that differ in it alone can share them.
CallTallies TraceRunsOfLight(const ModelCell& model, const Vec3& direction, double density, const Random15& random,
                             RunLight light);

// What RunModelCell gives, result or failure, when its direct runs come to the counts of direct and
// its diffuse runs to those of diffuse (TraceRunsOfLight of each light).
OpticalResult ResultOfRuns(const ModelCell& model, double density, const CallTallies& direct,
                           const CallTallies& diffuse);

// The rays RunModelCell launches at the density: the launch points of its four runs.
long long LaunchPointCount(ModelCell& model, double density);

}  // namespace qor::shading
