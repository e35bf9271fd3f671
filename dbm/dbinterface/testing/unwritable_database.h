#pragma once
// Test support: a database that cannot be written, its file read-only (its folder writable) or its
// folder read-only (the file writable), with file permissions that bind this thread while it lasts,
// also when the tests run as root, for which no file or folder is read-only. The capabilities by
// which root passes over permissions leave the thread's effective set and come back at the end (they
// stay permitted), so that the test goes on as root afterwards; an ordinary user has none to lose.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qor::dbm::testing {

enum class Unwritable { File, Folder };

class UnwritableDatabase {
public:
  UnwritableDatabase(std::filesystem::path database, Unwritable what) : database_(std::move(database)) {
    namespace fs = std::filesystem;
    if (what == Unwritable::File)
      fs::permissions(database_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    else
      fs::permissions(database_.parent_path(), kReadAndSearch);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall(SYS_capget, &header, held_) != 0) return;
    __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) lowered[i] = held_[i];
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered[capability / 32].effective &= ~(1u << (capability % 32));
    lowered_ = syscall(SYS_capset, &header, lowered) == 0;
  }
  ~UnwritableDatabase() {
    namespace fs = std::filesystem;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (lowered_) syscall(SYS_capset, &header, held_);
    fs::permissions(database_.parent_path(), kReadAndSearch | fs::perms::owner_write);
    fs::permissions(database_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::others_read);
  }
  UnwritableDatabase(const UnwritableDatabase&) = delete;
  UnwritableDatabase& operator=(const UnwritableDatabase&) = delete;

  // Whether permissions bind the thread now.
  bool Bind() const { return lowered_ || geteuid() != 0; }

private:
  static constexpr std::filesystem::perms kReadAndSearch =
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec | std::filesystem::perms::group_read |
      std::filesystem::perms::group_exec | std::filesystem::perms::others_read | std::filesystem::perms::others_exec;

  std::filesystem::path database_;
  __user_cap_data_struct held_[_LINUX_CAPABILITY_U32S_3]{};
  bool lowered_ = false;
};

// What the manager says of the database, whose records cannot be "stored in" or "deleted from" it.
inline std::string UnwritableText(const std::filesystem::path& database, Unwritable what, const std::string& change) {
  if (what == Unwritable::File)
    return "The database " + database.string() + " is read-only: no record can be " + change + " it.";
  return "The database " + database.string() + " cannot be written: its folder " + database.parent_path().string() +
         " is read-only, so the log beside the database cannot be made there. No record can be " + change + " it.";
}

}  // namespace qor::dbm::testing
