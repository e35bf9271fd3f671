#pragma once
// The long words of a box's text, such as the paths and file names it names, with places where a line
// may break, so that a box as wide as the screen allows shows the whole name on several lines: after
// each separator of a path; in a name too long for a line, after its '_', '-', '.' and '+'; and in a
// piece of it still too long, between any two characters. The places are zero-width spaces, which
// take no room and show nothing; characters that make one letter together (a letter and its accent)
// stay together.

#include <QString>

namespace qor::dbm {

// A word (a run without white space), or a part of it, longer than this many characters gets its
// places.
inline constexpr int kLongWordCharacters = 40;

QString WithLineBreakPlaces(const QString& text);
// The text as it was given, its places taken out again.
QString WithoutLineBreakPlaces(const QString& text);

}  // namespace qor::dbm
