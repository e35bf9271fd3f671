#pragma once
// Tests of the file-driven entry points run in a fresh directory of their own, since the exchange
// files have fixed names and tests run in parallel.

#include <filesystem>
#include <fstream>
#include <string>

#include "test_scratch_folder.h"

namespace qor::shading::testing {

// The test's scratch folder, current while it lives.
class ScratchDirectory : public qor::test::ScratchFolder {
public:
  ScratchDirectory() : ScratchFolder("qor-shading", Current::Enter) {}
};

inline bool FileExists(const char* name) { return std::filesystem::exists(name); }

inline std::string FileText(const char* name) { return qor::test::ReadFile(name); }

inline void WriteText(const char* name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

}  // namespace qor::shading::testing
