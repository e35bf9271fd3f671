/*
 * Checks the tokenizer on short literal texts, mostly by running it to the end of the text and
 * comparing the whole sequence of kinds and tokens. Further tests look at what a call leaves in
 * the text and at the end position of a scan, then at malformed comments, the comment search and
 * the split into key and value. Raises compares an error's number, description and source, so the
 * messages are pinned along with the code.
 */
#include "spectral_tokenizer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "automation/expect_error.h"

namespace qor::dbm::SpectralText {
namespace {

using automation::Raises;

// The token is copied into a string, so a step stays valid without the scanned text; the defaulted
// comparison lets whole vectors of steps be compared.
struct Step {
  TokenKind kind;
  std::string token;
  bool operator==(const Step&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
  return out << static_cast<int>(step.kind) << ":\"" << step.token << "\"";
}

constexpr TokenKind T = TokenKind::Token, L = TokenKind::EndOfLine, E = TokenKind::EqualSign,
                    X = TokenKind::EndOfText;

// The results of NextToken (or NextTokenSkippingLineEnds) until the end of the text.
std::vector<Step> Steps(std::string_view text, bool skipLineEnds = false) {
  std::vector<Step> steps;
  // The limit of 100 steps turns a scan that stops moving into a failed comparison instead of an
  // endless loop.
  for (int guard = 0; guard < 100; ++guard) {
    std::string_view token;
    const TokenKind kind = skipLineEnds ? NextTokenSkippingLineEnds(text, token) : NextToken(text, token);
    steps.push_back({kind, std::string(token)});
    if (kind == X) break;
  }
  return steps;
}

TEST(Tokenizer, TokenSequences) {
  struct Case {
    const char* text;
    std::vector<Step> steps;
  };
  // A comment alone separates two values ("0.30{x}0.89"), CR LF gives two line ends, yet a comment
  // with CR LF inside gives just one.
  const Case cases[] = {
      {"", {{X, ""}}},
      {" \t {single line} \t", {{X, ""}}},
      {"tir=0.5", {{T, "tir"}, {E, "="}, {T, "0.5"}, {X, ""}}},
      {"tir = 0.5 x", {{T, "tir"}, {E, "="}, {T, "0.5"}, {T, "x"}, {X, ""}}},
      {"0.30{x}0.89", {{T, "0.30"}, {T, "0.89"}, {X, ""}}},
      {"  \r\nab", {{L, ""}, {L, ""}, {T, "ab"}, {X, ""}}},
      {"a\rb\nc", {{T, "a"}, {L, ""}, {T, "b"}, {L, ""}, {T, "c"}, {X, ""}}},
      {"a {x\r\ny} b", {{T, "a"}, {L, ""}, {T, "b"}, {X, ""}}},
      {"a{x\ny}b", {{T, "a"}, {L, ""}, {T, "b"}, {X, ""}}},
      {"e=,3", {{T, "e"}, {E, "="}, {T, ",3"}, {X, ""}}},
      {"==", {{E, "="}, {E, "="}, {X, ""}}},
      {"0.3\t0.8  *", {{T, "0.3"}, {T, "0.8"}, {T, "*"}, {X, ""}}},
      {"Optifloat\xE2\x84\xA2 x", {{T, "Optifloat\xE2\x84\xA2"}, {T, "x"}, {X, ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Steps(c.text), c.steps) << '"' << c.text << '"';
}

TEST(Tokenizer, SkippingLineEndsConsumesThem) {
  EXPECT_EQ(Steps("  \r\nab", true), (std::vector<Step>{{T, "ab"}, {X, ""}}));
  // Two LFs, a comment spanning lines and a CR LF are passed before "x"; the LF after "=" is
  // passed as well, so only the end of the text follows.
  EXPECT_EQ(Steps("\n\n{a\nb}\r\n x = \n", true), (std::vector<Step>{{T, "x"}, {E, "="}, {X, ""}}));
  std::string_view rest = "\r\n\r\n  ab cd";
  const Scan scan = ScanTokenSkippingLineEnds(rest);
  EXPECT_EQ(scan.kind, T);
  EXPECT_EQ(scan.token, "ab");
  EXPECT_EQ(rest, "  ab cd");  // the line ends are cut, the token is not
}

TEST(Tokenizer, ScanTokenTellsWhereTheTokenEnds) {
  const Scan token = ScanToken("  ab{c} d");
  // Two blanks and "ab" make the end 4.
  EXPECT_EQ(token.kind, T);
  EXPECT_EQ(token.end, 4u);  // at the "{": the comment stays for the next scan
  // One blank and the six characters of the comment, CR and LF included, make the end 7.
  const Scan comment = ScanToken(" {a\r\nb}c");
  EXPECT_EQ(comment.kind, L);
  EXPECT_EQ(comment.end, 7u);  // just past the "}"
  EXPECT_EQ(ScanToken("abc").end, 3u);
}

TEST(Tokenizer, SkipToLineEndDropsTheRestOfTheLine) {
  std::string_view rest = "a = b {c} d\r\nnext";
  EXPECT_EQ(SkipToLineEnd(rest), L);
  // Only the CR was cut; the LF is a line end of its own and is still to come.
  EXPECT_EQ(rest, "\nnext");
  rest = "a b";
  EXPECT_EQ(SkipToLineEnd(rest), X);
  EXPECT_EQ(rest, "");
  rest = "a {x\ny} b";
  EXPECT_EQ(SkipToLineEnd(rest), L);
  // The comment served as the line end, so "b" starts the next line.
  EXPECT_EQ(rest, " b");
}

TEST(Tokenizer, MalformedCommentsRaiseTheCommentErrorWithItsMessage) {
  const automation::ExpectedError stray{kCommentError, kStrayClosingBrace, kStrayClosingBrace};
  const automation::ExpectedError unclosed{kCommentError, kUnclosedComment, kUnclosedComment};
  EXPECT_EQ(kCommentError, 0x800403E7u);
  // In "ab{ {" the error comes while "ab" is being read, because the comment touching a token is
  // checked along with it.
  for (const char* text : {"}", "a}", "a } b", "{ a { b } }", "ab{ {"}) {
    EXPECT_TRUE(Raises([&] { Steps(text); }, stray)) << text;
  }
  // Line ends do not close a comment, as "a {\r\n" shows.
  for (const char* text : {"{abc", "ab{c", "a {\r\n"}) {
    EXPECT_TRUE(Raises([&] { Steps(text); }, unclosed)) << text;
  }
  // The comment search applies the same brace rules as the token scan, also between and behind
  // comments.
  EXPECT_TRUE(Raises([] { ForEachComment("{a} x } {b}", [](std::string_view) {}); }, stray));
  EXPECT_TRUE(Raises([] { ForEachComment("rows {a", [](std::string_view) {}); }, unclosed));
}

TEST(Tokenizer, ReadCommentKeepsBracesAndLineEnds) {
  const Comment comment = ReadComment("{ a\r\nb } rest");
  EXPECT_EQ(comment.text, "{ a\r\nb }");
  EXPECT_TRUE(comment.spansLineEnd);
  EXPECT_FALSE(ReadComment("{}").spansLineEnd);
  // A text that does not begin with "{" is a wrong call, not a malformed comment, hence error 5
  // instead of the comment error.
  EXPECT_TRUE(Raises([] { ReadComment("x{}"); }, {5, "Invalid procedure call or argument", "QorDBM"}));
}

TEST(Tokenizer, EveryCommentIsFoundWhereverItStands) {
  // The wide gap puts comments thousands of characters from the start and from each other, so a
  // search limited to the beginning or to one line would miss some.
  const std::string gap(5000, ' ');
  const std::string text = "{first}" + gap + "0.3 0.8{second}\n" + gap + "{third}";
  std::vector<std::string> comments;
  ForEachComment(text, [&](std::string_view comment) { comments.emplace_back(comment); });
  EXPECT_EQ(comments, (std::vector<std::string>{"{first}", "{second}", "{third}"}));

  const std::string late = gap + "{late}x";
  const auto found = FindComment(late);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->comment.text, "{late}");
  // The end is the 5000 blanks plus the six characters of "{late}", which leaves the "x" behind
  // it.
  EXPECT_EQ(found->end, gap.size() + 6);
  EXPECT_FALSE(FindComment("no comment").has_value());
}

TEST(Tokenizer, SplitCommentAtTheFirstColonTrimmingBlanksAndTabs) {
  using Split = std::optional<std::pair<std::string_view, std::string_view>>;
  // An empty key or value still yields a pair; only a comment without a colon yields none. Later
  // colons belong to the value, so "a: b" stays whole.
  EXPECT_EQ(SplitComment("{ Product Name: Clear }"), (Split{{"Product Name", "Clear"}}));
  EXPECT_EQ(SplitComment("{ Description: a: b }"), (Split{{"Description", "a: b"}}));
  EXPECT_EQ(SplitComment("{\tManufacturer:\tGeneric\t}"), (Split{{"Manufacturer", "Generic"}}));
  EXPECT_EQ(SplitComment("{ Uses:  }"), (Split{{"Uses", ""}}));
  EXPECT_EQ(SplitComment("{ : x }"), (Split{{"", "x"}}));
  EXPECT_EQ(SplitComment("{ Type:\r\n Coated\r\n}"), (Split{{"Type", "Coated"}}));
  EXPECT_EQ(SplitComment("{Units}"), Split{});
}

}  // namespace
}  // namespace qor::dbm::SpectralText
