#pragma once
// The texts of the picture, made from the texts of the graph file.

#include <QString>
#include <string>

namespace qor::plot {

// A text as the picture shows it: without blanks at its ends, and cut with an ellipsis after
// kMostShownCharacters, in time linear in its length. No window shows more, and Qt Charts fits a text
// to its room in time that grows with the square of its length.
inline constexpr qsizetype kMostShownCharacters = 300;
QString ShownText(const std::string& text);

// The title of an axis: the label as shown, with "[degrees]" after a label that names an angle and
// gives no unit in brackets (the angular graphs label their axis "Incidence Angle ").
QString AxisTitle(const std::string& label);

}  // namespace qor::plot
