#include "umbrex/shading_devices.h"

#include "foldrix/pleated_blinds.h"
#include "geometry/exchange_lock.h"
#include "geometry/shading_failure.h"
#include "slatrix/venetian_blinds.h"
#include "umbrex/shading_dispatcher.h"

// Both take the folder's exchange lock, so that a caller outside the calculation library does not
// run the models in a folder where another program's request is running, nor delete its files.
int ShadingDevices() {
  return qor::shading::RunExported("ShadingDevices", [] {
    const qor::shading::ExchangeLock lock;
    qor::shading::DispatchShadingRequest({VenetianBlinds, PleatedBlinds});
  });
}

int CleanFiles() {
  int status = -1;
  qor::shading::RunExported("CleanFiles", [&status] {
    const qor::shading::ExchangeLock lock;
    status = qor::shading::DeleteExchangeFiles();
  });
  return status;
}
