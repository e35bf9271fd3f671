#pragma once
// Fuzz targets: a reader may refuse its input only with one of the errors it documents; any other
// error, or any other exception, is a finding.

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "automation/automation_error.h"

namespace qor::dbm::fuzzing {

inline void ExpectDocumentedError(const automation::AutomationError& error,
                                  std::initializer_list<automation::ErrorNumber> documented) {
  for (automation::ErrorNumber number : documented) {
    if (error.Number() == number) return;
  }
  std::fprintf(stderr, "undocumented error %x: %s (%s)\n", error.Number(), error.Description().c_str(),
               error.Source().c_str());
  std::abort();
}

[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

}  // namespace qor::dbm::fuzzing
