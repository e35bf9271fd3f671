#pragma once
// The reader of shading spectral text files into shading records of the Umbraset component. A shading
// file has no header: one row per line of nine values (wavelength, Tf_BB, Tf_BD, Tb_BB, Tb_BD, Rf_BB,
// Rf_BD, Rb_BB, Rb_BD), "*" repeating the previous row's value, and comments "{ key: value }" anywhere
// that set the record's names, kind, geometry, IR properties and wavelength unit.

#include <memory>
#include <string_view>

#include "umbraset/umbraset.h"

namespace qor::dbm {

// Reads the rows and every comment of a shading file's text into the record; its spectrum, created by
// class identifier, gets the unit the record ends with. A fault of a row, and a comment's value that
// the record refuses, are raised as a ShadingTextFault of their line, with the number, text and
// source of the error; so is a face whose emissivity and IR transmittance sum above 1 (5), at the
// later of the two comments.
void ParseShadingText(std::string_view text, UmbrasetClass::Umbraset& record);

// Applies one comment through the shading key table; whether its key was recognised. An emissivity or
// IR transmittance above 1 is refused (5). A value that is
// not a number (13) or beyond the range of a whole number (6) is raised with its text followed by the
// comment's key and value and the record's name, when it has one:
//   Type mismatch in comment Pitch ('wide') of shading venetian 25mm
bool ParseShadingComment(std::string_view comment, UmbrasetClass::Umbraset& record);

// Reads the shading file of that name (a plain name, else 52) in the folder into a new record named by
// the file name without its extension, with its group and frozen flag by the user mode. A missing file
// raises 53, a read that the user cancelled its error; every failure raises and hands back no record.
// A comment's value that cannot be converted also names the file ("... in file venetian 25mm.txt").
// A spectrum with a wavelength not above 50 nm and below 100 micrometres, or with a wavelength held
// more than once, is refused (5) with a text that names the wavelength and the file; then one side of
// which transmits and reflects more than it receives (RequireBalancedSides).
std::shared_ptr<UmbrasetClass::Umbraset> ParseSpectralFileShading(std::string_view folder,
                                                                  std::string_view filename);

}  // namespace qor::dbm
