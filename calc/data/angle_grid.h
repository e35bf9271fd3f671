#pragma once
// The incidence angles of every calculation: 10 angles (0 to 90 degrees) or 19 (then -10 to -90).

#include <array>

namespace qor::calc {

class AngleGrid {
public:
  AngleGrid();  // the 10-angle grid
  virtual ~AngleGrid() = default;

  virtual int Read() = 0;

  int Count() const { return count_; }
  // 1-based index of the first angle within 1e-6 degrees of angle (both bounds strict); 0 when none.
  int Find(double angle) const;
  // The angle at the 1-based index, truncated toward zero; index count + 1 gives 0. Any other index is
  // a fatal vector error.
  int Angle(int index) const;
  // Type 1: the 10-angle list, type 2: the 19-angle list; any other type changes nothing.
  void Build(int type);

  // Display position: walking i from 1 to count lists +90 down to 0, then -10 to -90.
  static int MirrorIndex(int i) { return i <= 10 ? 11 - i : i; }

private:
  static constexpr int kMostAngles = 19;

  int count_ = 0;
  // 1-based: count + 1 values, the one after the last angle 0. Held in place, so that the grid built
  // when the library is loaded takes no memory that could fail to be had.
  std::array<float, kMostAngles + 2> angles_{};
};

}  // namespace qor::calc
