#pragma once
// The exchange's files are opened by their fixed names only as regular files, and never so that the
// open waits: a named pipe, a device or a socket put at such a name would keep an open or a read
// waiting for ever (or reading without end), and a folder holds no exchange.

#include <sys/types.h>

namespace qor::shading {

// Opens path with the flags (and the mode for a file it creates), without waiting: the descriptor;
// else -1, with errno set, and with what stands at the name in noFile when that is no regular file
// ("a folder", "a named pipe", "a device", "a socket", "a link to nothing"; nullptr otherwise),
// which is then left as it is.
int OpenExchangeFile(const char* path, int flags, const char*& noFile, mode_t mode = 0666);

// Removes the file at path: a regular file, or a symbolic link to one (the link); anything else
// stands where it is. Whether something was removed.
bool RemoveExchangeFile(const char* path);

}  // namespace qor::shading
