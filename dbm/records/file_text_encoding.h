#pragma once
// Pane and shading files come as UTF-8 (with or without a byte-order mark) or in the Windows code page
// 1252 of the machines that wrote them (a registered-trademark sign in a product name, for example).

#include <string>
#include <string_view>

namespace qor::dbm {

// The text of a file's bytes as UTF-8: a UTF-8 byte-order mark is dropped; bytes that are not
// well-formed UTF-8 are read as code page 1252.
std::string FileTextToUtf8(std::string_view bytes);

}  // namespace qor::dbm
