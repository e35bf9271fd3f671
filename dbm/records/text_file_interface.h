#pragma once
// QOR_TextFileInterface: the database manager's reader of pane and shading spectral text files and
// writer of pane files. It keeps no state; the program holds one for its whole run.

#include <memory>
#include <string>
#include <string_view>

#include "glazing_data.h"
#include "umbraset/umbraset.h"

namespace qor::dbm {

class QOR_TextFileInterface {
public:
  // The shading file read as ParseSpectralFileShading reads it, for the commands that show its
  // faults: a fault of a row or of a comment is named with its line, the file and what the line holds.
  std::shared_ptr<UmbrasetClass::Umbraset> ParseSpectralFileShading(std::string_view folder,
                                                                    std::string_view filename) const;
  std::shared_ptr<GlazingData> ParseSpectralFile(std::string_view folder, std::string_view filename) const;
  void ParseStructure(std::string& structureText, GlazingData& record) const;
  void FillFileReferences(std::string_view folder, const std::shared_ptr<GlazingData>& record) const;
  void WriteSpectralFile(std::string_view folder, std::string_view filename, GlazingData& record) const;
};

}  // namespace qor::dbm
