#pragma once
// The one scratch folder of the tests: a fresh folder of its own under the system temporary folder,
// removed with everything in it when the guard ends, optionally the current directory meanwhile.
// Tests write their files there, never fixed names into the temporary folder itself.

#include <filesystem>
#include <string>

namespace qor::test {

class ScratchFolder {
public:
  enum class Current { Keep, Enter };

  // Makes "<temporary folder>/<prefix>-XXXXXX"; with Current::Enter also makes it the current
  // directory, the previous one coming back when the guard ends. Throws std::runtime_error when the
  // folder cannot be made.
  explicit ScratchFolder(const std::string& prefix, Current current = Current::Keep);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Writes the file in the folder, replacing it.
  void Write(const std::string& name, const std::string& content) const;
  // The whole file of the folder, byte for byte; empty when it cannot be read.
  std::string Read(const std::string& name) const;

private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // empty: the current directory was not changed
};

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

}  // namespace qor::test
