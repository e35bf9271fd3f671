/*
 * Chooses a pen for each curve of a graph, either by its position or by the angle its label names.
 * CurvePens sorts the labels into sets with SetOf; if that works for the whole graph, the set
 * picks the colour and the curve's place in it the line style. Otherwise each curve gets its
 * CurvePen.
 */
#include "curve_style.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace qor::plot {
namespace {

const std::array<QColor, 12> kColours = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c), QColor(0xd6, 0x27, 0x28),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf),
    QColor(0xbc, 0xbd, 0x22), QColor(0x1a, 0x1a, 0x1a), QColor(0x7b, 0x41, 0x73), QColor(0x63, 0x79, 0x39)};
const std::array<Qt::PenStyle, 5> kStyles = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                             Qt::DashDotDotLine};

QPen Pen(const QColor& colour, std::size_t styleIndex) {
  QPen pen(colour);
  pen.setStyle(kStyles[styleIndex % kStyles.size()]);
  pen.setWidthF(2);
  return pen;
}

// The set a label belongs to: its angle ("30", "-10") or "diff" after one or more letters that name
// the quantity ("T", "Ro"); none for any other label.
std::optional<std::string> SetOf(const std::string& label) {
  std::string text = label;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  // Where the key starts: in "T-10" the digits lead back to index 2 and the minus sign to 1, which
  // leaves the letter T before the key "-10".
  std::size_t keyStart = text.size();
  if (text.ends_with("diff")) {
    keyStart -= 4;
  } else {
    while (keyStart > 0 && std::isdigit(static_cast<unsigned char>(text[keyStart - 1]))) --keyStart;
    if (keyStart == text.size()) return std::nullopt;
    if (keyStart > 0 && text[keyStart - 1] == '-') --keyStart;
  }
  if (keyStart == 0) return std::nullopt;
  for (std::size_t i = 0; i < keyStart; ++i)
    if (!std::isalpha(static_cast<unsigned char>(text[i]))) return std::nullopt;
  return text.substr(keyStart);
}

// Evenly spread hues for more sets than there are colours.
QColor SetColour(std::size_t set, std::size_t setCount) {
  if (setCount <= kColours.size()) return kColours[set];
  // Hues end at 0.85 because 1 would be the same red as 0, and neighbouring sets alternate in
  // brightness. Only more than twelve sets get here, so the divisor is not zero.
  return QColor::fromHsvF(0.85f * static_cast<float>(set) / static_cast<float>(setCount - 1), 0.85f,
                          set % 2 == 0 ? 0.75f : 0.55f);
}

}  // namespace

QPen CurvePen(std::size_t curveIndex) {
  // Curve 12 has the first colour again, now dashed; from curve 60 on the pens repeat.
  return Pen(kColours[curveIndex % kColours.size()], curveIndex / kColours.size());
}

std::vector<QPen> CurvePens(const std::vector<std::string>& labels) {
  std::vector<std::string> sets;                // in the order of their first curve
  std::vector<std::pair<std::size_t, std::size_t>> places;  // per curve: its set and its place in it
  std::vector<std::size_t> members;
  for (const std::string& label : labels) {
    const std::optional<std::string> set = SetOf(label);
    // One label outside the pattern is enough: places stays shorter than labels, which turns the
    // sets off for the whole graph.
    if (!set) break;
    const auto found = std::find(sets.begin(), sets.end(), *set);
    // Taken before push_back, which can invalidate found; for a new set this is already the index
    // it will get.
    const auto index = static_cast<std::size_t>(found - sets.begin());
    if (found == sets.end()) {
      sets.push_back(*set);
      members.push_back(0);
    }
    places.emplace_back(index, members[index]++);
  }
  std::vector<QPen> pens;
  // Fewer sets than curves means that at least one set has two curves; T0 and T10 alone keep the
  // default pens.
  const bool inSets = places.size() == labels.size() && sets.size() < labels.size();
  for (std::size_t c = 0; c < labels.size(); ++c)
    pens.push_back(inSets ? Pen(SetColour(places[c].first, sets.size()), places[c].second) : CurvePen(c));
  return pens;
}

}  // namespace qor::plot
