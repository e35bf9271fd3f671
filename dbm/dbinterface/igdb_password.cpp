/*
 * Reads one string from the settings; a missing key converts to an empty string.
 */
#include "dbinterface/igdb_password.h"

#include <QSettings>

namespace qor::dbm {

std::string IgdbPassword(const QSettings& settings) {
  return settings.value(kIgdbPasswordKey).toString().toStdString();
}

}  // namespace qor::dbm
