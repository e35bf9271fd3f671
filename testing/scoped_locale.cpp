/*
 * Saves the name of the current locale, switches to another and restores the saved one on
 * destruction.
 */
#include "scoped_locale.h"

#include <clocale>

namespace qor::test {

// previous_ is declared first, so the old name is copied before the second setlocale call can
// overwrite it.
ScopedLocale::ScopedLocale(const char* name)
    : previous_(std::setlocale(LC_ALL, nullptr)), active_(std::setlocale(LC_ALL, name) != nullptr) {}

ScopedLocale::~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

}  // namespace qor::test
