/*
 * Pins down the parsing of the command line and the packing of its numbers: splitting at white
 * space, numbers modulo 65536, zeros for missing or malformed ones, and words of any length.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace {

using probe::ReadCommandLine;

TEST(ReadCommandLine, WordsAndNumbers) {
  struct Case {
    const char* text;
    const char* object;
    const char* function;
    std::uint16_t id, flags;
  };
  // 123456789 is 1883 * 65536 + 52501. The 26 nines are one less than a power of ten that 65536
  // divides, which leaves 65535, the same as -1.
  const Case cases[] = {
      {"Pane CalcRC 7 0", "Pane", "CalcRC", 7, 0},
      {"  Pane\tCalcRC \t 7\t  3  ", "Pane", "CalcRC", 7, 3},
      {"Pane CalcRC 7 3 99 more words", "Pane", "CalcRC", 7, 3},  // the rest is ignored
      {"Pane CalcRC 65537 65539", "Pane", "CalcRC", 1, 3},       // modulo 65536
      {"Pane CalcRC 123456789 70000", "Pane", "CalcRC", 52501, 4464},
      {"Pane CalcRC 99999999999999999999999999 +8", "Pane", "CalcRC", 65535, 8},  // no overflow
      {"Pane CalcRC -1 -65536", "Pane", "CalcRC", 65535, 0},
      {"Pane CalcRC", "Pane", "CalcRC", 0, 0},  // missing numbers
      {"Pane CalcRC 7", "Pane", "CalcRC", 7, 0},
      {"Pane CalcRC x7 7x", "Pane", "CalcRC", 0, 0},  // not decimal numbers
      {"Pane CalcRC 0x10 1e3", "Pane", "CalcRC", 0, 0},
      {"Pane CalcRC - +", "Pane", "CalcRC", 0, 0},
      {"Pane", "Pane", "", 0, 0},
      {"", "", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const probe::CommandLine line = ReadCommandLine(c.text);
    EXPECT_EQ(line.object, c.object);
    EXPECT_EQ(line.function, c.function);
    EXPECT_EQ(line.id, c.id);
    EXPECT_EQ(line.flags, c.flags);
  }
}

TEST(ReadCommandLine, WordsOfAnyLengthAreReadWhole) {
  const std::string object(300, 'O'), function(1000, 'F');
  // The joined string lives only until the end of this statement; the result can be used
  // afterwards because CommandLine holds its own strings.
  const probe::CommandLine line = ReadCommandLine(object + " " + function + " 4 5");
  EXPECT_EQ(line.object, object);
  EXPECT_EQ(line.function, function);
  EXPECT_EQ(line.id, 4);
  EXPECT_EQ(line.flags, 5);
}

TEST(CommandParameter, IdInTheLowAndFlagsInTheHighBits) {
  // 8195 is 8192 + 3, a flag word with a high bit set; the packed value is 537067532.
  EXPECT_EQ(probe::CommandParameter({"", "", 12, 8195}), 8195u * 65536u + 12u);
  EXPECT_EQ(probe::CommandParameter({"", "", 0, 0}), 0u);
}

}  // namespace
