#pragma once
// Whether programs other than this one hold locks on a file. The engine's locks are POSIX record
// locks, and the system tells a process of the locks of other processes that stand in the way of a
// lock it asks about (F_GETLK), never of its own: a database that is locked although no other
// program holds a lock on it is held by this program itself, through another of its connections.
// The file is asked through a descriptor that this program has open on it already: opening and
// closing one of its own would drop every lock that this program holds on the file.

#include <string>

namespace qor::ado {

enum class OtherProgramsLocks {
  Held,     // another program holds a lock on some byte of the file
  None,     // no other program does
  Unknown,  // the file is not open in this program, or its descriptors cannot be listed (no /proc)
};

OtherProgramsLocks LocksOfOtherPrograms(const std::string& path);

}  // namespace qor::ado
