/*
 * Joins folder and file names and turns failed system calls into the platform's error numbers.
 * ExistingFilePath relies on PathInFolder, which checks the name before BuildPath joins it, and
 * hands a missing file to FileError, which looks at the folder to choose the number.
 */
#include "file_system.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "program_names.h"
#include "text_utility.h"

namespace qor::dbm::FileSystem {

std::string BuildPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string PathInFolder(std::string_view folder, std::string_view filename) {
  if (const auto fault = Utility::FilenameFault(filename)) {
    throw automation::AutomationError(automation::kBadFileName, "Bad file name or number: " + *fault, kProjectSource);
  }
  return BuildPath(folder, filename);
}

std::string ExistingFilePath(std::string_view folder, std::string_view filename) {
  std::string path = PathInFolder(folder, filename);
  std::error_code error;
  // This overload does not throw, and a path that cannot be examined counts as missing. ENOENT
  // leaves the choice between 53 and 76 to FileError.
  if (!std::filesystem::exists(path, error)) throw FileError(ENOENT, path);
  return path;
}

std::string GetBaseName(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // The folder is already cut off, so a dot in it is not taken for an extension: "a.b/c" gives
  // "c".
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

automation::AutomationError FileError(int errnoValue, const std::string& path) {
  using namespace automation;
  ErrorNumber number = kPathFileAccessError;
  switch (errnoValue) {
    case ENOENT: {
      std::error_code ignored;
      const std::filesystem::path folder = std::filesystem::path(path).parent_path();
      // A bare name has no parent path and refers to the current folder, so it gives 53.
      number = folder.empty() || std::filesystem::is_directory(folder, ignored) ? kFileNotFound : kPathNotFound;
      break;
    }
    case ENOTDIR: number = kPathNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS: number = kPermissionDenied; break;
    case ENOSPC:
    case EDQUOT: number = kDiskFull; break;
    case EIO: number = kDeviceIoError; break;
    default: break;
  }
  return PlatformError(number, kProjectSource);
}

}  // namespace qor::dbm::FileSystem
