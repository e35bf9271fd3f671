#pragma once
// The two steps that open and close every exported call: Connect makes the calling program's folder
// current, creates the per-call database object on the calculation database found there and reads
// the calculation context; Disconnect deletes the object again.

#include <string>

#include "entry/qor_db.h"

namespace qor::calc {

// Base name of the calculation database: the file is this name plus ".mdb", else ".mde".
extern const std::string DatabaseBaseName;

// The database object of the call, which CurrentDatabase then points to; called under the call's
// claim of the process (CallClaim), which refuses a call during another. Null when the call cannot
// connect: a database that another program holds beyond the wait, a QOR.mdb (or .mde) that is not a
// file but a folder, a named pipe or a device, a file that holds no database (empty, another kind of
// file, or damaged), a failed context read, no database beside the calling program, or a folder of
// the calling program that cannot be found or made current (each shown, at every call).
QorDB* Connect(const std::string& baseName);

// Deletes the database object and clears CurrentDatabase; warns when there is none.
void Disconnect();

}  // namespace qor::calc
