#include "data/standard_spectra.h"

#include <gtest/gtest.h>

#include <string>

#include "data/testing/spectra_folder.h"
#include "ui/message_box.h"

namespace qor::calc {

namespace {

std::string Pairs(int count, double firstWavelength, double step, const char* separator = "\n") {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::to_string(firstWavelength + step * i) + " " + std::to_string(0.01 * (i + 1)) + separator;
  return text;
}

TEST(StandardSpectra, BadFilesFailTheLoadWithTheirName) {
  struct Case {
    const char* name;
    const char* file;
    std::string content;  // empty: the file is removed
    bool folder = false;  // a folder of the file's name in its place
  };
  const Case cases[] = {
      {"40 pairs", "y_lambda.dat", Pairs(40, 380, 10)},
      {"5 nm grid", "x_lambda.dat", Pairs(41, 380, 5)},
      {"starts at 390 nm", "s_d65.dat", Pairs(41, 390, 10)},
      {"text instead of a value", "beta_2.dat", "380 0.1\n390 abc\n" + Pairs(39, 400, 10)},
      {"missing", "beta_5.dat", ""},
      {"a folder", "z_lambda.dat", "", true},
      {"a negative value", "beta_3.dat", "380 0.1\n390 -0.2\n" + Pairs(39, 400, 10)},
      {"nan", "s_d65.dat", "380 nan\n" + Pairs(40, 390, 10)},
      {"infinite", "x_lambda.dat", "380 1e999\n" + Pairs(40, 390, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qor::ui::ScopedRecordingPresenter boxes;
    ScopedSpectraFolder folder;
    if (c.content.empty()) folder.Remove(c.file);
    else folder.Write(c.file, c.content);
    if (c.folder) std::filesystem::create_directory(c.file);
    StandardSpectra spectra;
    EXPECT_EQ(spectra.Load(), 0);
    const auto shown = boxes->Boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::string("Cannot open file ") + c.file);
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].style, qor::ui::MB_OK);
  }
}

TEST(StandardSpectra, LoadStopsAtTheFirstFailure) {
  qor::ui::ScopedRecordingPresenter boxes;
  StandardSpectra spectra;
  {
    ScopedSpectraFolder folder;
    folder.Write("y_lambda.dat", Pairs(40, 380, 10));
    EXPECT_EQ(spectra.Load(), 0);
    EXPECT_NE(spectra.XBar()[20], 0);  // read before the failure
    EXPECT_EQ(spectra.YBar()[20], 0);  // the short file is not taken in part
    EXPECT_EQ(spectra.ZBar()[20], 0);  // not read
    EXPECT_TRUE(spectra.TestColour(1).empty());
  }
  {
    ScopedSpectraFolder folder;
    folder.Remove("beta_5.dat");
    EXPECT_EQ(spectra.Load(), 0);
    for (int j = 1; j <= 4; ++j) {
      ASSERT_EQ(spectra.TestColour(j).size(), 41u) << j;
      EXPECT_NE(spectra.TestColour(j)[0], 0) << j;
    }
    EXPECT_TRUE(spectra.TestColour(6).empty());
  }
}

TEST(StandardSpectra, LayoutOfThePairsDoesNotMatter) {
  ScopedSpectraFolder folder;
  StandardSpectra spectra;
  folder.Write("beta_1.dat", Pairs(41, 380, 10, " "));           // 82 numbers on one line
  folder.Write("beta_2.dat", Pairs(41, 380, 10) + "790 9.9\n");  // a 42nd pair is not read
  ASSERT_EQ(spectra.Load(), 1);
  for (int j : {1, 2})
    for (int i = 0; i < 41; ++i) EXPECT_NEAR(spectra.TestColour(j)[i], 0.01 * (i + 1), 1e-9);
}

// Only the first MiB of a file is read, in which its 41 pairs must lie; what comes after them is not
// read, however much it is. A last value cut at the end of the MiB is not taken for a shorter one.
TEST(StandardSpectra, OnlyTheFirstMiBIsReadAndThePairsMustLieInIt) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const std::string pairs = Pairs(41, 380, 10);
  const std::string lastValue = "0.410000\n";
  ASSERT_TRUE(pairs.ends_with(lastValue));
  struct Case {
    const char* name;
    std::string content;
    bool read;
  };
  const Case cases[] = {
      {"8 MiB of blanks after the pairs", pairs + std::string(8 * kMiB, ' '), true},
      {"the pairs end at the end of the first MiB", std::string(kMiB - pairs.size(), ' ') + pairs + " ", true},
      {"the last value cut by the end of the first MiB",
       std::string(kMiB - pairs.size() + 3, ' ') + pairs, false},
      {"a MiB of blanks before the pairs", std::string(kMiB, ' ') + pairs, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qor::ui::ScopedRecordingPresenter boxes;
    ScopedSpectraFolder folder;
    folder.Write("beta_3.dat", c.content);
    StandardSpectra spectra;
    EXPECT_EQ(spectra.Load(), c.read ? 1 : 0);
    if (c.read) {
      ASSERT_EQ(spectra.TestColour(3).size(), 41u);
      EXPECT_NEAR(spectra.TestColour(3)[40], 0.41, 1e-9);
      EXPECT_TRUE(boxes->Boxes().empty());
    } else {
      ASSERT_EQ(boxes->Boxes().size(), 1u);
      EXPECT_EQ(boxes->Boxes()[0].text, "Cannot open file beta_3.dat");
    }
  }
}

}  // namespace

}  // namespace qor::calc
