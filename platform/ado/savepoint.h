#pragma once
// A savepoint as a guard: the changes made on the connection while it lives are kept by Release
// and taken back when the guard ends without it (also when an exception leaves the scope).

#include <string>

#include "ado/connection.h"

namespace qor::ado {

class Savepoint {
public:
  explicit Savepoint(Connection& connection);  // throws Error
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;

  void Release();   // keeps the changes; throws Error
  void Rollback();  // takes the changes back; throws Error

private:
  Connection& connection_;
  std::string name_;
  bool open_ = true;
};

}  // namespace qor::ado
