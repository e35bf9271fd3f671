#pragma once
// The C library's locale (every category) set for a test, the previous one back when the guard ends.
// The tests rely on the locales that scripts/install-deps.sh generates (de_DE.UTF-8, tr_TR.UTF-8); a
// test checks Active(), so that a missing locale fails it instead of leaving it to pass under the C
// locale.

#include <string>

namespace qor::test {

// Under it glibc's tolower('I') is 'I' and toupper('i') is 'i': 'I' and 'i' are not each other's case.
inline constexpr char kTurkishLocale[] = "tr_TR.UTF-8";

class ScopedLocale {
public:
  explicit ScopedLocale(const char* name);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  bool Active() const { return active_; }

private:
  std::string previous_;
  bool active_;
};

}  // namespace qor::test
