#pragma once
// Pane and shading files come as UTF-8 (with or without a byte-order mark), as UTF-16 with its
// byte-order mark (as some Windows editors save text), or in the Windows code page 1252 of the
// machines that wrote them (a registered-trademark sign in a product name, for example).

#include <stdexcept>
#include <string>
#include <string_view>

namespace qor::dbm {

// A file that its byte-order mark declares UTF-16 but whose bytes are not UTF-16: an odd number of
// bytes, or half of a surrogate pair alone. The text says what is wrong and where.
class MalformedUtf16 : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The text of a file's bytes as UTF-8: a UTF-8 byte-order mark is dropped; after a UTF-16 byte-order
// mark (little or big endian) the bytes are UTF-16, decoded (throws MalformedUtf16); else bytes that
// are not well-formed UTF-8 are read as code page 1252.
std::string FileTextToUtf8(std::string_view bytes);

bool IsWellFormedUtf8(std::string_view text);
// Every byte as the character of code page 1252 (which agrees with Latin-1 from A0 hex on).
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace qor::dbm
