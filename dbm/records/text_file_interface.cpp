/*
 * Passes each call on to the free function of the same name and keeps nothing between calls. The
 * shading reader alone adds a step, turning a text fault into the AutomationError that callers of
 * the interface can show. Exceptions of the other calls pass through as they are.
 */
#include "text_file_interface.h"

#include "layer_structure_text.h"
#include "pane_file_reader.h"
#include "pane_file_writer.h"
#include "shading_file_reader.h"
#include "shading_text_fault.h"

namespace qor::dbm {

std::shared_ptr<UmbrasetClass::Umbraset> QOR_TextFileInterface::ParseSpectralFileShading(
    std::string_view folder, std::string_view filename) const {
  try {
    // The dbm:: qualifier selects the free function; the bare name would find this member and call
    // itself without end.
    return dbm::ParseSpectralFileShading(folder, filename);
  } catch (const ShadingTextFault& fault) {
    // Number and source stay those of the fault; the description is rebuilt with the file name,
    // which is known here.
    throw automation::AutomationError(fault.Number(), fault.DescriptionInFile(filename), fault.Source());
  }
}

std::shared_ptr<GlazingData> QOR_TextFileInterface::ParseSpectralFile(std::string_view folder,
                                                                       std::string_view filename) const {
  return dbm::ParseSpectralFile(folder, filename);
}

void QOR_TextFileInterface::ParseStructure(std::string& structureText, GlazingData& record) const {
  dbm::ParseStructure(structureText, record);
}

void QOR_TextFileInterface::FillFileReferences(std::string_view folder,
                                               const std::shared_ptr<GlazingData>& record) const {
  dbm::FillFileReferences(folder, record);
}

void QOR_TextFileInterface::WriteSpectralFile(std::string_view folder, std::string_view filename,
                                              GlazingData& record) const {
  dbm::WriteSpectralFile(folder, filename, record);
}

}  // namespace qor::dbm
