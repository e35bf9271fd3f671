#pragma once
// Per incidence angle of a transparent system: the absorbed solar fraction per node of the thermal
// network (layer d at node 2d; the parts leaving towards outdoors and indoors at the last two nodes),
// the node temperatures found for that angle, and the total solar energy transmittance (g-value) with
// its parts. Angles are 1-based indexes. An index outside the store is an internal error: its box is
// shown and the process ends, as for every index error of the matrix library.

#include <array>

#include "matrix/matrix.h"
#include "matrix/vector.h"

namespace qor::calc {

// The g-value and its parts released to the indoor and to the outdoor side.
enum class GValue {
  g_value,
  g_value_outdoor,
  g_value_conv,
  g_value_ir,
  g_value_conv_outdoor,
  g_value_ir_outdoor,
  g_value_vent,
  g_value_vent_outdoor,
};
inline constexpr int kGValueCount = 8;

class AbsMatrix {
public:
  // Both matrices (nAngles by nNodes), the result vector and the g-value vectors, all 0. Shows
  // "InitAbsMatrix / g-value failed !" and leaves an empty store when a count is below 1.
  bool InitAbsMatrix(int nAngles, int nNodes);
  int NumAngles() const { return nAngles; }
  int NumNodes() const { return nNodes; }

  // Absorbed(angle, i) += factor * vector(i) for every node; nothing for an empty vector.
  void AddAbsVec(int angle, const Vector& vector, double factor);
  // Absorbed(angle, i) = vector(i); nothing for an empty vector.
  void PutAbsVec(int angle, const Vector& vector);
  // The absorbed fractions of the angle times the irradiance qsol (a vector owned by the store, valid
  // until the next call).
  const Vector& GetAbsVec(int angle, double qsol);
  // The transmitted part for an irradiance qsol.
  double GetTransm(double angle, double qsol) const;
  // The fraction absorbed by layer (1-based; nNodes = 2 * layers + 4).
  double GetAbsLayer(double angle, int layer) const;

  // Temperatures(angle, i) = vector(i); nothing for an empty vector.
  void PutTempVec(int angle, const Vector& vector);
  // vector(i) = Temperatures(angle, i) for every node.
  void GetTempVec(int angle, Vector& vector) const;
  double GetTempNode(double angle, int node) const;

  void SetGValue(GValue which, int angle, double value);
  double GetGValue(GValue which, int angle) const;

private:
  // The angle index of an access, which must not exceed nAngles (failureText otherwise). Angles given
  // as real numbers are compared as such and cut to a whole number.
  int CheckedAngle(double angle, const char* failureText) const;
  Vector& GValues(GValue which) { return gValues[static_cast<std::size_t>(which)]; }
  const Vector& GValues(GValue which) const { return gValues[static_cast<std::size_t>(which)]; }

  int nAngles = 0;
  int nNodes = 0;
  Matrix Absorbed;      // nAngles by nNodes
  Matrix Temperatures;  // nAngles by nNodes
  Vector Work;          // nNodes, the result of GetAbsVec
  std::array<Vector, kGValueCount> gValues;  // nAngles each, in the order of GValue
};

}  // namespace qor::calc
