/*
 * Feeds argument lists to ParseArguments and checks the options that come back, or the message of
 * the UsageError for lists it must refuse.
 */
#include "command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qor::plot {
namespace {

using ::testing::HasSubstr;

TEST(CommandLine, NoArgumentShowsTheWindow) {
  const Options options = ParseArguments({});
  EXPECT_FALSE(options.toPng);
}

TEST(CommandLine, HelpAlone) {
  EXPECT_TRUE(ParseArguments({"--help"}).help);
  EXPECT_TRUE(ParseArguments({"-h"}).help);
  EXPECT_FALSE(ParseArguments({}).help);
  EXPECT_THROW(ParseArguments({"--help", "--png", "a.png"}), UsageError);
}

TEST(CommandLine, PngWithAndWithoutSize) {
  Options options = ParseArguments({"--png", "out.png"});
  EXPECT_TRUE(options.toPng);
  EXPECT_EQ(options.pngFile, "out.png");
  EXPECT_EQ(options.width, 1000);
  EXPECT_EQ(options.height, 700);

  // The size comes before --png here, so a check for --png made while the size is read would fail;
  // the file name keeps its blank because it is one argument.
  options = ParseArguments({"--size", "640x480", "--png", "a b.png"});
  EXPECT_EQ(options.pngFile, "a b.png");
  EXPECT_EQ(options.width, 640);
  EXPECT_EQ(options.height, 480);
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  // Each list goes with a part of the message that tells which check refused it: 640x0 lies below
  // the smallest side of 64, 640x48000 above the largest of 10000, and 640 has no x.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"qorplot.tmp"}, "unexpected argument \"qorplot.tmp\""},
      {{"--png"}, "unexpected argument \"--png\""},
      {{"--png", ""}, "--png wants the name"},
      {{"--png", "a.png", "--png", "b.png"}, "unexpected argument \"--png\""},
      {{"--size", "640x480"}, "--size goes with --png"},
      {{"--png", "a.png", "--size", "640"}, "--size wants WIDTHxHEIGHT"},
      {{"--png", "a.png", "--size", "640x0"}, "not \"640x0\""},
      {{"--png", "a.png", "--size", "640x48000"}, "--size wants"},
      {{"--png", "a.png", "--size", "6.5x480"}, "--size wants"},
  };
  for (const auto& [arguments, message] : cases) {
    try {
      ParseArguments(arguments);
      // Reached only when nothing was thrown; an exception of another type passes the catch below
      // and fails the test as well.
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(arguments);
    } catch (const UsageError& error) {
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

}  // namespace
}  // namespace qor::plot
