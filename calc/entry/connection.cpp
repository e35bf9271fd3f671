#include "entry/connection.h"

#include <cstdio>
#include <iostream>
#include <new>

#include "process/process_environment.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

const std::string DatabaseBaseName = "QOR";

namespace {

bool CanBeRead(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

// The file the database is opened on: baseName.mdb, else baseName.mde; empty when neither can be read.
std::string DatabaseFileName(const std::string& baseName) {
  for (const char* extension : {".mdb", ".mde"}) {
    const std::string fileName = baseName + extension;
    if (CanBeRead(fileName)) return fileName;
  }
  return {};
}

// The caller sees a call without a database return at once with nothing shown; a person running the
// program is told once where the database was looked for.
void ReportMissingDatabase(const std::string& baseName, const std::string& folder) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::cerr << "qordll: neither " << baseName << ".mdb nor " << baseName << ".mde found in " << folder << "\n";
}

QorDB* CreateDatabase(const std::string& fileName) {
  try {
    return new QorDB(fileName);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

QorDB* Connect(const std::string& baseName) {
  // The database, the spectra files and every output file lie in the calling program's folder.
  const std::string folder = qor::process::ExecutableFolder();
  if (!qor::process::SetCurrentDirectory(folder)) return nullptr;
  const std::string fileName = DatabaseFileName(baseName);
  if (fileName.empty()) {
    ReportMissingDatabase(baseName, folder);
    return nullptr;
  }

  QorDB* database = CreateDatabase(fileName);
  if (!database) {
    ShowMessage("Allocation failure for database object", "Error", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  if (database->Refusal() != qor::ado::FileRefusal::None) {
    // Another program holds the database beyond the wait, as the call has said: it stores nothing.
    delete database;
    return nullptr;
  }
  CurrentDatabase = database;
  // A missing or short spectra file, or a database that another program holds beyond the wait (both
  // shown): the next call starts afresh.
  if (!calcContext.Read() || database->Refusal() != qor::ado::FileRefusal::None) {
    Disconnect();
    return nullptr;
  }
  return database;
}

void Disconnect() {
  if (!CurrentDatabase) {
    ShowMessage("Not connected to a database", "Warning", MB_OK | MB_ICONWARNING);
    return;
  }
  delete CurrentDatabase;
  CurrentDatabase = nullptr;
}

}  // namespace qor::calc
