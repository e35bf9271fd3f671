#pragma once
// A file rewritten whole or not at all: the new text goes into a new file beside the old one, which
// takes the old one's place only once the text is in it whole. A disk that runs full on the way
// leaves the old file as it was, not a file cut short that looks complete.

#include <string>
#include <string_view>

namespace qor::files {

// What replacing a file gave.
struct FileWrite {
  bool written = false;
  const char* noFile = nullptr;  // not written: what stands at the name instead of a regular file, if that is why
  int error = 0;                 // not written: the system's reason (errno)
};

// Whether the new text is put on the disk before the call returns (for a file whose loss in a crash
// costs more than the wait).
enum class Sync { No, ToDisk };

// Makes text the content of the file at path: a regular file, which keeps its permissions, or a new
// one where nothing stands at the name. What else stands there (see NoFileAt) is left as it is, and so
// is a file that may not be written. A symbolic link to a file stays a link, to the file replaced.
// Where no new file may be made beside the file, or the new one may not take its place (a shared
// folder with the sticky bit, the file another user's), a file that may be written is rewritten where
// it stands; a text that does not fit there leaves the old one as it was. New files beside it that
// ended processes left behind are removed.
FileWrite ReplaceRegularFile(const std::string& path, std::string_view text, Sync sync = Sync::No);

// The reason a file was not written, for a message: "the disk is full" for a disk or a quota without
// room, else the system's words.
std::string NotWrittenReason(int error);

}  // namespace qor::files
