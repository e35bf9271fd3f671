/*
 * Exercises the graph-file reader from two sides: ParsePlotText on texts held in memory, and
 * ReadPlotFile on what lies on disk, be it a file, pipe, device, folder or socket. Refusals are
 * checked by the text of the PlotFileError, because its line number and wording are what tell one
 * failure from another. Malformed texts run through one parameterized test, and those about point
 * lines share a valid head. Reads that could block go through a detached thread with a time limit,
 * so that a hang becomes a failed expectation instead of a stalled run.
 */
#include "plot_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <fstream>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "test_scratch_folder.h"

namespace qor::plot {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An angular graph as the library writes it: three curves over three angles.
constexpr const char* kGoodFile =
    "ncurves= 3\n"
    "npoints= 3\n"
    "Angular properties \n"
    "Incidence Angle \n"
    "Transmittance / Reflectance \n"
    "Transm. Total \n"
    "Reflec. Total outdoor\n"
    "Reflec. Total indoor\n"
    "legpos= 16 16 \n"
    "90 0.0000 1.0000 1.0000 \n"
    "45 0.8123 0.0812 0.0790 \n"
    "0 0.8500 0.0750 0.0700 \n";

TEST(PlotFile, ReadsEveryPartOfAGoodFile) {
  const PlotData data = ParsePlotText(kGoodFile);
  // Most title and label lines of the text end in a blank; the parser trims it on the right, so
  // the expected strings have none.
  EXPECT_EQ(data.title, "Angular properties");
  EXPECT_EQ(data.xLabel, "Incidence Angle");
  EXPECT_EQ(data.yLabel, "Transmittance / Reflectance");
  EXPECT_THAT(data.curveLabels, ElementsAre("Transm. Total", "Reflec. Total outdoor", "Reflec. Total indoor"));
  EXPECT_EQ(data.legendPosition.x, 16);
  EXPECT_EQ(data.legendPosition.y, 16);
  // The x values stay in file order, here falling; the reader does not sort them.
  EXPECT_THAT(data.x, ElementsAre(90, 45, 0));
  // Fatal on purpose: the lines below index three curves.
  ASSERT_EQ(data.curves.size(), 3u);
  // Point lines are rows and curves are columns: "45 0.8123 0.0812 0.0790" adds 45 to x, 0.8123 to
  // curves[0], 0.0812 to curves[1] and 0.0790 to curves[2].
  EXPECT_THAT(data.curves[0], ElementsAre(0.0, 0.8123, 0.85));
  EXPECT_THAT(data.curves[1], ElementsAre(1.0, 0.0812, 0.075));
  EXPECT_THAT(data.curves[2], ElementsAre(1.0, 0.079, 0.07));
}

TEST(PlotFile, AcceptsWindowsLineEndsAndTrailingBlankLines) {
  // The '\r' before each '\n' is dropped with the line end. The two empty lines after the single
  // announced point must not count as further points.
  const PlotData data = ParsePlotText(
      "ncurves= 1\r\nnpoints= 1\r\nT\r\nx\r\ny\r\nc\r\nlegpos= 18 10 \r\n2500 0.5000 \r\n\r\n\n");
  EXPECT_EQ(data.title, "T");
  EXPECT_THAT(data.x, ElementsAre(2500));
  EXPECT_THAT(data.curves[0], ElementsAre(0.5));
}

// German number format has a decimal comma, so a parser that obeyed the locale would stop at the
// '.' of "0.8123".
TEST(PlotFile, ReadsPointsWhateverTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied before the switch, since the next setlocale call may overwrite the string that the
  // pointer refers to.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  const PlotData data = ParsePlotText(kGoodFile);
  // Restored before the expectation, because the locale belongs to the whole process and would
  // carry over into later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_THAT(data.curves[0], ElementsAre(0.0, 0.8123, 0.85));
}

// One refused text. The name also becomes the suffix of the test's name, so it must be unique and
// made of letters and digits.
struct BadFile {
  const char* name;
  std::string text;
  const char* message;  // part of the error's text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

// Lines 1 to 8 of a good file of two curves and two points.
const std::string kHead = "ncurves= 2\nnpoints= 2\nT\nx\ny\na\nb\nlegpos= 18 14 \n";

class PlotFileRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(PlotFileRefuses, WithAMessageThatSaysWhy) {
  try {
    ParsePlotText(GetParam().text);
    // FAIL records the failure and returns, so a text that is wrongly accepted does not reach the
    // handler below.
    FAIL() << "no error for " << GetParam().name;
  } catch (const PlotFileError& error) {
    EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotFileRefuses,
    ::testing::Values(
        BadFile{"Empty", "", "the file is empty"},
        BadFile{"OnlyBlanks", "  \n\n", "the file is empty"},
        BadFile{"NoCurveCount", "npoints= 2\n", "line 1: expected \"ncurves= \" and the number of curves"},
        BadFile{"CurveCountNotANumber", "ncurves= two\n", "line 1: expected \"ncurves= \""},
        BadFile{"NoCurves", "ncurves= 0\nnpoints= 2\n", "line 1: the file holds no curves"},
        BadFile{"NegativePoints", "ncurves= 1\nnpoints= -3\n", "line 2: the file holds no points"},
        BadFile{"HugeCount", "ncurves= 99999999999999999999999\n", "line 1: expected"},
        BadFile{"EndsInLabels", "ncurves= 3\nnpoints= 1\nT\nx\ny\na\n", "ends after line 6, where a curve label"},
        BadFile{"HugeCountEndsInLabels", "ncurves= 2000000000\nnpoints= 2000000000\nT\nx\ny\na\n",
                "ends after line 6"},
        BadFile{"NoLegendLine", "ncurves= 1\nnpoints= 1\nT\nx\ny\na\n1 2 \n", "line 7: expected \"legpos= \""},
        BadFile{"LegendWithOneNumber", "ncurves= 1\nnpoints= 1\nT\nx\ny\na\nlegpos= 18 \n1 2 \n",
                "line 7: expected \"legpos= \""},
        BadFile{"MissingPoint", kHead + "1 2 3 \n", "ends after line 9, where a point line"},
        BadFile{"MissingValue", kHead + "1 2 \n", "line 9: expected 3 numbers (the x value and 2 curve values), found 2"},
        BadFile{"ExtraValue", kHead + "1 2 3 4 \n", "line 9: expected 3 numbers (the x value and 2 curve values), found 4"},
        BadFile{"EmptyPointLine", kHead + "\n", "line 9: expected 3"},
        BadFile{"DecimalComma", kHead + "1 0,5 0.2 \n", "line 9: \",5\" is not a number"},
        BadFile{"Word", kHead + "1 2 3 \n1 abc 0.2 \n", "line 10: \"abc\" is not a number"},
        BadFile{"NotFinite", kHead + "1 nan 0.2 \n", "line 9: \"nan\" is not a finite number"},
        BadFile{"NearTheLargestDouble", kHead + "1 0.5 1.7e308 \n",
                "line 9: \"1.7e308\" is beyond what a plot can show (values up to 1e+300 in size)"},
        BadFile{"NegativeBeyondAPlot", kHead + "-2e300 0.5 0.2 \n", "line 9: \"-2e300\" is beyond what a plot can show"},
        BadFile{"MorePointsThanAnnounced", kHead + "1 2 3 \n4 5 6 \n\n7 8 9 \n",
                "line 12: more point lines than \"npoints= 2\" announces"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlotFile, HeadOfTheBadCasesIsItselfGood) {
  // The refusals above come from their point lines, not from the lines before them.
  EXPECT_NO_THROW(ParsePlotText(std::string(kHead) + "1 2 3 \n4 5 6 \n"));
}

TEST(PlotFile, ReadsAFileFromDiskAndNamesItWhenItIsBad) {
  EXPECT_EQ(ReadPlotFile(QORPLOT_TESTDATA "/spectral_graph.tmp").curveLabels.size(), 2u);
  const std::string cut = QORPLOT_TESTDATA "/cut_graph.tmp";  // "ncurves= 1" and nothing more
  try {
    ReadPlotFile(cut);
    ADD_FAILURE() << "no error for a cut file";
  } catch (const PlotFileError& error) {
    // The reader puts the absolute path in its message, so this comparison needs QORPLOT_TESTDATA
    // to be an absolute path itself.
    EXPECT_THAT(error.what(), HasSubstr("Cannot show the graph file \"" + cut + "\": the file ends after line 1"));
  }
}

TEST(PlotFile, AMissingFileSaysItCannotBeOpened) {
  // The inner handler checks the message and throws the error on, so that EXPECT_THROW can still
  // check its type. The system's own reason, in brackets after "opened", is left out of the
  // comparison.
  EXPECT_THROW(
      {
        try {
          ReadPlotFile("/nonexistent-folder/qorplot.tmp");
        } catch (const PlotFileError& error) {
          EXPECT_THAT(error.what(), HasSubstr("\"/nonexistent-folder/qorplot.tmp\": it cannot be opened"));
          throw;
        }
      },
      PlotFileError);
}

// A graph of that many curves over one point, with its labels and values.
std::string GraphOfCurves(long curves) {
  // Labels and values match the announced count, so above kMostCurves nothing but the limit can
  // refuse the text. For two curves the labels are "c0" and "c1" and the point line is "300 0.5000
  // 0.5000 ".
  std::string text = "ncurves= " + std::to_string(curves) + "\nnpoints= 1\nT\nx\ny\n";
  for (long c = 0; c < curves; ++c) text += "c" + std::to_string(c) + "\n";
  text += "legpos= 18 10 \n300 ";
  for (long c = 0; c < curves; ++c) text += "0.5000 ";
  return text + "\n";
}

TEST(PlotFile, HoldsAtMostTheCurvesAGraphShows) {
  // The limit itself is still accepted; the first count refused is 1001.
  EXPECT_EQ(ParsePlotText(GraphOfCurves(kMostCurves)).curves.size(), static_cast<std::size_t>(kMostCurves));
  try {
    ParsePlotText(GraphOfCurves(kMostCurves + 1));
    ADD_FAILURE() << "no error for too many curves";
  } catch (const PlotFileError& error) {
    EXPECT_STREQ(error.what(), "line 1: the file holds 1001 curves, more than the 1000 that a graph shows");
  }
}

// What ReadPlotFile says of the file: its message, or "read" when it read it. A read that has not
// ended within a second fails the test; it is left behind on its thread rather than waited for.
std::string OutcomeWithinASecond(const std::filesystem::path& file) {
  // Shared with the thread, which may outlive this call: after a timeout the promise must still
  // exist when the late read sets it.
  auto outcome = std::make_shared<std::promise<std::string>>();
  std::future<std::string> said = outcome->get_future();
  std::thread([file, outcome] {
    try {
      ReadPlotFile(file);
      outcome->set_value("read");
    } catch (const PlotFileError& error) {
      outcome->set_value(error.what());
    } catch (...) {
      // An exception leaving the thread's function would end the whole process; stored here, it is
      // thrown again by said.get() in the test.
      outcome->set_exception(std::current_exception());
    }
  }).detach();
  // Returning here does not block: a future obtained from a promise, unlike one from std::async,
  // does not wait in its destructor.
  if (said.wait_for(std::chrono::seconds(1)) != std::future_status::ready) return "still reading after a second";
  return said.get();
}

// A socket bound at the path, closed at the end of the scope (its name stays until the folder goes).
class BoundSocket {
public:
  explicit BoundSocket(const std::filesystem::path& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // string::copy writes no terminator; the zeroed address and the one byte held back supply it.
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    bound_ = fd_ >= 0 && bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~BoundSocket() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor a second time.
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;
  bool Bound() const { return bound_; }

private:
  int fd_;
  bool bound_ = false;
};

// None of these is opened in a way that could wait: a pipe without a writer, a device without end
// (linked to, as a user might leave it), a folder, a socket.
TEST(PlotFile, WhatIsNoRegularFileIsRefusedAtOnceAndNamed) {
  const qor::test::ScratchFolder folder("qorplot_file_kinds");
  const std::filesystem::path graph = folder / "qorplot.tmp";
  const std::string name = "Cannot show the graph file \"" + graph.string() + "\": ";

  ASSERT_EQ(mkfifo(graph.c_str(), 0600), 0);
  EXPECT_EQ(OutcomeWithinASecond(graph), name + "it is a named pipe, not a file");
  // Each kind takes the same name in turn, so the previous one has to go before the next can be
  // created.
  std::filesystem::remove(graph);

  std::filesystem::create_symlink("/dev/zero", graph);
  // The link is followed: the message names the device behind it, not the link. The remove below
  // deletes only the link.
  EXPECT_EQ(OutcomeWithinASecond(graph), name + "it is a device, not a file");
  std::filesystem::remove(graph);

  std::filesystem::create_directory(graph);
  EXPECT_EQ(OutcomeWithinASecond(graph), name + "it is a folder, not a file");
  std::filesystem::remove(graph);

  const BoundSocket socket(graph);
  ASSERT_TRUE(socket.Bound());
  EXPECT_EQ(OutcomeWithinASecond(graph), name + "it is a socket, not a file");
}

// A file of the largest size is read (here a good graph and blank lines up to it); one byte more is refused.
TEST(PlotFile, AFileBeyondTheLargestSizeIsRefusedUnread) {
  const qor::test::ScratchFolder folder("qorplot_file_size");
  const std::filesystem::path graph = folder / "qorplot.tmp";
  std::string text = kGoodFile;
  // Pads the graph with line ends to exactly 16 << 20 = 16777216 bytes, which the parser passes
  // over as trailing blank lines.
  text.resize(kLargestGraphFile, '\n');
  // The temporary stream is closed at the end of the statement, so the bytes are written out
  // before the read starts.
  std::ofstream(graph, std::ios::binary) << text;
  EXPECT_EQ(OutcomeWithinASecond(graph), "read");
  std::ofstream(graph, std::ios::binary | std::ios::app) << '\n';
  EXPECT_EQ(OutcomeWithinASecond(graph), "Cannot show the graph file \"" + graph.string() +
                                             "\": it is larger than the 16 MiB that a graph file may hold");
}

}  // namespace
}  // namespace qor::plot
