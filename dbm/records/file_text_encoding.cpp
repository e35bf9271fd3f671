/*
 * Turns the raw bytes of a text file into UTF-8, choosing the encoding from the bytes themselves.
 * FileTextToUtf8 looks for a byte-order mark first, then tests whether the bytes are well-formed
 * UTF-8, and falls back to code page 1252, which accepts any byte. The UTF-16 and 1252 paths both
 * produce code points and share AppendUtf8 to write them. Only the UTF-16 path rejects its input,
 * by throwing MalformedUtf16.
 */
#include "file_text_encoding.h"

#include <array>

namespace qor::dbm {
namespace {

// Code points of the bytes 80 to 9F hex in code page 1252; its five unassigned bytes keep their value.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Continuation bytes have the top bits 10, that is 80 to BF hex.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at pos, 0 when there is none.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  // The lead byte narrows the range of the second byte only, so the later bytes need no more than
  // the continuation test.
  unsigned char secondMin = 0x80, secondMax = 0xBF;
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondMin = 0xA0;  // no overlong forms
    if (lead == 0xED) secondMax = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondMin = 0x90;
    if (lead == 0xF4) secondMax = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is not well-formed; this check also keeps the reads
  // below within the text.
  if (pos + length > text.size()) return 0;
  const auto second = static_cast<unsigned char>(text[pos + 1]);
  if (second < secondMin || second > secondMax) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
  }
  return length;
}

// Writes one code point in the shortest form, six bits to each continuation byte: U+2122 gives E2
// 84 A2. Surrogates are not checked here, so FromUtf16 has to combine or refuse them first.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The UTF-16 code units after the byte-order mark, in the byte order it gave.
std::string FromUtf16(std::string_view units, bool bigEndian) {
  constexpr std::size_t kMarkSize = 2;  // the offsets in the messages count the file's bytes
  if (units.size() % 2 != 0) {
    throw MalformedUtf16("it has an odd number of bytes after its UTF-16 byte-order mark (its last byte, at byte " +
                         std::to_string(kMarkSize + units.size() - 1) + ", is half a character)");
  }
  const auto unitAt = [&](std::size_t pos) {
    const auto first = static_cast<unsigned char>(units[pos]);
    const auto second = static_cast<unsigned char>(units[pos + 1]);
    // Little endian 53 00 gives 0053, the letter S; big endian needs 00 53 for the same unit.
    return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  const auto loneSurrogate = [&](std::size_t pos) {
    return MalformedUtf16("half of a UTF-16 surrogate pair stands alone at byte " + std::to_string(kMarkSize + pos));
  };
  std::string out;
  // One byte for each unit, exact for ASCII text; the string grows for other characters.
  out.reserve(units.size() / 2);
  for (std::size_t pos = 0; pos < units.size(); pos += 2) {
    char32_t c = unitAt(pos);
    if (IsLowSurrogate(c)) throw loneSurrogate(pos);
    if (IsHighSurrogate(c)) {
      // The size is tested first, so that a high half at the very end is reported and not read
      // past.
      if (pos + 2 >= units.size() || !IsLowSurrogate(unitAt(pos + 2))) throw loneSurrogate(pos);
      // Each half carries ten bits above 10000 hex: D835 DED1 gives 10000 + D400 + 2D1 = 1D6D1.
      c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(pos + 2) - 0xDC00);
      // Skips the low half, which the loop would otherwise meet next and refuse as standing alone.
      pos += 2;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = SequenceLength(text, pos);
    // A zero length must end the loop here, since pos would not advance. An empty text never gets
    // this far and counts as well-formed.
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Only 80 to 9F hex need the table; other bytes equal their code points. Byte 99 reads entry
    // 19 hex, U+2122.
    AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char32_t{byte});
  }
  return out;
}

std::string FileTextToUtf8(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
  constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
  // The UTF-16 marks must be tested before the fallback: FF and FE never occur in UTF-8, so such a
  // file would otherwise be read as code page 1252, with a zero byte beside each ASCII letter.
  if (bytes.starts_with(kUtf16LittleEndianMark)) return FromUtf16(bytes.substr(2), false);
  if (bytes.starts_with(kUtf16BigEndianMark)) return FromUtf16(bytes.substr(2), true);
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  // The whole text is judged at once: a single malformed sequence sends all of it to code page
  // 1252, even parts that are valid UTF-8.
  if (IsWellFormedUtf8(bytes)) return std::string(bytes);
  return Cp1252ToUtf8(bytes);
}

}  // namespace qor::dbm
