#include "plot_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "files/regular_file.h"
#include "format/number_format.h"

namespace qor::plot {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsBlankLine(std::string_view text) { return TrimRight(text).empty(); }

// The next blank-separated word of a text, for messages about it.
std::string FirstWord(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return std::string(text.substr(start, end - start));
}

// The lines of a text, read one after another with their numbers for messages.
class LineReader {
public:
  explicit LineReader(std::string_view text) : text_(text) {}

  std::string_view Next(const char* expected) {
    if (pos_ >= text_.size())
      throw PlotFileError("the file ends after line " + std::to_string(number_) + ", where " +
                          expected + " was expected");
    const std::size_t end = text_.find('\n', pos_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    std::string_view line = text_.substr(pos_, stop - pos_);
    pos_ = stop + 1;
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  bool OnlyBlankLinesLeft() const {
    for (std::size_t i = pos_; i < text_.size(); ++i)
      if (!IsBlank(text_[i]) && text_[i] != '\n') return false;
    return true;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw PlotFileError("line " + std::to_string(number_) + ": " + what);
  }

private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// The text after a key such as "ncurves=" at the start of a line; empty when the line lacks the key.
std::optional<std::string_view> AfterKey(std::string_view line, std::string_view key) {
  if (line.substr(0, key.size()) != key) return std::nullopt;
  return line.substr(key.size());
}

long ReadCount(LineReader& lines, std::string_view key, const char* what) {
  const std::string expected = "\"" + std::string(key) + " \" and the number of " + what;
  const std::string_view line = lines.Next(expected.c_str());
  const auto rest = AfterKey(line, key);
  const auto count = rest ? fmt::ParseLong(*rest) : std::nullopt;
  if (!count) lines.Fail("expected " + expected + ", found \"" + std::string(line) + "\"");
  if (*count < 1) lines.Fail("the file holds no " + std::string(what) + " (" + std::string(line) + ")");
  return *count;
}


LegendPosition ReadLegendPosition(LineReader& lines) {
  const char* expected = "\"legpos= \" and two whole numbers";
  const std::string_view line = lines.Next(expected);
  const auto rest = AfterKey(line, "legpos=");
  if (rest) {
    fmt::NumberScanner scanner(*rest);
    const auto x = scanner.NextLong();
    const auto y = scanner.NextLong();
    if (x && y && scanner.AtEnd()) return {*x, *y};
  }
  lines.Fail(std::string("expected ") + expected + ", found \"" + std::string(line) + "\"");
}

// One point line: the x value and one value per curve, all finite and within what a plot can show.
std::vector<double> ReadPoint(LineReader& lines, std::size_t curveCount) {
  const std::string_view line = lines.Next("a point line");
  fmt::NumberScanner scanner(line);
  std::vector<double> values;
  values.reserve(curveCount + 1);
  const std::string expectedCount = std::to_string(curveCount + 1) + " numbers (the x value and " +
                                    std::to_string(curveCount) + " curve values)";
  while (!scanner.AtEnd()) {
    const std::string word = FirstWord(scanner.Rest());
    const auto value = scanner.NextDouble();
    if (!value) lines.Fail("\"" + word + "\" is not a number");
    if (!std::isfinite(*value)) lines.Fail("\"" + word + "\" is not a finite number");
    if (std::fabs(*value) > kLargestPlotValue)
      lines.Fail("\"" + word + "\" is beyond what a plot can show (values up to " + fmt::Format("%g", kLargestPlotValue) +
                 " in size)");
    values.push_back(*value);
  }
  if (values.size() != curveCount + 1)
    lines.Fail("expected " + expectedCount + ", found " + std::to_string(values.size()));
  return values;
}

[[noreturn]] void RefuseForError(const char* what, int error) {
  throw PlotFileError(std::string("it cannot be ") + what + " (" + std::strerror(error) + ")");
}

// The text of the graph file, read once into one string. Only a regular file of at most
// kLargestGraphFile bytes is read: a named pipe would hold the open or the read waiting for a writer,
// a device such as /dev/zero would fill the memory.
std::string ReadGraphText(const std::filesystem::path& path) {
  files::FileRead read = files::ReadRegularFile(path.c_str(), kLargestGraphFile);
  if (read.outcome == files::FileRead::Outcome::NotOpened) {
    if (read.noFile) throw PlotFileError(std::string("it is ") + read.noFile + ", not a file");
    RefuseForError("opened", read.error);
  }
  if (read.outcome == files::FileRead::Outcome::NotRead) RefuseForError("read", read.error);
  if (!read.whole)
    throw PlotFileError("it is larger than the " + std::to_string(kLargestGraphFile >> 20) +
                        " MiB that a graph file may hold");
  return std::move(read.text);
}

}  // namespace

PlotData ParsePlotText(std::string_view text) {
  LineReader lines(text);
  if (lines.OnlyBlankLinesLeft()) throw PlotFileError("the file is empty");

  const long curveCount = ReadCount(lines, "ncurves=", "curves");
  const long pointCount = ReadCount(lines, "npoints=", "points");

  PlotData data;
  data.title = TrimRight(lines.Next("the title"));
  data.xLabel = TrimRight(lines.Next("the label of the x axis"));
  data.yLabel = TrimRight(lines.Next("the label of the y axis"));
  for (long c = 0; c < curveCount; ++c) data.curveLabels.emplace_back(TrimRight(lines.Next("a curve label")));
  // Only now: a count that the label lines do not bear out is named as the file ending early.
  if (curveCount > kMostCurves)
    throw PlotFileError("line 1: the file holds " + std::to_string(curveCount) + " curves, more than the " +
                        std::to_string(kMostCurves) + " that a graph shows");
  data.legendPosition = ReadLegendPosition(lines);

  // Sized only now: every curve has a label line behind it, so a wrong count cannot ask for much.
  data.curves.resize(data.curveLabels.size());
  for (long p = 0; p < pointCount; ++p) {
    const std::vector<double> point = ReadPoint(lines, data.curves.size());
    data.x.push_back(point[0]);
    for (std::size_t c = 0; c < data.curves.size(); ++c) data.curves[c].push_back(point[c + 1]);
  }
  if (!lines.OnlyBlankLinesLeft()) {
    while (IsBlankLine(lines.Next("a point line"))) {
    }
    lines.Fail("more point lines than \"npoints= " + std::to_string(pointCount) + "\" announces");
  }
  return data;
}

PlotData ReadPlotFile(const std::filesystem::path& path) {
  const std::string name = "Cannot show the graph file \"" + std::filesystem::absolute(path).string() + "\": ";
  try {
    return ParsePlotText(ReadGraphText(path));
  } catch (const PlotFileError& error) {
    throw PlotFileError(name + error.what());
  }
}

}  // namespace qor::plot
