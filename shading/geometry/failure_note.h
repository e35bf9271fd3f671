#pragma once
// The reason of the last failure of a shading library's export on this thread. An export says only
// its non-zero result to its caller and the reason on standard error; the note keeps the reason,
// for every shading library of the process, so that its caller (the calculation library, or the
// dispatcher after a model run) can say why.

#include <string>

namespace qor::shading {

void NoteShadingFailure(const std::string& reason);
// The reason noted last on this thread, which is then cleared; "" when none was noted.
std::string TakeShadingFailure();

}  // namespace qor::shading
