/*
 * Stores absorbed fractions, node temperatures and g-values per angle of incidence, with angles
 * and nodes counted from 1. InitAbsMatrix sets the sizes and must run before the other methods,
 * which test their angle against them. An angle above the range shows a message and ends the
 * process, so callers get no error value to handle. Results scale with the solar load passed as
 * qsol, which is applied on reading and not stored.
 */
#include "system/abs_matrix.h"

#include <string>

#include "data/show_message.h"
#include "matrix/matrix_error.h"

namespace qor::calc {

namespace {

// Indexed by the value of GValue, so the order must follow that enum.
constexpr const char* kGValueNames[kGValueCount] = {
    "g_value", "g_value_outdoor", "g_value_conv", "g_value_ir",
    "g_value_conv_outdoor", "g_value_ir_outdoor", "g_value_vent", "g_value_vent_outdoor",
};

[[noreturn]] void AccessFailed(const std::string& text) {
  ShowMessage(text, "QOR-error", MB_OK);
  EndAbnormally();
}

std::string GValueName(GValue which) { return kGValueNames[static_cast<std::size_t>(which)]; }

}  // namespace

bool AbsMatrix::InitAbsMatrix(int angles, int nodes) {
  const bool valid = angles >= 1 && nodes >= 1;
  // Invalid sizes leave both counts at 0, so any later access with an angle of 1 or more ends in
  // AccessFailed.
  nAngles = valid ? angles : 0;
  nNodes = valid ? nodes : 0;
  Absorbed = Matrix(nAngles, nNodes);
  Temperatures = Matrix(nAngles, nNodes);
  Work = Vector(nNodes);
  for (Vector& values : gValues) values = Vector(nAngles);
  if (!valid) ShowMessage("InitAbsMatrix / g-value failed !", "QOR-error", MB_OK);
  return valid;
}

int AbsMatrix::CheckedAngle(double angle, const char* failureText) const {
  // The comparison comes before truncation: with 10 angles, 10.5 is refused, while 3.9 selects row
  // 3.
  if (angle > nAngles) AccessFailed(failureText);
  return angle >= 1 ? static_cast<int>(angle) : 0;  // index 0: a fatal index error of the matrices
}

void AbsMatrix::AddAbsVec(int angle, const Vector& vector, double factor) {
  CheckedAngle(angle, "AbsMatrix AddAbsVec: angle > nangles failed !");
  // An empty vector adds nothing; any other needs at least nNodes entries.
  if (vector.Count() == 0) return;
  for (int i = 1; i <= nNodes; ++i)
    Absorbed(angle, i) = static_cast<float>(Absorbed(angle, i) + factor * vector(i));
}

void AbsMatrix::PutAbsVec(int angle, const Vector& vector) {
  CheckedAngle(angle, "AbsMatrix PutAbsVec(angle, ...)ngles failed !");
  if (vector.Count() == 0) return;
  for (int i = 1; i <= nNodes; ++i) Absorbed(angle, i) = vector(i);
}

const Vector& AbsMatrix::GetAbsVec(int angle, double qsol) {
  CheckedAngle(angle, "AbsMatrix GetAbsVec(angle, Qsol): angle > nangles failed !");
  // Work is shared by all calls, so the returned reference shows the new values after the next
  // call; copy it to keep a result.
  for (int i = 1; i <= nNodes; ++i) Work(i) = static_cast<float>(qsol * Absorbed(angle, i));
  return Work;
}

double AbsMatrix::GetTransm(double angle, double qsol) const {
  const int row = CheckedAngle(angle, "AbsMatrix GetTransm(angle, Qsol): angle > nangles failed !");
  // The transmitted part is kept in the last node of the row.
  return Absorbed(row, nNodes) * qsol;
}

double AbsMatrix::GetAbsLayer(double angle, int layer) const {
  const int row = CheckedAngle(angle, "AbsMatrix GetAbsLayer(angle): angle > nangles failed !");
  // Layer d sits at node 2d; the last four nodes are the boundaries.
  if (2 * layer > nNodes - 4) AccessFailed("AbsMatrix GetAbsLayer(angle, layer): layer > nlayers failed !");
  // With 10 nodes the highest layer is 3, at node 6; layer 4 would need node 8 and is refused
  // above.
  return Absorbed(row, 2 * layer);
}

void AbsMatrix::PutTempVec(int angle, const Vector& vector) {
  CheckedAngle(angle, "SolAbsMatrix PutTempVec(angle, ...) failed !");
  if (vector.Count() == 0) return;
  for (int i = 1; i <= nNodes; ++i) Temperatures(angle, i) = vector(i);
}

void AbsMatrix::GetTempVec(int angle, Vector& vector) const {
  CheckedAngle(angle, "SolAbsMatrix GetTempVec(angle, ...) failed !");
  // The caller must size the vector to nNodes beforehand, as it is filled in place.
  for (int i = 1; i <= nNodes; ++i) vector(i) = Temperatures(angle, i);
}

double AbsMatrix::GetTempNode(double angle, int node) const {
  const int row = CheckedAngle(angle, "SolAbsMatrix GetTempNode (angle, node): angle > nangles failed !");
  if (node > nNodes) AccessFailed("SolAbsMatrix GetTempNode (angle, node): node > numonodes failed !");
  return Temperatures(row, node);
}

void AbsMatrix::SetGValue(GValue which, int angle, double value) {
  if (angle > nAngles) AccessFailed("AbsMatrix " + GValueName(which) + ": angle > nangles failed !");
  // Values are stored in single precision, so reading one back may differ slightly from the double
  // passed in.
  GValues(which)(angle) = static_cast<float>(value);
}

double AbsMatrix::GetGValue(GValue which, int angle) const {
  if (angle > nAngles) AccessFailed("AbsMatrix " + GValueName(which) + " (angle): angle > nangles failed !");
  return GValues(which)(angle);
}

}  // namespace qor::calc
