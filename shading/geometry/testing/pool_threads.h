#pragma once
// The threads of the shading pool that the process has, told by their name.

#include <filesystem>
#include <fstream>
#include <string>

#include "geometry/worker_pool.h"

namespace qor::shading::testing {

inline int PoolThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    count += name == kShadingThreadName;
  }
  return count;
}

}  // namespace qor::shading::testing
