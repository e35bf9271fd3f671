#pragma once
// Names joined as a sentence lists them: "a", "a and b", "a, b and c"; clauses of a sentence
// joined by semicolons: "a; b; c".

#include <string>
#include <vector>

namespace qor::calc {

inline std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

inline std::string JoinedClauses(const std::vector<std::string>& clauses) {
  std::string text;
  for (std::size_t i = 0; i < clauses.size(); ++i) text += (i == 0 ? "" : "; ") + clauses[i];
  return text;
}

}  // namespace qor::calc
