/*
 * Opens the platform's native per-user store, passing the program title as QSettings' organization
 * name.
 */
#include "program_settings.h"

#include "records/program_names.h"

namespace qor::dbm {

std::unique_ptr<QSettings> ProgramSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(kProgramTitle));
}

}  // namespace qor::dbm
