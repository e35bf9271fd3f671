#pragma once
// Test support: what may stand at the fixed name of a file instead of a file, for the tests that such
// a name is refused at once and left as it is.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

namespace qor::files::testing {

enum class NonFile { NamedPipe, NullDevice, ZeroDevice, Folder, Socket };
inline constexpr NonFile kNonFiles[] = {NonFile::NamedPipe, NonFile::NullDevice, NonFile::ZeroDevice, NonFile::Folder,
                                        NonFile::Socket};

// How the refusal names it.
inline const char* KindOf(NonFile what) {
  switch (what) {
    case NonFile::NamedPipe: return "a named pipe";
    case NonFile::NullDevice:
    case NonFile::ZeroDevice: return "a device";
    case NonFile::Folder: return "a folder";
    case NonFile::Socket: return "a socket";
  }
  return "";
}

// Puts it at the name in the current directory (the devices as symbolic links to them); whether it
// is there.
inline bool Place(NonFile what, const std::string& name) {
  switch (what) {
    case NonFile::NamedPipe: return mkfifo(name.c_str(), 0600) == 0;
    case NonFile::NullDevice: return symlink("/dev/null", name.c_str()) == 0;
    case NonFile::ZeroDevice: return symlink("/dev/zero", name.c_str()) == 0;
    case NonFile::Folder: return std::filesystem::create_directory(name);
    case NonFile::Socket: {
      const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
      const bool bound = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      close(socket);
      return bound;
    }
  }
  return false;
}

// Whether it still stands at the name as it was put there.
inline bool StillThere(NonFile what, const std::string& name) {
  struct stat status {};
  if (lstat(name.c_str(), &status) != 0) return false;
  switch (what) {
    case NonFile::NamedPipe: return S_ISFIFO(status.st_mode);
    case NonFile::NullDevice:
    case NonFile::ZeroDevice: return S_ISLNK(status.st_mode);
    case NonFile::Folder: return S_ISDIR(status.st_mode);
    case NonFile::Socket: return S_ISSOCK(status.st_mode);
  }
  return false;
}

// Runs the attempt, which must not wait: whether it returned within a second. One that waits on the
// named pipe at the name is let go by opening its other end; one that reads a device without end
// cannot be stopped, and ends the test program.
inline bool ReturnsAtOnce(const std::function<void()>& attempt, const std::string& name) {
  auto done = std::async(std::launch::async, attempt);
  if (done.wait_for(std::chrono::seconds(1)) == std::future_status::ready) {
    done.get();
    return true;
  }
  struct stat status {};
  if (lstat(name.c_str(), &status) != 0 || !S_ISFIFO(status.st_mode)) {
    std::fprintf(stderr, "%s: still reading after a second\n", name.c_str());
    std::abort();
  }
  close(open(name.c_str(), O_RDWR | O_NONBLOCK));
  done.wait();
  return false;
}

}  // namespace qor::files::testing
