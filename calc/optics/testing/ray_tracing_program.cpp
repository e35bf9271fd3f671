// A program that ray-traces the demo venetian blind in the folder given as its first argument and
// writes one line per request into the file given as its second, under the fixed clock of
// ray_tracing_requests.h.

#include <filesystem>
#include <fstream>

#include "geometry/shading_clock.h"
#include "optics/testing/ray_tracing_requests.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::filesystem::path output = std::filesystem::absolute(argv[2]);
  std::filesystem::current_path(argv[1]);
  const qor::shading::ScopedFixedClock clock(qor::calc::optics_test::kFixedClock);
  std::ofstream out(output);
  for (const std::string& line : qor::calc::optics_test::TraceDemoVenetianBlind()) out << line << '\n';
  return out ? 0 : 1;
}
