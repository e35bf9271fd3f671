// The rules of a pane record's classification: the fills that it demands and the checks of what fits
// together, each on the record as the steps before left it.

#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "glazing_codes.h"
#include "glazing_data.h"
#include "program_names.h"
#include "text_utility.h"

namespace qor::dbm {
namespace {

bool IsMonolithic(std::int32_t type) { return type == GlazingTypeCode::Monolithic; }
bool IsCoated(std::int32_t type) { return type == GlazingTypeCode::Coated; }
bool IsAppliedFilm(std::int32_t type) { return type == GlazingTypeCode::AppliedFilm; }
bool IsCoatedOrFilmed(std::int32_t type) {
  return IsCoated(type) || type == GlazingTypeCode::Film || IsAppliedFilm(type);
}

// The text a field ends with: an empty field takes the filler of its kind; a filled field keeps its
// text only where the field applies.
std::string Filled(const std::string& text, bool applies, const char* fillerWhereItApplies) {
  // With applies false, every text ends as N/A, even a real file name; with applies true, only an
  // empty text changes.
  if (text.empty()) return applies ? fillerWhereItApplies : kNotApplicableText;
  return applies ? text : kNotApplicableText;
}

std::string Joined(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) {
    // The separator goes in front of each message but the first, so the text neither starts nor
    // ends with one.
    if (!text.empty()) text += "\r\n";
    text += message;
  }
  return text;
}

}  // namespace

void GlazingData::EnforceSemantics() {
  std::vector<std::string> messages;
  // Collects instead of throwing, so that later fills and checks still run after a broken rule.
  const auto rule = [&messages](bool broken, const char* message) {
    if (broken) messages.emplace_back(message);
  };
  const std::int32_t type = v_.GlazingType;
  // Read before CoatedSide is filled below. A monolithic pane whose side is NotSet becomes Neither
  // only then, so the coating name tests ask for the type as well.
  const bool notCoatedSide = v_.CoatedSide == CoatedSideCode::Neither;

  rule(v_.filename.empty(), "Filename must not be empty");
  if (v_.supplier.empty()) v_.supplier = kUnknownText;

  // The filler matches the checks that follow, so an empty name never breaks them; only a text the
  // caller stored can.
  if (v_.CoatingName.empty()) {
    v_.CoatingName = !IsCoated(type) && (IsMonolithic(type) || notCoatedSide) ? kNotApplicableText : kUnknownText;
  }
  if (IsCoated(type)) {
    rule(v_.CoatingName == kNotApplicableText, "Coated glazing's CoatingName can't be N/A");
  } else if (IsMonolithic(type) || notCoatedSide) {
    rule(v_.CoatingName == kUnknownText,
         "Monolithic glazing or non-coated glazing can't have an unknown coatingname");
  } else {
    rule(v_.CoatingName == kNotApplicableText, "Coating name can't be N/A");
  }

  rule(IsCoatedOrFilmed(type) && notCoatedSide,
       "Coated, Filmed and Applied Filmed glazings may not have a neither entry for coated side!");
  // Comes before the next checks, so a NotSet side is judged by its filled value: Neither for
  // monolithic, Unknown for the others.
  if (v_.CoatedSide == CoatedSideCode::NotSet) {
    v_.CoatedSide = IsMonolithic(type) ? CoatedSideCode::Neither : CoatedSideCode::Unknown;
  }
  if (IsMonolithic(type)) {
    rule(v_.CoatedSide == CoatedSideCode::Unknown, "Monolithic glazing can't have an unknown Coatedside");
  } else {
    rule(IsCoatedOrFilmed(type) && v_.CoatedSide == CoatedSideCode::Neither,
         "CoatedSide can't be neither for a coated, film, or applied film glazing");
  }

  v_.FilmFilename = Filled(v_.FilmFilename, IsAppliedFilm(type), kUnknownText);
  // An empty name has just become the unknown text, so N/A here was stored by the caller.
  rule(IsAppliedFilm(type) && v_.FilmFilename == kNotApplicableText,
       "Applied Film can't have FilmFilename set to N/A");

  // Applies to coated panes as well as applied film; for other types a stored substrate name is
  // replaced by N/A.
  v_.SubstrateFilename = Filled(v_.SubstrateFilename, IsCoated(type) || IsAppliedFilm(type), kUnknownText);
  rule((IsCoated(type) || IsAppliedFilm(type)) && v_.SubstrateFilename == kNotApplicableText,
       "Coated and Applied Film glazings can't have N/A SubstrateFilename");

  // Material is the reverse case: it is kept for monolithic panes and becomes N/A for the rest.
  v_.material = Filled(v_.material, IsMonolithic(type), kUnknownText);
  rule(IsMonolithic(type) && Utility::SameText(v_.material, kNotApplicableText),
       "Monolithic glazing can't have N/A material");

  // The sources get no filler, so a new record breaks both rules until they are set.
  rule(v_.ef_source == EmittanceSource::Unknown, "ef_source can't have an unknown source");
  rule(v_.eb_source == EmittanceSource::Unknown, "eb_source can't have an unknown source");

  // Thrown last, once every fill is stored and every rule has been tested.
  if (!messages.empty()) {
    throw automation::AutomationError(automation::kInvalidProcedureCall, Joined(messages), kProjectSource);
  }
}

}  // namespace qor::dbm
