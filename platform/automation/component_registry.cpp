/*
 * Stores component classes as lines of text. Lookups read the file without taking the lock, while
 * changes go through EditLines, which locks, reads, edits and then replaces the file. ParseLine
 * decides for both lookup and removal what counts as an entry, so lines it refuses survive a
 * rewrite. StoredLibraryPath shortens library paths on the way in and Find makes them absolute
 * again, both against RegistryFolder.
 */
#include "component_registry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

#include "files/file_replacement.h"
#include "process/process_environment.h"

namespace qor::automation {
namespace {

namespace fs = std::filesystem;

constexpr char kHeader[] = "# class identifier\tname\tlibrary";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The entry of one line, or none for a comment or a line of another shape.
std::optional<RegistryEntry> ParseLine(const std::string& line) {
  if (line.empty() || line.front() == '#') return std::nullopt;
  const std::size_t first = line.find('\t');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = line.find('\t', first + 1);
  // Exactly two tabs make an entry; a line with a fourth field is treated as foreign.
  if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos) return std::nullopt;
  RegistryEntry entry{line.substr(0, first), line.substr(first + 1, second - first - 1),
                      line.substr(second + 1)};
  if (entry.classId.empty() || entry.name.empty() || entry.library.empty()) return std::nullopt;
  return entry;
}

// Reads errno, so call it right after the failing system call.
std::string SystemMessage(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// The file's lines; none when it does not exist.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::error_code error;
  // A failed query yields a type that is neither not_found nor regular, so it is an error below.
  // Taken for an empty registry, it would let Register overwrite the existing lines.
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) return lines;
  if (status.type() != fs::file_type::regular) {
    throw std::runtime_error("the component registry " + file.string() + " is not a readable file");
  }
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the component registry " + file.string());
  for (std::string line; std::getline(in, line);) {
    // Without this, the library path of a line ending in CR LF would keep the CR. A rewrite ends
    // such lines in LF alone.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Tells a read error from the end of the file, so that a partly read list is not written back as
  // the whole.
  if (in.bad()) throw std::runtime_error("cannot read the component registry " + file.string());
  return lines;
}

// Writes the lines in the registry's place, as the output files are written: whole or not at all,
// keeping the registry's permissions, and through a symbolic link to the file it names.
void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  const files::FileWrite written = files::ReplaceRegularFile(file.string(), text, files::Sync::ToDisk);
  if (!written.written) {
    throw std::runtime_error("cannot write the component registry " + file.string() + ": " +
                             (written.noFile ? std::string("it is ") + written.noFile + ", not a file"
                                             : files::NotWrittenReason(written.error)));
  }
}

// Runs edit on the registry's lines under an exclusive lock and writes them back when edit says they
// changed.
void EditLines(const fs::path& file, const std::function<bool(std::vector<std::string>&)>& edit) {
  // Beside the file a link names, so that a registry reached by two names has one lock.
  std::error_code error;
  fs::path named = file;
  if (fs::is_symlink(file, error)) {
    // A link whose target cannot be resolved falls back to a lock beside the link itself.
    const fs::path target = fs::canonical(file, error);
    if (!error) named = target;
  }
  const fs::path lockFile = named.string() + ".lock";
  // The lock is taken on a file of its own, not on the registry, which a rewrite replaces. Nothing
  // here deletes it.
  const int lock = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock < 0) throw std::runtime_error(SystemMessage("cannot lock the component registry", file));
  struct Unlock {
    int fd;
    // Closing the descriptor gives up the lock, also when reading, editing or writing throws.
    ~Unlock() { close(fd); }
  } unlock{lock};
  while (flock(lock, LOCK_EX) != 0) {
    if (errno != EINTR) throw std::runtime_error(SystemMessage("cannot lock the component registry", file));
  }
  // Read only with the lock held, so that the edit starts from what the previous writer left.
  std::vector<std::string> lines = ReadLines(file);
  if (edit(lines)) WriteLines(file, lines);
}

// Removes duplicate lines of the class too. changed is set but not reset, so one flag can gather
// several calls.
void RemoveClass(std::vector<std::string>& lines, std::string_view classId, bool& changed) {
  std::erase_if(lines, [&](const std::string& line) {
    const std::optional<RegistryEntry> entry = ParseLine(line);
    const bool match = entry && SameClassId(entry->classId, classId);
    changed = changed || match;
    return match;
  });
}

// Made absolute first, since the parent of a bare file name is an empty path.
fs::path RegistryFolder(const fs::path& file) { return fs::absolute(file).parent_path().lexically_normal(); }

// The library as the registry stores it: relative to the registry's folder when it lies there.
std::string StoredLibraryPath(const fs::path& registryFile, const std::string& library) {
  const fs::path path = fs::path(library).lexically_normal();
  if (!path.is_absolute()) return library;
  // With the registry /a/r.reg, /a/b/x.so becomes b/x.so and is stored so; /c/x.so becomes
  // ../c/x.so and keeps its absolute form.
  const fs::path relative = path.lexically_relative(RegistryFolder(registryFile));
  if (relative.empty() || *relative.begin() == "..") return library;
  return relative.string();
}

// Tabs and line breaks separate fields and entries, so a field holding one could not be read back
// as it was.
void CheckField(const std::string& field, const char* what) {
  if (field.empty()) throw std::invalid_argument(std::string("empty ") + what + " in a registry entry");
  if (field.find_first_of("\t\r\n") != std::string::npos) {
    throw std::invalid_argument(std::string(what) + " \"" + field + "\" holds a tab or a line break");
  }
}

}  // namespace

bool SameClassId(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

fs::path DefaultRegistryFile() {
  const char* named = std::getenv(kRegistryVariable);
  // A variable set to an empty string counts as unset.
  if (named && *named) return named;
  return fs::path(process::ExecutableFolder()) / kRegistryFileName;
}

ComponentRegistry::ComponentRegistry(fs::path file) : file_(std::move(file)) {}

std::optional<RegistryEntry> ComponentRegistry::Find(std::string_view classId) const {
  for (const std::string& line : ReadLines(file_)) {
    std::optional<RegistryEntry> entry = ParseLine(line);
    if (entry && SameClassId(entry->classId, classId)) {
      if (!fs::path(entry->library).is_absolute())
        entry->library = (RegistryFolder(file_) / entry->library).lexically_normal().string();
      return entry;
    }
  }
  return std::nullopt;
}

void ComponentRegistry::Register(const std::vector<RegistryEntry>& entries) const {
  // Checked before EditLines, so one bad entry keeps the whole batch out of the file.
  for (const RegistryEntry& entry : entries) {
    CheckField(entry.classId, "class identifier");
    CheckField(entry.name, "class name");
    CheckField(entry.library, "library path");
  }
  EditLines(file_, [&](std::vector<std::string>& lines) {
    // Only a missing or empty file gets the header; one that already has lines is left without.
    if (lines.empty()) lines.push_back(kHeader);
    bool removed = false;
    for (const RegistryEntry& entry : entries) {
      // Removing and then appending moves a class registered again to the end; of two entries with
      // one identifier in the batch, the last stays.
      RemoveClass(lines, entry.classId, removed);
      lines.push_back(entry.classId + '\t' + entry.name + '\t' + StoredLibraryPath(file_, entry.library));
    }
    return true;
  });
}

void ComponentRegistry::Unregister(const std::vector<std::string>& classIds) const {
  EditLines(file_, [&](std::vector<std::string>& lines) {
    bool changed = false;
    for (const std::string& classId : classIds) RemoveClass(lines, classId, changed);
    // False when no line matched: nothing is written, and a missing file is not created.
    return changed;
  });
}

}  // namespace qor::automation
