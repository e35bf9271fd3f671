/*
 * Checks the password read against an ini file in a folder of its own, apart from the user's real
 * settings.
 */
#include "dbinterface/igdb_password.h"

#include <gtest/gtest.h>

#include <QSettings>

#include "test_database.h"

namespace qor::dbm {
namespace {

TEST(IgdbPassword, ComesFromTheSettingsAndIsEmptyWithout) {
  const dbbuild::TestDatabase folder;  // a fresh folder for the settings file
  QSettings settings(QString::fromStdString((folder.Folder() / "settings.ini").string()), QSettings::IniFormat);
  // Has to come before setValue, while the key is still absent.
  EXPECT_EQ(IgdbPassword(settings), "");
  settings.setValue(kIgdbPasswordKey, "abcdef");
  EXPECT_EQ(IgdbPassword(settings), "abcdef");
}

}  // namespace
}  // namespace qor::dbm
