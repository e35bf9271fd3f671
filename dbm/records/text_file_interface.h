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
  std::shared_ptr<UmbrasetClass::Umbraset> ParseSpectralFileShading(std::string_view folder,
                                                                    std::string_view filename) const;
  std::shared_ptr<GlazingData> ParseSpectralFile(std::string_view folder, std::string_view filename) const;
  void ParseStructure(std::string& structureText, GlazingData& record) const;
  void FillFileReferences(std::string_view folder, const std::shared_ptr<GlazingData>& record) const;
  void WriteSpectralFile(std::string_view folder, std::string_view filename, GlazingData& record) const;
};

}  // namespace qor::dbm
