#pragma once
// Test support: a file of the given text, written as it is.

#include <fstream>
#include <string>

namespace qor::files::testing {

inline void WriteText(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

}  // namespace qor::files::testing
