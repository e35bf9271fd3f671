#include "entry/connection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <system_error>

#include "files/regular_file.h"
#include "process/process_environment.h"
#include "data/library_state.h"
#include "data/show_message.h"

namespace qor::calc {

const std::string DatabaseBaseName = "QOR";

namespace {

constexpr const char* kNothingOpened = " No database is opened and nothing is calculated.";

// What a name in the folder turns out to be when the database is looked for under it.
struct Candidate {
  bool readable = false;         // a regular file that can be opened for reading
  const char* noFile = nullptr;  // what stands there instead of a regular file, if anything
};

// Only a regular file is a database: a named pipe would keep an open (and the call) waiting for a
// writer for ever, a device might. The file is not opened to find out: closing a descriptor of it
// would drop every lock this process holds on it through another connection.
Candidate Look(const std::string& fileName) {
  struct stat named {};
  if (stat(fileName.c_str(), &named) != 0) return {};
  if (const char* noFile = qor::files::KindOfNoFile(named.st_mode)) return {false, noFile};
  return {access(fileName.c_str(), R_OK) == 0, nullptr};
}

struct DatabaseFile {
  std::string name;          // baseName.mdb, else baseName.mde; empty when neither can be read
  std::string notADatabase;  // when neither can: the first that is there but is no file, and what it is
};

DatabaseFile FindDatabaseFile(const std::string& baseName) {
  DatabaseFile found;
  for (const char* extension : {".mdb", ".mde"}) {
    const std::string fileName = baseName + extension;
    const Candidate candidate = Look(fileName);
    if (candidate.readable) return {fileName, {}};
    if (candidate.noFile && found.notADatabase.empty())
      found.notADatabase = fileName + " is not a database: it is " + candidate.noFile + ".";
  }
  return found;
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
  // The database, the spectra files and every output file lie in the calling program's folder. No
  // other folder stands in for one that cannot be found or entered: a database there (the current
  // directory's, say) is not the one beside the program.
  const qor::process::ProgramFolder programFolder = qor::process::FindProgramFolder();
  if (programFolder.path.empty()) {
    ShowMessage(programFolder.whyNot + kNothingOpened, "Error", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  const std::string& folder = programFolder.path;
  if (std::error_code error; !qor::process::SetCurrentDirectory(folder, &error)) {
    ShowMessage("The folder " + folder + " of this program cannot be made the current directory (" + error.message() +
                    "), so neither " + baseName + ".mdb nor " + baseName + ".mde can be found there." + kNothingOpened,
                "Error", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  const DatabaseFile file = FindDatabaseFile(baseName);
  if (file.name.empty()) {
    // Every call says why it calculates nothing, as every other refusal does.
    const std::string why = !file.notADatabase.empty()
                                ? folder + file.notADatabase
                                : "Neither " + baseName + ".mdb nor " + baseName + ".mde was found in " + folder + ".";
    ShowMessage(why, "Error", MB_OK | MB_ICONERROR);
    return nullptr;
  }

  QorDB* database = CreateDatabase(file.name);
  if (!database) {
    ShowOutOfMemory();
    return nullptr;
  }
  if (database->Refusal() != qor::ado::FileRefusal::None || CallOutOfMemory()) {
    // Another program holds the database beyond the wait, or the memory ran out (as the call has
    // said): it stores nothing.
    delete database;
    return nullptr;
  }
  CurrentDatabase = database;
  // A missing or short spectra file, or a database that another program holds beyond the wait (both
  // shown): the next call starts afresh. So it does after memory that ran out while the context was
  // read.
  try {
    if (!calcContext.Read() || database->Refusal() != qor::ado::FileRefusal::None) {
      Disconnect();
      return nullptr;
    }
  } catch (...) {
    Disconnect();
    throw;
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
