#pragma once
// Sizes and places of the programs' forms are given in twips, 15 to a pixel.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace qor::ui {

inline constexpr int kTwipsPerPixel = 15;

// To the nearest pixel.
inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline QPoint TwipsPoint(int left, int top) { return {TwipsToPixels(left), TwipsToPixels(top)}; }
inline QSize TwipsSize(int width, int height) { return {TwipsToPixels(width), TwipsToPixels(height)}; }
inline QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsPoint(left, top), TwipsSize(width, height)};
}

}  // namespace qor::ui
