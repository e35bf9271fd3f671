#pragma once
// Weighting tables for integrating spectra over the solar, visual and ultraviolet bands. Weights are
// whole numbers, multiplied by the band's scale when read.

#include <array>

namespace qor::calc::band_tables {

inline constexpr int kSolCount = 56;
inline constexpr int kVisCount = 41;
inline constexpr int kUvCount = 20;

inline constexpr double kSolScale = 1e-4;
inline constexpr double kVisScale = 1e-6;
inline constexpr double kUvScale = 1e-5;

// Solar: 300 to 800 nm in steps of 20, 850 to 2100 in steps of 50, 2200 to 2500 in steps of 100.
inline constexpr std::array<double, kSolCount> kSolWavelength = {
    300,  320,  340,  360,  380,  400,  420,  440,  460,  480,  500,  520,  540,  560,
    580,  600,  620,  640,  660,  680,  700,  720,  740,  760,  780,  800,  850,  900,
    950,  1000, 1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500, 1550, 1600,
    1650, 1700, 1750, 1800, 1850, 1900, 1950, 2000, 2050, 2100, 2200, 2300, 2400, 2500};

// Solar spectrum of EN 410, air mass 1 (weighting A).
inline constexpr std::array<int, kSolCount> kSolWeightA = {
    5,   69,  122, 145, 177, 235, 268, 294, 343, 339, 326, 318, 321, 312, 294, 289, 289, 280, 273,
    246, 237, 220, 230, 199, 211, 330, 453, 381, 220, 329, 306, 185, 136, 210, 211, 166, 42,  10,
    44,  95,  123, 110, 106, 93,  68,  24,  5,   2,   12,  30,  37,  57,  66,  60,  41,  6};

// Solar spectrum of EN 410, air mass 2 (weighting B).
inline constexpr std::array<int, kSolCount> kSolWeightB = {
    6,   72,  131, 150, 175, 219, 290, 329, 367, 379, 368, 355, 343, 331, 319, 311, 307, 305, 300,
    283, 270, 232, 243, 182, 227, 341, 498, 264, 251, 366, 318, 146, 124, 214, 186, 151, 11,  0,
    14,  88,  124, 114, 97,  74,  45,  0,   0,   0,   10,  1,   21,  48,  0,   0,   0,   0};

// Visual: 380 to 780 nm in steps of 10; D65 times V(lambda) times delta-lambda as in EN 410.
inline constexpr std::array<double, kVisCount> kVisWavelength = {
    380, 390, 400, 410, 420, 430, 440, 450, 460, 470, 480, 490, 500, 510, 520, 530, 540, 550, 560, 570, 580,
    590, 600, 610, 620, 630, 640, 650, 660, 670, 680, 690, 700, 710, 720, 730, 740, 750, 760, 770, 780};

inline constexpr std::array<int, kVisCount> kVisWeight = {
    0,     5,     30,    103,   352,   948,   2274,  4192,  6663,  9850,  15189, 21336, 33491, 51393,
    70523, 87990, 94427, 98077, 94306, 86891, 78994, 63306, 53542, 42491, 31502, 20812, 13810, 8070,
    4612,  2485,  1255,  536,   276,   146,   57,    35,    21,    8,     1,     0,     0};

// Ultraviolet: 282.5 to 377.5 nm in steps of 5; the ultraviolet part of global solar radiation, EN 410.
inline constexpr std::array<double, kUvCount> kUvWavelength = {
    282.5, 287.5, 292.5, 297.5, 302.5, 307.5, 312.5, 317.5, 322.5, 327.5,
    332.5, 337.5, 342.5, 347.5, 352.5, 357.5, 362.5, 367.5, 372.5, 377.5};

inline constexpr std::array<int, kUvCount> kUvWeight = {0,    0,    0,    82,   461,  1373, 2746,
                                                        4120, 5591, 6572, 7062, 7258, 7454, 7601,
                                                        7700, 7896, 8043, 8337, 8631, 9073};

}  // namespace qor::calc::band_tables
