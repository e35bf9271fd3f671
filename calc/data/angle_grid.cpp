/*
 * Fills and searches a 1-based array of incidence angles, in which slot 0 is unused and the slot
 * after the last angle stays 0.
 */
#include "angle_grid.h"

#include "matrix/matrix_error.h"

namespace qor::calc {

AngleGrid::AngleGrid() { Build(1); }

void AngleGrid::Build(int type) {
  if (type != 1 && type != 2) return;
  count_ = type == 1 ? 10 : kMostAngles;
  // Going from 19 back to 10 angles must clear the old -10 at index 11, since Angle(11) then has
  // to give 0.
  angles_.fill(0.0f);
  for (int i = 1; i <= 10; ++i) angles_[static_cast<std::size_t>(i)] = static_cast<float>(10 * (i - 1));
  for (int i = 11; i <= count_; ++i) angles_[static_cast<std::size_t>(i)] = static_cast<float>(-10 * (i - 10));
}

int AngleGrid::Find(double angle) const {
  for (int i = 1; i <= count_; ++i) {
    const double a = angles_[static_cast<std::size_t>(i)];
    if (angle - 1e-6 < a && a < angle + 1e-6) return i;
  }
  return 0;
}

int AngleGrid::Angle(int index) const {
  if (index < 1 || index > count_ + 1) MatrixError("%s%s%s()", kVectorErrorLine, kIndexOutOfRange, "\nOperator: ");
  return static_cast<int>(angles_[static_cast<std::size_t>(index)]);
}

}  // namespace qor::calc
