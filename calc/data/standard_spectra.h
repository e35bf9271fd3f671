#pragma once
// The twelve standard spectra files, read from the current directory (the calling program's folder)
// at every exported call: the D65 illuminant, the CIE 1931 colour matching functions and the eight
// CIE test colours, each 41 values at 380 to 780 nm in steps of 10 nm. The colour rendering of the
// optics computes from them.

#include <array>
#include <string>
#include <vector>

namespace qor::calc {

class StandardSpectra {
public:
  static constexpr int kWavelengths = 41;  // 380 to 780 nm in 10 nm steps
  static constexpr int kTestColours = 8;
  using Spectrum = std::vector<double>;    // 41 values (index k - 1 for wavelength k) or none

  // The files in the order they are read: D65, the three colour matching functions, the test colours.
  static constexpr std::array<const char*, 12> kFileNames = {
      "s_d65.dat",  "x_lambda.dat", "y_lambda.dat", "z_lambda.dat", "beta_1.dat", "beta_2.dat",
      "beta_3.dat", "beta_4.dat",   "beta_5.dat",   "beta_6.dat",   "beta_7.dat", "beta_8.dat"};

  // Reads the files from the current directory in that order, stopping at the first failure; the
  // four curves are set to zeros first, each test colour just before its file is read. Returns 1
  // when all twelve were read, else 0; an array that cannot be had is the call's one box of running
  // out of memory (ShowOutOfMemory).
  int Load();
  // Reads 41 pairs "wavelength value"; pair i must lie at 370 + 10 i nm and its value be finite and not
  // negative. Only a regular file is read (never what else stands at its name: a named pipe would keep
  // the call waiting), and of it the first MiB, in which the 41 pairs must lie; the rest is not read.
  // On failure leaves the array as it was and returns 0, after "Cannot open file <name>" for a file
  // that cannot be opened or read, or "Cannot read the file <name>: " and what is wrong with its pairs.
  static int ReadSpectrumFile(Spectrum& array, const std::string& fileName);
  // No arrays.
  void Free();

  const Spectrum& D65() const { return d65_; }
  const Spectrum& XBar() const { return xBar_; }
  const Spectrum& YBar() const { return yBar_; }
  const Spectrum& ZBar() const { return zBar_; }
  const Spectrum& TestColour(int j) const { return testColour_[static_cast<std::size_t>(j - 1)]; }
  // Whether every array holds its 41 values.
  bool Complete() const;

private:
  Spectrum d65_, xBar_, yBar_, zBar_;
  std::array<Spectrum, kTestColours> testColour_;
};

}  // namespace qor::calc
