#include "geometry/exchange_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "files/regular_file.h"

namespace qor::shading {
namespace {

struct Hold {
  std::recursive_mutex thread;  // held by the thread that holds the lock, once per hold
  int depth = 0;
  int file = -1;  // the lock file locked here; -1 while the program's own lock serves the hold
};

Hold& TheHold() {
  static Hold hold;
  return hold;
}

// What failed, with the lock file's folder and why.
std::string Explained(const char* what, const std::string& why) {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::current_path(ignored);
  return std::string(what) + " " + kExchangeLockFile + " in " + (folder.empty() ? "the current folder" : folder.string()) +
         ", which keeps the shading models of other programs in this folder apart: " + why;
}

// What failed, with the system's reason, or what stands at the lock file's name instead of a file.
std::string Reason(const char* what, const char* noFile = nullptr) {
  const int error = errno;
  return Explained(what, noFile != nullptr ? std::string("it is ") + noFile + ", not a file" : std::strerror(error));
}

enum class ProgramsHold { None, Exclusive, Shared };

// Whether this process holds the flock of the open lock file through another descriptor of its own
// (the calling program's, which took the lock itself): the kernel lists each descriptor's locks in
// /proc/self/fdinfo. None where that cannot be read.
ProgramsHold ProgramsOwnHold(int file) {
  struct stat lockFile {};
  if (fstat(file, &lockFile) != 0) return ProgramsHold::None;
  DIR* descriptors = opendir("/proc/self/fdinfo");
  if (descriptors == nullptr) return ProgramsHold::None;
  ProgramsHold hold = ProgramsHold::None;
  while (const dirent* entry = readdir(descriptors)) {
    char* end = nullptr;
    const long descriptor = std::strtol(entry->d_name, &end, 10);
    struct stat opened {};
    if (end == entry->d_name || *end != '\0' || descriptor == file || fstat(static_cast<int>(descriptor), &opened) != 0 ||
        opened.st_dev != lockFile.st_dev || opened.st_ino != lockFile.st_ino)
      continue;
    std::ifstream info(std::string("/proc/self/fdinfo/") + entry->d_name);
    for (std::string line; std::getline(info, line);) {
      if (line.rfind("lock:", 0) != 0 || line.find(" FLOCK ") == std::string::npos) continue;
      if (line.find(" WRITE ") != std::string::npos) hold = ProgramsHold::Exclusive;
      else if (hold == ProgramsHold::None && line.find(" READ ") != std::string::npos) hold = ProgramsHold::Shared;
    }
    if (hold == ProgramsHold::Exclusive) break;
  }
  closedir(descriptors);
  return hold;
}

// A flock, retried when a signal interrupts it.
int Flock(int file, int operation) {
  int locked = 0;
  while ((locked = flock(file, operation)) != 0 && errno == EINTR) {
  }
  return locked;
}

// The lock file's descriptor, or kProgramsLock where the program's own lock serves.
constexpr int kProgramsLock = -2;

// Opens and locks the lock file, waiting for its holder unless that is this program: the
// descriptor, kProgramsLock, or -1 with the reason.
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
    int locked = Flock(file, LOCK_EX | LOCK_NB);
    if (locked != 0 && errno == EWOULDBLOCK) {
      switch (ProgramsOwnHold(file)) {
        case ProgramsHold::Exclusive:
          close(file);
          return kProgramsLock;
        case ProgramsHold::Shared:
          reason = Explained("cannot lock the lock file", "this program holds it shared (LOCK_SH), and a request "
                                                          "needs it exclusive (LOCK_EX): it would wait for itself");
          close(file);
          return -1;
        case ProgramsHold::None:
          locked = Flock(file, LOCK_EX);
      }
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
  const int file = LockFile(reason);
  if (file == -1) {
    hold.thread.unlock();
    return reason;
  }
  hold.file = file == kProgramsLock ? -1 : file;
  hold.depth = 1;
  return "";
}

void UnlockExchangeFolder() {
  Hold& hold = TheHold();
  if (--hold.depth == 0 && hold.file >= 0) {
    // Removed while still locked, so that a program waiting for it finds it gone and locks afresh.
    unlink(kExchangeLockFile);
    close(hold.file);
    hold.file = -1;
  }
  hold.thread.unlock();
}

}  // namespace qor::shading
