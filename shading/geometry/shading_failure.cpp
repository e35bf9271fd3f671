#include "geometry/shading_failure.h"

#include <cstdio>

#include "geometry/failure_note.h"

namespace qor::shading {

void ReportFailure(const char* entryName, const char* message) noexcept {
  std::fprintf(stderr, "%s: %s\n", entryName, message);
  std::fflush(stderr);
  try {
    NoteShadingFailure(message);
  } catch (...) {  // no memory for the note: the caller learns the result only
  }
}

}  // namespace qor::shading
