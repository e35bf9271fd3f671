#pragma once
// Test support: a fresh scratch folder holding copies of the standard spectra files of the current
// directory, made current for the lifetime of the guard, so that tests can damage files without
// touching the copies beside the test binaries; and the copying of the files itself.

#include <filesystem>
#include <string>

#include "data/standard_spectra.h"
#include "test_scratch_folder.h"

namespace qor::calc {

// Copies the twelve standard spectra files from one folder into another, replacing them there.
inline void CopyStandardSpectra(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const char* name : StandardSpectra::kFileNames)
    std::filesystem::copy_file(from / name, to / name, std::filesystem::copy_options::overwrite_existing);
}

class ScopedSpectraFolder {
public:
  ScopedSpectraFolder() { CopyStandardSpectra(source_, folder_.Path()); }
  ScopedSpectraFolder(const ScopedSpectraFolder&) = delete;
  ScopedSpectraFolder& operator=(const ScopedSpectraFolder&) = delete;

  void Write(const std::string& name, const std::string& content) const { folder_.Write(name, content); }
  void Remove(const std::string& name) const { std::filesystem::remove(folder_ / name); }

private:
  std::filesystem::path source_ = std::filesystem::current_path();  // taken before the folder is entered
  qor::test::ScratchFolder folder_{"qor-spectra", qor::test::ScratchFolder::Current::Enter};
};

}  // namespace qor::calc
