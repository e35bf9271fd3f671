/*
 * Trims and shortens texts from the graph file for display. AxisTitle works on the result of
 * ShownText, so a unit lying beyond the cut does not count.
 */
#include "plot_text.h"

#include <algorithm>
#include <string_view>

namespace qor::plot {

QString ShownText(const std::string& text) {
  constexpr const char* kBlanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const std::string_view body(text.data() + first, text.find_last_not_of(kBlanks) + 1 - first);
  // A character takes at most four bytes: decoding this much gives more characters than are shown.
  const std::size_t decoded = std::min<std::size_t>(body.size(), 4 * (kMostShownCharacters + 1));
  const QString shown = QString::fromUtf8(body.data(), static_cast<qsizetype>(decoded));
  // Decoding every byte is not enough: 301 ASCII letters fit in the 1204 bytes but exceed 300
  // characters.
  if (decoded == body.size() && shown.size() <= kMostShownCharacters) return shown;
  // Also drops a character that the byte limit split.
  return shown.left(kMostShownCharacters).trimmed() + QChar(0x2026);
}

QString AxisTitle(const std::string& label) {
  const QString title = ShownText(label);
  if (title.contains("angle", Qt::CaseInsensitive) && !title.contains('[')) return title + " [degrees]";
  return title;
}

}  // namespace qor::plot
