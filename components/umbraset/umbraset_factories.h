#pragma once
// The creators of the component's two classes, named in its class table.

#include <memory>

#include "automation/object.h"

namespace qor::UmbrasetClass {

std::unique_ptr<automation::Object> NewUmbraset();
std::unique_ptr<automation::Object> NewSpectralData();

}  // namespace qor::UmbrasetClass
