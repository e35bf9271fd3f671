/*
 * Turns the words after the program name into Options, or throws UsageError with a message for the
 * user. ParseArguments walks the words once and passes a size on to ParseSize; the rule that ties
 * --size to --png is checked after the walk, so the two may come in either order.
 */
#include "command_line.h"

#include "format/number_format.h"

namespace qor::plot {
namespace {

constexpr long kMinSide = 64;
constexpr long kMaxSide = 10000;

void ParseSize(const std::string& text, Options& options) {
  const std::size_t cross = text.find('x');
  const auto width = cross == std::string::npos ? std::nullopt : fmt::ParseLong(text.substr(0, cross));
  const auto height = cross == std::string::npos ? std::nullopt : fmt::ParseLong(text.substr(cross + 1));
  // A side that is no number is refused like one out of range; the upper bound also keeps the
  // casts to int below from losing anything.
  const auto fits = [](const std::optional<long>& side) { return side && *side >= kMinSide && *side <= kMaxSide; };
  if (!fits(width) || !fits(height))
    throw UsageError("--size wants WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " +
                     std::to_string(kMaxSide) + ", not \"" + text + "\"");
  options.width = static_cast<int>(*width);
  options.height = static_cast<int>(*height);
}

}  // namespace

std::string Usage() {
  return "usage: qorplot                          show ./qorplot.tmp in a window\n"
         "       qorplot --png FILE [--size WxH]  write ./qorplot.tmp as a PNG picture of W x H pixels\n"
         "                                        (default " +
         std::to_string(kDefaultWidth) + "x" + std::to_string(kDefaultHeight) + ", each side " +
         std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + ")\n"
         "       qorplot --help                   print this usage\n";
}

Options ParseArguments(const std::vector<std::string>& arguments) {
  Options options;
  // Help counts only as the sole argument; beside others it reaches the loop and is refused as
  // unexpected.
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    options.help = true;
    return options;
  }
  bool sizeGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    // A flag without a value after it, or given twice, falls through to the error branch. The next
    // word is taken as the value whatever it looks like, so "--png --size" names a file called
    // --size.
    if (argument == "--png" && hasValue && !options.toPng) {
      options.toPng = true;
      options.pngFile = arguments[++i];
    } else if (argument == "--size" && hasValue && !sizeGiven) {
      sizeGiven = true;
      ParseSize(arguments[++i], options);
    } else {
      throw UsageError("unexpected argument \"" + argument + "\"");
    }
  }
  if (sizeGiven && !options.toPng) throw UsageError("--size goes with --png");
  if (options.toPng && options.pngFile.empty()) throw UsageError("--png wants the name of the picture file");
  return options;
}

}  // namespace qor::plot
