#include "umbrex/shading_devices.h"

#include "foldrix/pleated_blinds.h"
#include "geometry/shading_failure.h"
#include "slatrix/venetian_blinds.h"
#include "umbrex/shading_dispatcher.h"

int ShadingDevices() {
  return qor::shading::RunExported("ShadingDevices",
                                   [] { qor::shading::DispatchShadingRequest({VenetianBlinds, PleatedBlinds}); });
}

int CleanFiles() { return qor::shading::DeleteExchangeFiles(); }
