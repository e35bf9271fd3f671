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

// A file that cannot be opened is named as such; of a file that opens, the box says what is wrong
// with its pairs and where reading stopped.
TEST(StandardSpectra, BadFilesFailTheLoadWithTheirNameAndWhatIsWrong) {
  struct Case {
    const char* name;
    const char* file;
    std::string content;  // empty: the file is removed
    const char* text;
    bool folder = false;  // a folder of the file's name in its place
  };
  const Case cases[] = {
      {"40 pairs", "y_lambda.dat", Pairs(40, 380, 10),
       "Cannot read the file y_lambda.dat: it holds 40 of the 41 pairs it needs (380 to 780 nm in steps of 10 nm)"},
      {"40 pairs and a wavelength", "s_d65.dat", Pairs(40, 380, 10) + "780\n",
       "Cannot read the file s_d65.dat: it holds 40 of the 41 pairs it needs (380 to 780 nm in steps of 10 nm)"},
      {"empty", "z_lambda.dat", " \n",
       "Cannot read the file z_lambda.dat: it holds 0 of the 41 pairs it needs (380 to 780 nm in steps of 10 nm)"},
      {"5 nm grid", "x_lambda.dat", Pairs(41, 380, 5),
       "Cannot read the file x_lambda.dat: reading stopped at line 2, where pair 2 is at 385 nm instead of 390 nm"},
      {"starts at 390 nm", "s_d65.dat", Pairs(41, 390, 10),
       "Cannot read the file s_d65.dat: reading stopped at line 1, where pair 1 is at 390 nm instead of 380 nm"},
      {"text instead of a value", "beta_2.dat", "380 0.1\n390 abc\n" + Pairs(39, 400, 10),
       "Cannot read the file beta_2.dat: reading stopped at line 2, where pair 2 is not two numbers"},
      {"missing", "beta_5.dat", "", "Cannot open file beta_5.dat"},
      {"a folder", "z_lambda.dat", "", "Cannot open file z_lambda.dat", true},
      {"a negative value", "beta_3.dat", "380 0.1\n\n390 -0.2\n" + Pairs(39, 400, 10),
       "Cannot read the file beta_3.dat: reading stopped at line 3, where pair 2 has a negative value"},
      {"nan", "s_d65.dat", "380 nan\n" + Pairs(40, 390, 10),
       "Cannot read the file s_d65.dat: reading stopped at line 1, where pair 1 has a value that is not a finite "
       "number"},
      {"infinite", "x_lambda.dat", "380 1e999\n" + Pairs(40, 390, 10),
       "Cannot read the file x_lambda.dat: reading stopped at line 1, where pair 1 has a value that is not a finite "
       "number"},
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
    EXPECT_EQ(shown[0].text, c.text);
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
    const char* text;  // of the box; none when the file is read
  };
  const Case cases[] = {
      {"8 MiB of blanks after the pairs", pairs + std::string(8 * kMiB, ' '), nullptr},
      {"the pairs end at the end of the first MiB", std::string(kMiB - pairs.size(), ' ') + pairs + " ", nullptr},
      {"the last value cut by the end of the first MiB", std::string(kMiB - pairs.size() + 3, ' ') + pairs,
       "Cannot read the file beta_3.dat: reading stopped at the end of its first MiB after 40 of the 41 pairs it "
       "needs"},
      {"a MiB of blanks before the pairs", std::string(kMiB, ' ') + pairs,
       "Cannot read the file beta_3.dat: reading stopped at the end of its first MiB after 0 of the 41 pairs it "
       "needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qor::ui::ScopedRecordingPresenter boxes;
    ScopedSpectraFolder folder;
    folder.Write("beta_3.dat", c.content);
    StandardSpectra spectra;
    EXPECT_EQ(spectra.Load(), c.text ? 0 : 1);
    if (!c.text) {
      ASSERT_EQ(spectra.TestColour(3).size(), 41u);
      EXPECT_NEAR(spectra.TestColour(3)[40], 0.41, 1e-9);
      EXPECT_TRUE(boxes->Boxes().empty());
    } else {
      ASSERT_EQ(boxes->Boxes().size(), 1u);
      EXPECT_EQ(boxes->Boxes()[0].text, c.text);
    }
  }
}

}  // namespace

}  // namespace qor::calc
