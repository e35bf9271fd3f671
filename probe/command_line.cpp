/*
 * Turns the driver's argument text into an object word, a function word and two 16-bit numbers,
 * and looks the words up in a fixed table of commands. ReadCommandLine splits and converts without
 * ever failing, so bad input shows up later as an unknown pair or as zeros. The same table feeds
 * the usage text, so a new row there appears in the help by itself.
 */
#include "command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iomanip>
#include <sstream>
#include <vector>

namespace probe {
namespace {

// The views point into text, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    // Trailing white space leaves start at the end of the text; without this test it would add an
    // empty word.
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  return words;
}

// A decimal number with an optional sign, taken modulo 65536 digit by digit so that no length of
// number overflows; 0 for anything else.
std::uint16_t Low16Bits(std::string_view word) {
  const bool negative = !word.empty() && word.front() == '-';
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
  // A sign alone counts as no number.
  if (word.empty()) return 0;
  std::uint32_t value = 0;
  for (char c : word) {
    // One wrong character voids the whole number: 7x gives 0, not 7.
    if (c < '0' || c > '9') return 0;
    // The value stays below 65536, so times ten plus a digit is at most 655359 and fits 32 bits.
    // 70000 goes 7, 70, 700, 7000 and then 70000 - 65536 = 4464.
    value = (value * 10 + static_cast<std::uint32_t>(c - '0')) % 65536;
  }
  // -1 becomes 65535. The second modulo is for a value of 0, where 65536 - 0 would not fit 16
  // bits.
  return static_cast<std::uint16_t>(negative ? (65536 - value) % 65536 : value);
}

// The commands are the numbers of the Command enum in commands.h, written out here; a change there
// has to be repeated in this table.
struct Pair {
  const char* object;
  const char* function;
  int command;
};

// In the order of lookup; the first match wins.
constexpr std::array<Pair, 16> kPairs = {{
    {"Pane", "CalcRC", 121},
    {"Pane", "CalcAll", 121},
    {"Pane", "CreateGraph", 122},
    {"Pane", "CreateTable", 123},
    {"Pane", "CreateReport", 124},
    {"Shading", "CalcAll", 141},
    {"Shading", "CreateGraph", 142},
    {"Shading", "CreateTable", 143},
    {"Shading", "CreateReport", 144},
    {"Layer", "CalcRC", 111},
    {"Transparent_System", "CreateGraph", 132},
    {"Transparent_System", "CreateTable", 133},
    {"Transparent_System", "CreateTableSolAbs", 134},
    {"Transparent_System", "CalcAll", 131},
    {"Window_System", "CalcAll", 153},
    {"Window_System", "CreateTableSolAbs", 135},
}};

}  // namespace

CommandLine ReadCommandLine(std::string_view text) {
  const std::vector<std::string_view> words = Words(text);
  CommandLine line;
  if (words.size() > 0) line.object = words[0];
  if (words.size() > 1) line.function = words[1];
  if (words.size() > 2) line.id = Low16Bits(words[2]);
  if (words.size() > 3) line.flags = Low16Bits(words[3]);
  return line;
}

std::optional<int> CommandOfPair(const std::string& object, const std::string& function) {
  for (const Pair& pair : kPairs)
    if (object == pair.object && function == pair.function) return pair.command;
  return std::nullopt;
}

// The flags are widened before the shift, since a 16-bit value would be promoted to a signed int
// and 32768 or more would reach its sign bit. Flags 3 and id 7 give 3 * 65536 + 7 = 196615.
std::uint32_t CommandParameter(const CommandLine& line) {
  return static_cast<std::uint32_t>(line.flags) << 16 | line.id;
}

std::string UnknownPairText(const std::string& object, const std::string& function) {
  return "TableName   : " + object + "\n FunctionName : " + function +
         "\n are not correct \n Please contact the QOR team";
}

bool AsksForUsage(std::string_view firstWord) { return firstWord == "--help" || firstWord == "-h"; }

std::string UsageLine() { return "usage: qorprobe OBJECT FUNCTION ID FLAGS   (qorprobe --help lists the words)\n"; }

std::string Usage() {
  std::ostringstream text;
  text << "usage: qorprobe OBJECT FUNCTION ID FLAGS\n"
          "Calls one export of the calculation library on record ID of the QOR.mdb beside the program,\n"
          "then ends with exit code 0. Without arguments it shows its window with the menu, which needs\n"
          "a display.\n\n";
  // The functions of each object, objects in the order they are first looked up.
  std::vector<std::pair<std::string, std::string>> rows;
  for (const Pair& pair : kPairs) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == pair.object; });
    // insert may move the rows, so the iterator is taken from its result.
    if (row == rows.end()) row = rows.insert(rows.end(), {pair.object, ""});
    row->second += (row->second.empty() ? "" : " ") + std::string(pair.function);
  }
  text << std::left << std::setw(20) << "OBJECT" << "FUNCTION\n";
  // std::left stays in force but setw holds for one item only, so it is repeated for each row.
  for (const auto& [object, functions] : rows) text << std::setw(20) << object << functions << "\n";
  text << "\n"
          "The words are compared exactly, letter case included; Pane CalcAll is Pane CalcRC, and\n"
          "Layer CalcRC works on shading 6 whatever ID says. FLAGS is a bit word: for graphs, tables\n"
          "and the CalcAll of systems 1 asks for angular and 2 for spectral output, and 4 (systems) for\n"
          "the grid of 19 angles; for reports it is the section word; for CreateTableSolAbs the section\n"
          "word, plus 8192 for the 19 angles. ID and FLAGS are taken modulo 65536; both 0 or missing\n"
          "stand for the defaults of the menu.\n";
  return text.str();
}

}  // namespace probe
