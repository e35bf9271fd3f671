/*
 * Checks the splitting against a table of texts, then texts that must give no result, then that
 * splitting undoes quoting. The functions keep no state, so the cases may stand in any order.
 * Failure messages put the text in brackets, which shows blanks at its ends.
 */
#include "process/shell_words.h"

#include <gtest/gtest.h>

namespace qor::process {
namespace {

using Words = std::vector<std::string>;

TEST(ShellWords, AreSplitAndUnquotedAsAShellDoes) {
  struct Case {
    const char* text;
    Words words;
  };
  const Case cases[] = {
      {"gedit", {"gedit"}},
      {"  gedit\t--new-window\n-s  ", {"gedit", "--new-window", "-s"}},
      {"", {}},
      {" \t\n", {}},
      {"\"/opt/My Editor/edit\" -n", {"/opt/My Editor/edit", "-n"}},
      {"'/opt/My Editor/edit'", {"/opt/My Editor/edit"}},
      {"/opt/My\\ Editor/edit", {"/opt/My Editor/edit"}},
      {"/opt/\"My \"'Editor'/edit", {"/opt/My Editor/edit"}},
      {"'it'\\''s' \"a\\\"b\\\\c\\$d\\`e\\x\"", {"it's", "a\"b\\c$d`e\\x"}},
      {"'a\\b\"c'", {"a\\b\"c"}},
      {"\"\" a '' b\"\"c", {"", "a", "", "bc"}},
      {"a\\\nb \\\n c", {"ab", "c"}},
      {"\"a\\\nb\"", {"ab"}},
      {"\\\\ \\' \\\"", {"\\", "'", "\""}},
      {"$HOME/edit ~/x *.txt a;b c|d $(rm)", {"$HOME/edit", "~/x", "*.txt", "a;b", "c|d", "$(rm)"}},
  };
  // The optional is compared with a plain vector, so a missing result fails even where no words
  // are expected.
  for (const Case& c : cases) EXPECT_EQ(SplitShellWords(c.text), c.words) << '[' << c.text << ']';
}

TEST(ShellWords, IncompleteQuotingIsNoWords) {
  // The fourth text ends in an escaped quote, which leaves its double quotes open.
  for (const char* text : {"\"/opt/My Editor/edit", "'edit", "edit\\", "a \"b\\\"", "'a'\"", "\"a'"})
    EXPECT_FALSE(SplitShellWords(text).has_value()) << '[' << text << ']';
}

TEST(ShellWords, AQuotedWordIsReadBackAsItWas) {
  for (const char* word : {"gedit", "/usr/bin/x-1.2_a@b%c+d=e:f,g", "", "/opt/My Editor/edit", "it's", "a\"b",
                           "\\", "$HOME", "tab\there", "line\nfeed", "*", "~"})
    EXPECT_EQ(SplitShellWords(QuoteShellWord(word)), Words{word}) << '[' << word << ']';
  // Reading back would also succeed if every word were quoted; these lines fix the exact form.
  EXPECT_EQ(QuoteShellWord("/usr/bin/gedit"), "/usr/bin/gedit");
  EXPECT_EQ(QuoteShellWord("/opt/My Editor/edit"), "'/opt/My Editor/edit'");
  EXPECT_EQ(QuoteShellWord("it's"), "'it'\\''s'");
}

}  // namespace
}  // namespace qor::process
