#include "geometry/shading_failure.h"

#include <cstdio>

namespace qor::shading {

void ReportFailure(const char* entryName, const char* message) noexcept {
  std::fprintf(stderr, "%s: %s\n", entryName, message);
  std::fflush(stderr);
}

}  // namespace qor::shading
