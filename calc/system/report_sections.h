#pragma once
// The sections of a transparent system's report, each a bit of the flags that the report calls take
// (a window's report takes the same bits for the transparent system it holds).

namespace qor::calc {

inline constexpr int kBasics = 0x1;
inline constexpr int kPerAngle = 0x2 | 0x4;
inline constexpr int kSpectralTable = 0x8;
inline constexpr int kAngularSpectralTable = 0x20;
inline constexpr int kTemperatures = 0x80;
inline constexpr int kNetwork = 0x100;
inline constexpr int kDescription = 0x200;
inline constexpr int kEnvironment = 0x400;

}  // namespace qor::calc
