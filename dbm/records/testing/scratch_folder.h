#pragma once
// Tests: a fresh folder of their own for the files they read and write, removed afterwards (the
// tests' one scratch folder, its path given as the text the file functions take).

#include <string>
#include <string_view>

#include "test_scratch_folder.h"

namespace qor::dbm::testing {

class ScratchFolder {
public:
  std::string Path() const { return folder_.Path().string(); }

  void Write(const std::string& name, std::string_view bytes) const { folder_.Write(name, std::string(bytes)); }
  std::string Read(const std::string& name) const { return folder_.Read(name); }

private:
  qor::test::ScratchFolder folder_{"qor-dbm"};
};

}  // namespace qor::dbm::testing
