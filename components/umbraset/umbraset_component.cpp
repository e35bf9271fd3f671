// The component library Umbraset: the shading record and its spectrum.

#include <array>

#include "automation/component_server.h"
#include "umbraset/umbraset_types.h"
#include "umbraset_factories.h"

namespace qor::UmbrasetClass {
namespace {

constexpr std::array<automation::ComponentClass, 2> kClasses{{
    {kUmbrasetClassId, "UmbrasetClass.Umbraset", &NewUmbraset},
    {kSpectralDataClassId, "UmbrasetClass.SpectralData", &NewSpectralData},
}};

}  // namespace
}  // namespace qor::UmbrasetClass

QOR_COMPONENT_SERVER(qor::UmbrasetClass::kClasses);
