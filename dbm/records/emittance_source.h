#pragma once
// The names of the emittance-source codes, as the pane files write them.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::dbm::Utility {

// 1 "Spectral Data", 2 "Material", 3 "Text File"; any other code "Unknown Emittance Source".
std::string EmittanceSourceName(std::int32_t code);

// The code of a name, letter case ignored; 0 for any other text.
std::int32_t EmittanceSourceCode(std::string_view name);

}  // namespace qor::dbm::Utility
