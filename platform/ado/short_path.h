#pragma once
// SQLite's file layer works with full paths of at most 512 characters: a database in a deeper
// folder (or opened by a bare name from one) cannot be opened at all, and its journal names would
// overflow the layer's buffers. Such a database is named to SQLite through its folder instead: the
// folder is held open and the file named as "/proc/self/fd/N/name", a short path to the same file
// whatever the current directory, under a file layer that takes that path as it is.

#include <string>

namespace qor::ado {

class ShortPath {
public:
  // The name to give SQLite for the database file at path (absolute or relative to the current
  // directory): the path itself while its full form is short enough, else the alias through its
  // folder, or the path itself when the folder cannot be opened (SQLite then reports it).
  explicit ShortPath(const std::string& path);
  ~ShortPath();
  ShortPath(const ShortPath&) = delete;
  ShortPath& operator=(const ShortPath&) = delete;

  const std::string& Name() const { return name_; }
  // The file layer to open Name() with: null for SQLite's own.
  const char* Vfs() const;

private:
  std::string name_;
  int folder_ = -1;  // the open folder of an alias
};

}  // namespace qor::ado
