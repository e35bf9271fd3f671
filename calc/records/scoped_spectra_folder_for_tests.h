#pragma once
// Test support: a fresh folder holding copies of the standard spectra files of the current directory,
// made current for the lifetime of the guard, so that tests can damage files without touching the
// copies beside the test binaries.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace qor::calc {

class ScopedSpectraFolder {
public:
  ScopedSpectraFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-spectra-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    for (const char* name : kFiles) std::filesystem::copy_file(previous_ / name, folder_ / name);
    std::filesystem::current_path(folder_);
  }
  ~ScopedSpectraFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  ScopedSpectraFolder(const ScopedSpectraFolder&) = delete;
  ScopedSpectraFolder& operator=(const ScopedSpectraFolder&) = delete;

  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc) << content;
  }
  void Remove(const std::string& name) const { std::filesystem::remove(folder_ / name); }

  static constexpr const char* kFiles[] = {"s_d65.dat",  "x_lambda.dat", "y_lambda.dat", "z_lambda.dat",
                                           "beta_1.dat", "beta_2.dat",   "beta_3.dat",   "beta_4.dat",
                                           "beta_5.dat", "beta_6.dat",   "beta_7.dat",   "beta_8.dat"};

private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace qor::calc
