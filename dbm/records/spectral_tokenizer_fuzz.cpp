// Fuzz target of the spectral text tokenizer: every scan makes progress and stays inside the text,
// and a malformed comment is the only way to fail.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/testing/fuzz_expectation.h"
#include "records/spectral_tokenizer.h"

using namespace qor::dbm;
using namespace qor::dbm::SpectralText;

namespace {

// Reads the whole text with one of the two token functions. Each result other than EndOfText must
// have cut at least one character, or this loop would not end.
void Walk(std::string_view text, bool skipLineEnds) {
  std::string_view rest = text;
  for (;;) {
    const std::size_t before = rest.size();
    std::string_view token;
    const TokenKind kind = skipLineEnds ? NextTokenSkippingLineEnds(rest, token) : NextToken(rest, token);
    // Empty tokens are left out, since a default string_view does not point into the text.
    if (!token.empty() && (token.data() < text.data() || token.data() + token.size() > text.data() + text.size())) {
      fuzzing::Finding("token outside the text");
    }
    // Returns before the progress check, because EndOfText on an exhausted text cuts nothing.
    if (kind == TokenKind::EndOfText) return;
    if (rest.size() >= before) fuzzing::Finding("a scan did not move on");
    if (kind == TokenKind::EqualSign && token != "=") fuzzing::Finding("equal sign token");
    if (kind == TokenKind::Token && token.empty()) fuzzing::Finding("empty token");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    // A malformed comment throws out of this first walk, and the steps below are then skipped for
    // that input.
    Walk(text, false);
    Walk(text, true);
    std::string_view rest = text;
    while (SkipToLineEnd(rest) != TokenKind::EndOfText) {
    }
    ForEachComment(text, [](std::string_view comment) {
      if (comment.size() < 2 || comment.front() != '{' || comment.back() != '}') fuzzing::Finding("comment braces");
      // The result is dropped; the call only has to get through every comment found.
      SplitComment(comment);
    });
  } catch (const qor::automation::AutomationError& error) {
    // The comment error is the one code on the list of expected errors.
    fuzzing::ExpectDocumentedError(error, {kCommentError});
  }
  return 0;
}
