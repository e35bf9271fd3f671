#include "geometry/exchange_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "files/regular_file.h"

namespace qor::shading {
namespace {

struct Hold {
  std::recursive_mutex thread;  // held by the thread that holds the lock, once per hold
  int depth = 0;
  int file = -1;
};

Hold& TheHold() {
  static Hold hold;
  return hold;
}

// What failed, with the lock file's folder and the system's reason, or what stands at its name
// instead of a file.
std::string Reason(const char* what, const char* noFile = nullptr) {
  const int error = errno;
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::current_path(ignored);
  return std::string(what) + " " + kExchangeLockFile + " in " + (folder.empty() ? "the current folder" : folder.string()) +
         ", which keeps the shading models of other programs in this folder apart: " +
         (noFile != nullptr ? std::string("it is ") + noFile + ", not a file" : std::strerror(error));
}

// Opens and locks the lock file, waiting for its holder: the descriptor, or -1 with the reason.
int LockFile(std::string& reason) {
  for (;;) {
    // Not through a symbolic link, which could make the lock create a file elsewhere; only a plain
    // file, which is left alone when something else stands at its name.
    const char* noFile = nullptr;
    const int file = qor::files::OpenRegularFile(kExchangeLockFile, O_RDONLY | O_CREAT | O_NOFOLLOW, noFile);
    if (file < 0) {
      reason = Reason("cannot create the lock file", noFile);
      return -1;
    }
    int locked = 0;
    while ((locked = flock(file, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      reason = Reason("cannot lock the lock file");
      close(file);
      return -1;
    }
    // The holder before may have removed the file on its way out, while this one waited for it:
    // then the lock belongs to the file there now.
    struct stat held {}, named {};
    if (fstat(file, &held) != 0) {
      reason = Reason("cannot examine the lock file");
      close(file);
      return -1;
    }
    if (lstat(kExchangeLockFile, &named) == 0) {
      if (named.st_dev == held.st_dev && named.st_ino == held.st_ino) return file;
    } else if (errno != ENOENT) {
      reason = Reason("cannot examine the lock file");
      close(file);
      return -1;
    }
    close(file);
  }
}

}  // namespace

std::string LockExchangeFolder() {
  Hold& hold = TheHold();
  hold.thread.lock();
  if (hold.depth > 0) {
    ++hold.depth;
    return "";
  }
  std::string reason;
  hold.file = LockFile(reason);
  if (hold.file < 0) {
    hold.thread.unlock();
    return reason;
  }
  hold.depth = 1;
  return "";
}

void UnlockExchangeFolder() {
  Hold& hold = TheHold();
  if (--hold.depth == 0) {
    // Removed while still locked, so that a program waiting for it finds it gone and locks afresh.
    unlink(kExchangeLockFile);
    close(hold.file);
    hold.file = -1;
  }
  hold.thread.unlock();
}

}  // namespace qor::shading
