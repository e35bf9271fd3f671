#pragma once
// The key vector of a record (the ID operation of every record table): the first icID keys, all of
// them when icID is negative, 0 in the places beyond the record's keys.

#include <vector>

namespace qor::calc {

inline std::vector<int> KeyList(const std::vector<int>& keys, int icID) {
  if (icID < 0) return keys;
  std::vector<int> list(static_cast<std::size_t>(icID), 0);
  for (std::size_t i = 0; i < list.size() && i < keys.size(); ++i) list[i] = keys[i];
  return list;
}

// A real-valued key truncated toward zero; a value beyond the range of keys (or not a number) is 0.
inline int TruncatedKey(double value) {
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(value);
}

}  // namespace qor::calc
