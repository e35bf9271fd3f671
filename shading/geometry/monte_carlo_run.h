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

// A ray that has met this many faces without leaving the cell counts as absorbed, so that a cell of
// lossless mirrors cannot trace without end.
inline constexpr int kMaxEventsPerRay = 1000;

// The four runs for light from direction (towards the source; the zero vector gives no direct
// light) at the given launch density. Line 1 of the result is the front, line 2 the back; each
// value is the fraction of launch points whose ray left through that exit in that state. Throws a
// ShadingFailure when the density gives no launch point or far too many.
OpticalResult RunModelCell(ModelCell& model, const Vec3& direction, double density, Random15& random);

}  // namespace qor::shading
