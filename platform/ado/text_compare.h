#pragma once
// Case-blind comparison of names and words, as the database compares them.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace qor::ado {

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace qor::ado
