/*
 * Converts a UTF-8 string to a named encoding with a single iconv call, and throws when the
 * encoding is unknown or the text cannot be converted.
 */
#pragma once
// Tests: a UTF-8 text in another encoding, by the C library's converter.

#include <iconv.h>

#include <stdexcept>
#include <string>

namespace qor::dbm::testing {

inline std::string Encoded(const std::string& utf8, const char* encoding) {
  const iconv_t converter = iconv_open(encoding, "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no converter to " + std::string(encoding));
  std::string in = utf8;
  // Room for four output bytes per input byte plus four spare. iconv lowers room as it writes, so
  // the final resize keeps only what was written: for 3 input bytes the buffer has 16, and with 13
  // left 3 remain.
  std::string out(4 * in.size() + 4, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size(), room = out.size();
  const std::size_t converted = iconv(converter, &from, &left, &to, &room);
  // Closed before the result is tested, so a failed conversion releases the descriptor too.
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) throw std::runtime_error("not converted to " + std::string(encoding));
  out.resize(out.size() - room);
  return out;
}

}  // namespace qor::dbm::testing
