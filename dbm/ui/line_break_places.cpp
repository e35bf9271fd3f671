#include "line_break_places.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <iterator>
#include <vector>

namespace qor::dbm {
namespace {

constexpr QChar kBreakPlace(0x200B);  // zero-width space

// The separators a long word breaks after, the path's first, then those within a name.
const QStringList kSeparators[] = {
    {QStringLiteral("/"), QStringLiteral("\\")},
    {QStringLiteral("_"), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("+")},
};

// The letters of a word: the characters that show as one each.
std::vector<QString> Letters(const QString& word) {
  std::vector<QString> letters;
  QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, word);
  qsizetype start = 0;
  while (boundaries.toNextBoundary() != -1) {
    letters.push_back(word.mid(start, boundaries.position() - start));
    start = boundaries.position();
  }
  return letters;
}

// The letters first to last (one past) with places after the separators of the level; a part between
// them that is still too long for a line gets the places of the next level, the last level's places
// are between any two letters.
void AddWithPlaces(const std::vector<QString>& letters, std::size_t first, std::size_t last, std::size_t level,
                   QString& broken) {
  if (level == std::size(kSeparators)) {
    for (std::size_t i = first; i < last; ++i) {
      if (i > first) broken += kBreakPlace;
      broken += letters[i];
    }
    return;
  }
  std::size_t partStart = first;
  while (partStart < last) {
    std::size_t separator = partStart;
    while (separator < last && !kSeparators[level].contains(letters[separator])) ++separator;
    if (static_cast<int>(separator - partStart) > kLongWordCharacters) {
      AddWithPlaces(letters, partStart, separator, level + 1, broken);
    } else {
      for (std::size_t i = partStart; i < separator; ++i) broken += letters[i];
    }
    if (separator == last) break;
    broken += letters[separator];
    // Not at the word's end; and a separator alone, as at the start of a path, is no part to break after.
    if (separator + 1 < letters.size() && separator > partStart) broken += kBreakPlace;
    partStart = separator + 1;
  }
}

// The word with its places when it is too long for a line.
QString BreakableWord(const QString& word) {
  const std::vector<QString> letters = Letters(word);
  if (static_cast<int>(letters.size()) <= kLongWordCharacters) return word;
  QString broken;
  AddWithPlaces(letters, 0, letters.size(), 0, broken);
  return broken;
}

}  // namespace

QString WithLineBreakPlaces(const QString& text) {
  QString result;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    const bool space = text[start].isSpace();
    while (end < text.size() && text[end].isSpace() == space) ++end;
    const QString run = text.mid(start, end - start);
    result += space ? run : BreakableWord(run);
    start = end;
  }
  return result;
}

QString WithoutLineBreakPlaces(const QString& text) {
  QString plain = text;
  plain.remove(kBreakPlace);
  return plain;
}

}  // namespace qor::dbm
