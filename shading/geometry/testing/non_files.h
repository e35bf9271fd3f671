#pragma once
// Test support of the shading models: what may stand at the fixed name of an exchange file instead of
// a file, for the tests that such a name is refused at once and left as it is (the support that every
// folder's tests share, under the shading's name).

#include "files/testing/non_files.h"

namespace qor::shading::testing {

using qor::files::testing::KindOf;
using qor::files::testing::kNonFiles;
using qor::files::testing::NonFile;
using qor::files::testing::Place;
using qor::files::testing::ReturnsAtOnce;
using qor::files::testing::StillThere;

}  // namespace qor::shading::testing
