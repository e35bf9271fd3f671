#pragma once
// The component registry: a text file with one line per class, "<class identifier> TAB <name> TAB
// <library path>". Component libraries write their lines when asked to register (and remove them when
// asked to unregister); CreateObject reads them. Blank lines, lines starting with '#' and lines of
// another shape are ignored by lookups and kept as they are when the file is rewritten.
//
// A library in the registry's own folder (or below it) is written relative to that folder, any other
// with its absolute path; a relative path is read relative to the registry's folder. A folder that
// holds the registry with its components therefore works wherever it is copied or moved to.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::automation {

struct RegistryEntry {
  std::string classId;  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
  std::string name;     // "<type library>.<class>"
  std::string library;  // path of the component library (absolute in the entries that Find gives)
};

// The environment variable that names another registry file, and the file's name beside the programs.
inline constexpr char kRegistryVariable[] = "QOR_COMPONENT_REGISTRY";
inline constexpr char kRegistryFileName[] = "qorcomponents.reg";

// Class identifiers compare without regard to letter case.
bool SameClassId(std::string_view a, std::string_view b);

// The file named by the environment variable QOR_COMPONENT_REGISTRY, else "qorcomponents.reg" in the
// running program's folder.
std::filesystem::path DefaultRegistryFile();

class ComponentRegistry {
public:
  explicit ComponentRegistry(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }

  // The entry of a class identifier, compared without regard to letter case; none when the class is
  // not registered or the file does not exist. Throws std::runtime_error when the file cannot be read.
  std::optional<RegistryEntry> Find(std::string_view classId) const;

  // Writes the entries, each replacing a line with the same class identifier. The file is rewritten
  // as a whole under a lock, so concurrent registrations do not lose each other's lines and a failed
  // write leaves the old file. Throws std::invalid_argument for a field that is empty or holds a tab
  // or a line break, std::runtime_error when the file cannot be written.
  void Register(const std::vector<RegistryEntry>& entries) const;

  // Removes the lines of these class identifiers; a missing file stays missing.
  void Unregister(const std::vector<std::string>& classIds) const;

private:
  std::filesystem::path file_;
};

}  // namespace qor::automation
