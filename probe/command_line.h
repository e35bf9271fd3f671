#pragma once
// The driver's command line: an object word, a function word, an id and a flag word. A known pair of
// words names a command; the id and the flags travel together in one 32-bit command parameter.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace probe {

struct CommandLine {
  std::string object;
  std::string function;
  std::uint16_t id = 0;     // the number taken modulo 65536; 0 when missing or not a decimal number
  std::uint16_t flags = 0;  // likewise
};

// Reads the text after the program name: two words and two numbers separated by white space; words
// are read whole, whatever their length; anything after the second number is ignored.
CommandLine ReadCommandLine(std::string_view text);

// The command of a pair of words (exact comparison, letter case included); empty when the pair is unknown.
std::optional<int> CommandOfPair(const std::string& object, const std::string& function);

// The command parameter: the id in the low 16 bits, the flags in the high 16 bits.
std::uint32_t CommandParameter(const CommandLine& line);

// The text of the warning box for an unknown pair.
std::string UnknownPairText(const std::string& object, const std::string& function);

// "--help" or "-h": the usage is asked for.
bool AsksForUsage(std::string_view firstWord);

// The one line of the usage, shown after the warning for an unknown pair.
std::string UsageLine();

// The usage: its line, the table of words and what the numbers mean.
std::string Usage();

}  // namespace probe
