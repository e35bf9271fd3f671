#pragma once
// The abstract surface of a model cell. A surface can be hit from its front side only; it carries
// the optics of that face.

#include <memory>
#include <optional>

#include "geometry/face_optics_line.h"
#include "geometry/ray.h"

namespace qor::shading {

class SurfaceOptics;
struct ParallelogramFace;

// Rows run along the surface's second local axis, columns along its first.
struct GridShape {
  int columns = 0;
  int rows = 0;
};

// How a diffuse ray that passes through the face leaves it. A face of the material (and a periodic
// boundary, which passes everything straight) splits what it transmits as it splits a direct ray's
// transmittance: the share that passes straight through (tau_dd of tau_dd + tau_dd_dif) keeps the
// ray's direction, the rest leaves with a fresh cosine-weighted one. An entrance of the cell, where
// diffuse light is launched, gives every ray a fresh direction into the cell.
enum class DiffusePassage { AsMaterial, Scattered };

class Surface {
public:
  Surface();
  virtual ~Surface();
  Surface& operator=(const Surface&) = delete;

  // An independent copy with optics of its own (for a copy of the cell that another thread traces).
  virtual std::unique_ptr<Surface> Clone() const = 0;

  // The hit point and ray parameter when the ray meets the surface from its front side at a
  // distance of at least nearest. A hit beyond farthest may be reported as none: the caller knows
  // of a nearer one.
  virtual bool Intersect(const Ray& ray, double nearest, double farthest, Vec3& point, double& t) = 0;
  // Builds the frame and bounds once the geometry is set.
  virtual void Prepare() = 0;
  // A vector given in the local frame (two tangents and the normal) in cell coordinates.
  virtual Vec3 LocalToGlobal(const Vec3& a) const = 0;
  // Unit normal at the last hit point, on the side from which rays hit.
  virtual Vec3 Normal() const = 0;
  virtual GridShape GridSize(double density) const = 0;
  virtual std::optional<Vec3> GridPoint(int row, int rows, int column, int columns) = 0;
  virtual double Area() const = 0;
  // The largest value of direction . p over the points p of the surface.
  virtual double ExtentAlong(const double direction[3]) const = 0;
  // The same over the points at which the surface can be hit, which reach a little beyond its edges.
  virtual double FarthestAlong(const double direction[3]) const = 0;
  // A surface that is a parallelogram polygon hands out its data, so that a cell of such surfaces
  // can test them all without a call per surface.
  virtual const ParallelogramFace* Parallelogram() const { return nullptr; }

  void AttachOptics(const FaceOpticsLine& line, DiffusePassage passage = DiffusePassage::AsMaterial);
  const SurfaceOptics& Optics() const { return *optics_; }

protected:
  // The copy carries optics with the same coefficients that refer to the copy.
  Surface(const Surface& other);

private:
  std::unique_ptr<SurfaceOptics> optics_;
};

// The grid rule shared by all surfaces: about du * dv * density cells of a du by dv patch.
GridShape GridFor(double du, double dv, double density);

}  // namespace qor::shading
