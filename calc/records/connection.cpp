#include "connection.h"

#include <cstdio>
#include <new>

#include "process/process_environment.h"
#include "records/library_state.h"
#include "records/show_message.h"

namespace qor::calc {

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

QorDB* CreateDatabase(const std::string& fileName) {
  try {
    return new QorDB(fileName);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

int Connect(const std::string& baseName) {
  if (CurrentDatabase) {
    ShowMessage("Patience Please, I am computing ", "Warning", MB_OK | MB_ICONWARNING);
    return 0;
  }
  // The database, the spectra files and every output file lie in the calling program's folder.
  if (!qor::process::SetCurrentDirectory(qor::process::ExecutableFolder())) return 0;
  const std::string fileName = DatabaseFileName(baseName);
  if (fileName.empty()) return 0;

  QorDB* database = CreateDatabase(fileName);
  if (!database) {
    ShowMessage("Allocation failure for database object", "Error", MB_OK | MB_ICONERROR);
    return 0;
  }
  CurrentDatabase = database;
  if (!calcContext.Read()) {
    // A missing or short spectra file: the next call starts afresh.
    Disconnect();
    return 0;
  }
  return 1;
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
