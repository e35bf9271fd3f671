/*
 * Turns the structure text of a composite glazing into layers and back. ParseStructure takes one
 * layer after another from the front of the text through NextStructureLayer and hands them to the
 * record once the whole text has been read. StructureText writes the same form, so its result can
 * be parsed again.
 */
#include "layer_structure_text.h"

#include <optional>
#include <string_view>
#include <vector>

#include "automation/automation_error.h"
#include "number_text.h"
#include "program_names.h"
#include "spectral_grammar.h"
#include "text_utility.h"
#include "value_check.h"

namespace qor::dbm {
namespace {

using SpectralText::CommentNumber;
using SpectralText::RaiseUnrecognised;

// The layer at the front of text, or none when the text is empty; text becomes what follows its "+".
std::optional<std::shared_ptr<GlazingStructure>> NextStructureLayer(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  const std::size_t plus = text.find('+');
  const std::string_view layer = Utility::TrimBlanks(text.substr(0, plus));
  text.remove_prefix(plus == std::string_view::npos ? text.size() : plus + 1);

  const std::size_t first = layer.find(';');
  const std::size_t last = layer.rfind(';');
  // The fields end at the first and the last ";". "a;6;True" gives first 1 and last 3 and passes;
  // "a;True" has first equal to last, and "a;;True" has last only one further, so both are
  // refused.
  if (first == std::string_view::npos || first == 0 || last < first + 2 || last + 1 >= layer.size()) {
    RaiseUnrecognised("Mal-formed structure");
  }
  const double thickness = CommentNumber(layer.substr(first + 1, last - first - 1));
  const std::string flag = Utility::LowerAscii(Utility::TrimBlanks(layer.substr(last + 1)));

  auto result = std::make_shared<GlazingStructure>();
  result->Setfilename(std::string(Utility::TrimBlanks(layer.substr(0, first))));
  result->SetThickness(ToSingle(thickness));
  // The word is searched for, not compared, so "true" anywhere in the field counts and is looked
  // for before "false".
  if (flag.find("true") != std::string::npos) {
    result->SetFlipped(true);
  } else if (flag.find("false") == std::string::npos) {
    RaiseUnrecognised("Bad 3rd argument in layer");
  }
  return result;
}

}  // namespace

void ParseStructure(std::string& structureText, GlazingData& record) {
  std::vector<std::shared_ptr<GlazingStructure>> layers;
  std::string_view rest = structureText;
  while (std::optional<std::shared_ptr<GlazingStructure>> layer = NextStructureLayer(rest)) {
    layers.push_back(std::move(*layer));
  }
  // Must follow the loop: an error in a later layer then leaves the old layers in place.
  record.ClearStructures();
  for (auto& layer : layers) record.AddStructure(std::move(layer));
  structureText.clear();
}

std::string StructureText(const GlazingData& record) {
  std::string text;
  for (std::size_t i = 0; i < record.StructureCount(); ++i) {
    const auto layer = record.structure(static_cast<std::ptrdiff_t>(i));
    if (i > 0) text += '+';
    text += layer->filename() + ";" + SingleText(layer->Thickness()) + ";" + (layer->Flipped() ? "True" : "False");
  }
  return text;
}

}  // namespace qor::dbm
