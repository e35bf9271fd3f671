// The shading libraries loaded and unloaded at run time, as by a program that loads them on demand:
// the threads that trace the rays stay between requests, end when the libraries are unloaded, and
// start again when they are loaded again. This test links none of the libraries itself.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "geometry/testing/pool_threads.h"
#include "geometry/testing/scratch_directory.h"
#include "geometry/worker_pool.h"

namespace qor::shading {
namespace {

bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(library) != std::string::npos) return true;
  return false;
}

TEST(ShadingUnloadTest, TracingThreadsEndWithTheLibrariesAndStartAgainWithThem) {
  testing::ScratchDirectory scratch;
  for (const int threads : {4, 2}) {
    // Read when the libraries are loaded afresh.
    setenv("QOR_SHADING_THREADS", std::to_string(threads).c_str(), 1);
    void* library = dlopen(UMBREX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto shadingDevices = reinterpret_cast<int (*)()>(dlsym(library, "ShadingDevices"));
    ASSERT_NE(shadingDevices, nullptr);
    for (int request = 0; request < 3; ++request) {
      // Grey flat slats at 45 degrees, light at 30 degrees, NumberOfRays 1e5.
      testing::WriteText("ShadingDevices.dat",
                         "1\n0.000000 45.000000 0.025000 0.600000 0.020000 0.000000\n"
                         "0.000000 0.000000 0.000000 0.500000 0.000000 0.500000\n"
                         "0.000000 0.000000 0.000000 0.500000 0.000000 0.500000\n100000 30.000000 90.000000\n");
      EXPECT_EQ(shadingDevices(), 0);
      EXPECT_EQ(testing::PoolThreads(), threads - 1) << threads;  // the caller is the first of them
    }
    ASSERT_EQ(dlclose(library), 0);
    EXPECT_FALSE(Mapped("libqor_shading_workers.so"));
    EXPECT_EQ(testing::PoolThreads(), 0) << threads;
  }
  unsetenv("QOR_SHADING_THREADS");
}

}  // namespace
}  // namespace qor::shading
