#pragma once
// The type library UmbrasetClass of the shading record component: class identifiers, enumerations
// and error numbers, as callers that create its objects by class identifier see them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "automation/automation_error.h"

namespace qor::UmbrasetClass {

inline constexpr std::string_view kUmbrasetClassId = "{EF14BA4B-4589-4FD1-994A-03EBB51BAEED}";
inline constexpr std::string_view kSpectralDataClassId = "{F5413C46-56D5-43F7-A690-A2388AC160D3}";

// Enumerations are 32-bit; enumerated properties take any 32-bit value.
enum class ShadingType : std::int32_t { RollerBlind = 1, SlattedBlind = 2, PleatedBlind = 3, Generic = 4 };
enum class ShadingPosition : std::int32_t {
  Internal = 1,
  External = 2,
  InternalExternal = 3,
  Integral = 4,
  InternalIntegral = 5,
  ExternalIntegral = 6,
  InternalExternalIntegral = 7,
};
enum class ShadingOrientation : std::int32_t { horizontal = 1, vertical = 2 };
enum class WavelengthUnits : std::int32_t { nanometers = 1, microns = 2 };
enum class spectrum : std::int32_t { IR = 1, sol = 2, vis = 3, uv = 4 };
enum class side : std::int32_t { Slatfront = 1, Slatback = 2 };
enum class OpticalPropertyType : std::int32_t { Trans = 1, Refl = 2 };
enum class ScatteringType : std::int32_t { BB = 1, BD = 2 };  // beam-beam, beam-diffuse
enum class ShadingUnit : std::int32_t { nanometers = 1, microns = 2 };

// Errors of the shading record, raised with the source "Umbraset Class".
inline constexpr char kUmbrasetSource[] = "Umbraset Class";
inline constexpr automation::ErrorNumber kTextTooLong = automation::InterfaceError(0x201);
inline constexpr automation::ErrorNumber kValueNotPositive = automation::InterfaceError(0x202);
inline constexpr automation::ErrorNumber kValueNegative = automation::InterfaceError(0x203);
inline constexpr std::size_t kMaxTextLength = 50;

// Platform errors raised in the component (the spectrum's range checks, indexes, overflow) carry the
// component's project name as source.
inline constexpr char kProjectSource[] = "UmbrasetClass";

}  // namespace qor::UmbrasetClass
