/*
 * Makes a uniquely named temporary folder, optionally enters it, and on destruction goes back and
 * deletes it. previous_ links the two ends: it is filled only when the folder is entered.
 */
#include "test_scratch_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace qor::test {

ScratchFolder::ScratchFolder(const std::string& prefix, Current current) {
  // mkdtemp replaces the X's in place, so it needs a writable buffer, which then holds the real
  // name.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a scratch folder " + pattern + ": " + std::strerror(errno));
  path_ = pattern;
  if (current == Current::Enter) {
    try {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    } catch (...) {
      // The destructor does not run when the constructor throws, so the still empty folder is
      // removed here.
      std::filesystem::remove(path_);
      throw;
    }
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The current directory is moved out before its folder is deleted. The error_code overloads
  // report failures without throwing, as a destructor must not let an exception out.
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << content;
}

std::string ScratchFolder::Read(const std::string& name) const { return ReadFile(path_ / name); }

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qor::test
