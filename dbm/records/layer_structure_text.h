#pragma once
// The layer-structure text of a composite glazing: layers joined by "+", each the layer's file name,
// its thickness and "True" or "False" for flipped, separated by ";", for example
// clear6.txt;6;False+film.txt;0.1;True.

#include <string>

#include "glazing_data.h"

namespace qor::dbm {

// Replaces the record's layers with those of the text, which is consumed (empty afterwards). A layer
// without three non-empty fields raises 5 "Mal-formed structure", a third field with neither "True" nor
// "False" 5 "Bad 3rd argument in layer", a thickness that is not a number 13; the record's layers stay
// as they were then.
void ParseStructure(std::string& structureText, GlazingData& record);

// The record's layers as a structure text; empty without layers.
std::string StructureText(const GlazingData& record);

}  // namespace qor::dbm
