#pragma once
// The two steps that open and close every exported call: Connect makes the calling program's folder
// current, creates the per-call database object on the calculation database found there and reads
// the calculation context; Disconnect deletes the object again.

#include <string>

#include "records/qor_db.h"  // CurrentDatabase: while it is set every exported call is refused

namespace qor::calc {

// 1 when the database object exists and the context has been read, else 0 (already shown, or silent
// when there is no database beside the calling program).
int Connect(const std::string& baseName);

// Deletes the database object and clears CurrentDatabase; warns when there is none.
void Disconnect();

}  // namespace qor::calc
