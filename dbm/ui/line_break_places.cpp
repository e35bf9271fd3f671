#include "line_break_places.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace qor::dbm {
namespace {

constexpr QChar kBreakPlace(0x200B);  // zero-width space

bool IsSeparator(const QString& letter) { return letter == QLatin1String("/") || letter == QLatin1String("\\"); }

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

// The word with places after its separators and between the letters of its parts that are too long.
QString BreakableWord(const QString& word) {
  const std::vector<QString> letters = Letters(word);
  if (static_cast<int>(letters.size()) <= kLongWordCharacters) return word;
  QString broken;
  std::size_t partStart = 0;
  while (partStart < letters.size()) {
    std::size_t partEnd = partStart;  // one past the part's separator, or the word's end
    while (partEnd < letters.size() && !IsSeparator(letters[partEnd])) ++partEnd;
    const bool tooLong = static_cast<int>(partEnd - partStart) > kLongWordCharacters;
    const bool named = partEnd > partStart;  // a separator alone, as at the start of a path, is no part
    if (partEnd < letters.size()) ++partEnd;
    for (std::size_t i = partStart; i < partEnd; ++i) {
      broken += letters[i];
      if (i + 1 < letters.size() && (tooLong || (named && i + 1 == partEnd))) broken += kBreakPlace;
    }
    partStart = partEnd;
  }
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
