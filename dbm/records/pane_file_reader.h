#pragma once
// The reader of pane spectral text files. A pane file holds an optional "NFRC" marker with its
// acceptance string, the unit system ("SI" or "IP") with an optional wavelength unit on its line
// ("micron(s)" or "nanometer(s)", micrometres when missing), the thickness and the conductivity, then
// in either order an optional "tir = value" and an optional "e = front [,] back" (or "emis"), then one
// row per line: wavelength, T, and optionally Rf and then Rb, where "*" repeats the previous row's
// value and a missing Rb takes Rf. Comments "{ key: value }" anywhere set the record's names and
// classification. Words compare without letter case; numbers use '.'.

#include <memory>
#include <string_view>

#include "glazing_data.h"

namespace qor::dbm {

// Reads the header, the rows and every comment of a pane file's text into the record. A negative value
// of a row raises error 5 naming the value, its wavelength and the file name when one is given.
void ParsePaneText(std::string_view text, GlazingData& record, std::string_view fileName = {});

// Applies one comment through the pane key table; whether its key was recognised.
bool ParseGlazingComment(std::string_view comment, GlazingData& record);

// Reads the pane file of that name (a plain name, else error 52) in the folder into a new record: its
// text, then the file name and date, the flags of a spectral pane, a description from its type and
// appearance, and its group, frozen flag and acceptance by the user mode. A missing file raises 53; a
// read that the user cancelled raises its error. Every failure raises and hands back no record.
std::shared_ptr<GlazingData> ParseSpectralFile(std::string_view folder, std::string_view filename);

// Reads the pane files the record names as its substrate and as its layers from the folder and hangs
// them on the record, each with the record as its Parent. No substrate is read for a name that names no
// file (empty, or the filler texts "N/A" and "Unknown" in any letter case) or for the record's own name. When a file fails, the failure is raised
// and the record is left as it was.
void FillFileReferences(std::string_view folder, const std::shared_ptr<GlazingData>& record);

}  // namespace qor::dbm
