#pragma once
// The interface of the test component's objects, as a caller that does not link the component sees it.

#include <string_view>

#include "automation/object.h"

namespace qor::automation::testing {

inline constexpr std::string_view kCounterClassId = "{6D0E3E0A-2B7C-4F11-9A54-3C1D8E5B7A21}";
// A class the component lists but cannot create: its creation fails inside the component.
inline constexpr std::string_view kBrokenClassId = "{0B9C4D2E-71A3-4E8F-B6D5-92F04C13E7A8}";

class Counter : public Object {
public:
  virtual int Next() = 0;
};

class Other : public Object {};

}  // namespace qor::automation::testing
