#pragma once
// QOR_DatabaseInterface: the database manager's one way into a database, one object for the whole
// run. It keeps no connection: every operation takes the open connection of a data source, opens the
// record sets it needs on it and closes them before it returns.
//
// Errors of the database reach the caller as ado::Error, number and description unchanged.

#include <cstdint>
#include <string>

#include "ado/connection.h"

namespace qor::dbm {

class QOR_DatabaseInterface {
public:
  // The identifier of the group, frame type or supplier of that name (letter case aside), added
  // first when the database has none.
  std::int32_t InsertGroup(const std::string& name, ado::Connection& connection);
  std::int32_t InsertFrameType(const std::string& name, ado::Connection& connection);
  std::int32_t InsertSupplier(const std::string& name, ado::Connection& connection);
};

}  // namespace qor::dbm
