#pragma once
// Tests: another program that holds a database with an exclusive lock, which stops reading as well
// as writing, from the construction until Release or the end; and the words that name such a
// database in a box once the manager has waited 300 milliseconds for it.

#include <filesystem>
#include <string>

#include "ado/connection.h"

namespace qor::dbm::testing {

class ExclusiveHold {
public:
  explicit ExclusiveHold(const std::filesystem::path& database) {
    connection_.Open("Data Source=" + database.string());
    connection_.Execute("BEGIN EXCLUSIVE;");
  }
  ~ExclusiveHold() { Release(); }
  ExclusiveHold(const ExclusiveHold&) = delete;
  ExclusiveHold& operator=(const ExclusiveHold&) = delete;

  void Release() {
    if (connection_.InTransaction()) connection_.Execute("ROLLBACK;");
  }

private:
  ado::Connection connection_;
};

inline constexpr int kHeldWaitMs = 300;

inline std::string HeldText(const std::filesystem::path& database,
                            const std::string& consequence = "nothing is changed") {
  return "The database " + database.string() +
         " is held by another program and did not become free within 300 milliseconds: " + consequence + ".";
}

}  // namespace qor::dbm::testing
