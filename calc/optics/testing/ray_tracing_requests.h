#pragma once
// The demo venetian blind (white slats 25 mm at 20 mm, 45 degrees, solar band) ray-traced at every
// angle of the grid through RunShadingDevices in the current directory. Under the same fixed clock
// (kFixedClock) the requests give the same results in any process. Shared by the test of programs ray-tracing
// in one folder and the helper program it starts.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::calc::optics_test {

inline constexpr std::int64_t kFixedClock = 1'700'000'000;
inline constexpr int kRayDensity = 100000;

// One line per angle of the grid: the two result lines, or "failed STATUS: REASON".
std::vector<std::string> TraceDemoVenetianBlind();

}  // namespace qor::calc::optics_test
