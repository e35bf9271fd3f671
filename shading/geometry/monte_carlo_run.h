#pragma once
// The Monte Carlo procedure shared by the venetian-blind and pleated-blind models: four runs over
// one periodic cell (direct and diffuse light on the front and on the back), one ray per launch
// point of a regular grid on the entrance face.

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
// narrower gap meet faces closer together than that distance and pass them unseen. For 25 mm slats
// 20 mm apart it admits slat angles up to 89.97 degrees.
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

// The launch lines across the period of the cell that the density gives on the launch face.
int LaunchLinesAcrossPeriod(const Surface& face, double density);

// The least whole density that gives kMinimumLaunchLines on both entrances of the cell.
double MinimumDensity(const ModelCell& model);

// A run fails when more than this share of its rays ends neither absorbed nor at an exit (trapped
// beyond kMaxEventsPerRay, or leaving the cell through a gap that single precision cannot resolve):
// a tenth of the last decimal the reports print.
inline constexpr double kMaxLostShare = 1e-4;

// The four runs for light from direction (towards the source; the zero vector gives no direct
// light) at the given launch density. Line 1 of the result is the front, line 2 the back; each
// value is the fraction of launch points whose ray left through that exit in that state. Throws a
// ShadingFailure, before any ray is traced, when the density gives fewer than kMinimumLaunchLines
// across the period or more than kMaxLaunchPoints; and when a run loses more than kMaxLostShare of
// its rays.
//
// The rays of each run are split into a fixed number of chunks, traced on the shading threads
// (worker_pool.h), each with a generator stream of its own derived from random: the results depend
// on random's state, never on the number of threads.
OpticalResult RunModelCell(const ModelCell& model, const Vec3& direction, double density, const Random15& random);

// The rays RunModelCell launches at the density: the launch points of its four runs.
long long LaunchPointCount(ModelCell& model, double density);

}  // namespace qor::shading
