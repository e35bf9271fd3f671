/*
 * Converts UTF-8 text to UTF-16 and counts its units without building the string. Both functions
 * step through the text with the same decoder, so the count agrees with the converted length for
 * ill-formed input too.
 */
#include "automation_string.h"

namespace qor::automation {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point that starts at text[pos] and advances pos past it; an ill-formed sequence
// yields U+FFFD and advances one byte.
char32_t DecodeOne(std::string_view text, std::size_t& pos) {
  // The caller must make sure that pos is below text.size().
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t value = 0;
  // The smallest code point that needs this length; anything lower is an overlong form.
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the bytes after it are decoded afresh: E2 82 41 gives
      // U+FFFD, U+FFFD and 'A'.
      ++pos;
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return value;
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  // Enough for any input: no sequence yields more units than it has bytes.
  units.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t point = DecodeOne(text, pos);
    if (point >= 0x10000) {
      // U+1F600 leaves the offset F600 hex, which splits into the pair D83D DE00.
      const char32_t offset = point - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(point));
    }
  }
  return units;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) units += DecodeOne(text, pos) >= 0x10000 ? 2 : 1;
  return units;
}

}  // namespace qor::automation
