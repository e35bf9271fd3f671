#pragma once
// The codes a pane record uses. Each code property stores any 32-bit value; these are the ones the
// program gives a meaning.

#include <cstdint>

namespace qor::dbm {

// Units of thickness and conductivity (GlazingData::unit).
namespace UnitSystem {
inline constexpr std::int32_t SI = 0;  // millimetres, W/(m K)
inline constexpr std::int32_t IP = 1;  // inches, Btu/(h ft F)
}  // namespace UnitSystem

// Unit of a pane spectrum's wavelengths.
namespace GlazingWavelengthUnit {
inline constexpr std::int32_t Micrometres = 0;
inline constexpr std::int32_t Nanometres = 1;
inline constexpr std::int32_t Wavenumber = 2;  // a name only: nothing converts it
}  // namespace GlazingWavelengthUnit

namespace GlazingTypeCode {
inline constexpr std::int32_t Unknown = 0;
inline constexpr std::int32_t Monolithic = 1;
inline constexpr std::int32_t Film = 2;
inline constexpr std::int32_t Coated = 3;
inline constexpr std::int32_t AppliedFilm = 4;
inline constexpr std::int32_t Laminate = 5;
inline constexpr std::int32_t Interlayer = 6;
}  // namespace GlazingTypeCode

namespace CoatedSideCode {
inline constexpr std::int32_t NotSet = 0;
inline constexpr std::int32_t Unknown = 1;
inline constexpr std::int32_t Front = 2;
inline constexpr std::int32_t Back = 3;
inline constexpr std::int32_t Both = 4;
inline constexpr std::int32_t Neither = 5;
}  // namespace CoatedSideCode

// Where an emissivity comes from; Unknown goes with the marker -1 (no emissivity).
namespace EmittanceSource {
inline constexpr std::int32_t Unknown = 0;
inline constexpr std::int32_t SpectralData = 1;
inline constexpr std::int32_t Material = 2;
inline constexpr std::int32_t TextFile = 3;
}  // namespace EmittanceSource

// The marker of an unknown identifier, emissivity or coating identifier.
inline constexpr std::int32_t kUnknownId = -1;
inline constexpr float kUnknownEmissivity = -1.0f;

// Filler texts: the value exists but is not known, or it does not apply to this kind of glazing.
inline constexpr char kUnknownText[] = "Unknown";
inline constexpr char kNotApplicableText[] = "N/A";

}  // namespace qor::dbm
