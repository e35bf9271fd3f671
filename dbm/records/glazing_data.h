#pragma once
// GlazingData: the database manager's record of one glazing (pane) product on its way from a pane file
// or a database into a Qor product database. Nearly every member is a plain value; the few that check,
// convert, count or copy say so. Records are held by shared pointers: a record keeps alive its
// spectrum, its layers (and through them their records), its availability records and its substrate
// and laminate records. Parent, the record that holds this one as its substrate or as a layer's record,
// is a weak reference, so that a parent and its child do not keep each other alive.
//
// A new record: id, ef, eb and CoatingID -1 (unknown), the sources 0, every other number 0, every text
// empty, every flag false, every date empty, no references, no uses, availabilities or layers.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "availability.h"
#include "glazing_structure.h"
#include "spectral_data.h"

namespace qor::dbm {

// A date and time that is empty until set.
using DateTime = std::optional<std::chrono::system_clock::time_point>;

class GlazingData {
public:
  // The record that holds this one; none when there is none or it no longer lives.
  std::shared_ptr<GlazingData> Parent() const { return parent_.lock(); }
  void SetParent(const std::shared_ptr<GlazingData>& parent) { parent_ = parent; }

  const std::string& filename() const { return v_.filename; }
  void Setfilename(std::string value) { v_.filename = std::move(value); }
  const DateTime& FileDate() const { return v_.FileDate; }
  void SetFileDate(DateTime value) { v_.FileDate = value; }
  std::int32_t NFRC_id() const { return v_.NFRC_id; }
  void SetNFRC_id(std::int32_t value) { v_.NFRC_id = value; }
  const std::string& productname() const { return v_.productname; }
  void Setproductname(std::string value) { v_.productname = std::move(value); }
  const std::string& supplier() const { return v_.supplier; }
  void Setsupplier(std::string value) { v_.supplier = std::move(value); }
  const std::string& group() const { return v_.group; }
  void Setgroup(std::string value) { v_.group = std::move(value); }
  // Identifier in the record's database, -1 none; a negative value raises 5.
  std::int32_t id() const { return v_.id; }
  void Setid(std::int32_t value);
  // UnitSystem of Thickness and Conductivity.
  std::int32_t unit() const { return v_.unit; }
  void Setunit(std::int32_t value) { v_.unit = value; }
  // GlazingWavelengthUnit; given to a spectrum when it is attached, not when this changes.
  std::int32_t WavelengthUnit() const { return v_.WavelengthUnit; }
  void SetWavelengthUnit(std::int32_t value) { v_.WavelengthUnit = value; }

  // Measures in the record's unit system; a negative value (or NaN) raises 5 and keeps the old one.
  float Thickness() const { return v_.Thickness; }
  void SetThickness(float value);
  float Conductivity() const { return v_.Conductivity; }
  void SetConductivity(float value);
  // The thickness (x 25.4) and conductivity (x 1.7307) in the asked UnitSystem, computed in double
  // precision; unchanged for the same unit or a code other than SI and IP on either side.
  float ConvertedThickness(std::int32_t unit) const;
  float ConvertedConductivity(std::int32_t unit) const;

  // IR transmittances (front is the outdoor side); a negative value raises 5.
  float TfIR() const { return v_.TfIR; }
  void SetTfIR(float value);
  float TbiR() const { return v_.TbiR; }
  void SetTbiR(float value);

  // Emissivities, -1 unknown: a negative value raises 5, so -1 comes only from a new record and Reset.
  float ef() const { return v_.ef; }
  void Setef(float value);
  void ResetEf();  // ef -1, ef_source 0
  std::int32_t ef_source() const { return v_.ef_source; }
  void Setef_source(std::int32_t value) { v_.ef_source = value; }
  // Whether ef is known; raises 5 when ef and its source disagree (a value without a source or a
  // source without a value).
  bool EfExists() const;
  float eb() const { return v_.eb; }
  void Seteb(float value);
  void ResetEb();
  std::int32_t eb_source() const { return v_.eb_source; }
  void Seteb_source(std::int32_t value) { v_.eb_source = value; }
  bool EbExists() const;

  // GlazingTypeCode.
  std::int32_t GlazingType() const { return v_.GlazingType; }
  void SetGlazingType(std::int32_t value) { v_.GlazingType = value; }
  const std::string& material() const { return v_.material; }
  void Setmaterial(std::string value) { v_.material = std::move(value); }
  const std::string& CoatingName() const { return v_.CoatingName; }
  void SetCoatingName(std::string value) { v_.CoatingName = std::move(value); }
  std::int32_t CoatingID() const { return v_.CoatingID; }
  void SetCoatingID(std::int32_t value) { v_.CoatingID = value; }
  // CoatedSideCode.
  std::int32_t CoatedSide() const { return v_.CoatedSide; }
  void SetCoatedSide(std::int32_t value) { v_.CoatedSide = value; }

  // Names of the files or records of coating, substrate, laminate and film. They are kept as given;
  // readers that open such a file accept only a plain name (Utility::ValidFilename).
  const std::string& CoatingFilename() const { return v_.CoatingFilename; }
  void SetCoatingFilename(std::string value) { v_.CoatingFilename = std::move(value); }
  const std::string& SubstrateFilename() const { return v_.SubstrateFilename; }
  void SetSubstrateFilename(std::string value) { v_.SubstrateFilename = std::move(value); }
  const std::shared_ptr<GlazingData>& SubstrateReference() const { return substrate_; }
  void SetSubstrateReference(std::shared_ptr<GlazingData> record) { substrate_ = std::move(record); }
  bool HasSubstrate() const { return substrate_ != nullptr; }
  const std::string& LaminateFilename() const { return v_.LaminateFilename; }
  void SetLaminateFilename(std::string value) { v_.LaminateFilename = std::move(value); }
  const std::shared_ptr<GlazingData>& LaminateReference() const { return laminate_; }
  void SetLaminateReference(std::shared_ptr<GlazingData> record) { laminate_ = std::move(record); }
  const std::string& LaminateMaterial() const { return v_.LaminateMaterial; }
  void SetLaminateMaterial(std::string value) { v_.LaminateMaterial = std::move(value); }
  const std::string& FilmFilename() const { return v_.FilmFilename; }
  void SetFilmFilename(std::string value) { v_.FilmFilename = std::move(value); }

  const std::string& description() const { return v_.description; }
  void Setdescription(std::string value) { v_.description = std::move(value); }
  const std::string& Appearance() const { return v_.Appearance; }
  void SetAppearance(std::string value) { v_.Appearance = std::move(value); }
  const std::string& Acceptance() const { return v_.Acceptance; }
  void SetAcceptance(std::string value) { v_.Acceptance = std::move(value); }
  std::int32_t IGDBChecksum() const { return v_.IGDBChecksum; }
  void SetIGDBChecksum(std::int32_t value) { v_.IGDBChecksum = value; }
  const DateTime& IGDBChecksumDate() const { return v_.IGDBChecksumDate; }
  void SetIGDBChecksumDate(DateTime value) { v_.IGDBChecksumDate = value; }
  bool Hidden() const { return v_.Hidden; }
  void SetHidden(bool value) { v_.Hidden = value; }

  // Use texts and availability records: 1-based lists in the order of appending. Availability records
  // are held, not copied. An index outside 1 to the count raises 9.
  const std::string& uses(std::ptrdiff_t index) const;
  std::size_t UsesCount() const { return uses_.size(); }
  void AddUse(std::string text) { uses_.push_back(std::move(text)); }
  std::shared_ptr<dbm::Availability> Availability(std::ptrdiff_t index) const;
  std::size_t AvailabilityCount() const { return availabilities_.size(); }
  void AddAvailability(std::shared_ptr<dbm::Availability> record);

  // Layers: 0-based, in their order; an index outside 0 to the count - 1 raises 9.
  std::shared_ptr<GlazingStructure> structure(std::ptrdiff_t index) const;
  std::size_t StructureCount() const { return layers_.size(); }
  void AddStructure(std::shared_ptr<GlazingStructure> layer);
  void ClearStructures() { layers_.clear(); }

  // The spectrum; attaching one gives it the record's WavelengthUnit. Null detaches it.
  const std::shared_ptr<dbm::SpectralData>& SpectralData() const { return spectrum_; }
  void SetSpectralData(std::shared_ptr<dbm::SpectralData> spectrum);

  // Pre-calculated band values a database may hold (T transmittance, R reflectance, f front, b back).
  // No check: -1 in Precalc_Rfsol marks an angle without values.
  const std::string& Precalc_StandardName() const { return v_.Precalc_StandardName; }
  void SetPrecalc_StandardName(std::string value) { v_.Precalc_StandardName = std::move(value); }
  const DateTime& Precalc_Time() const { return v_.Precalc_Time; }
  void SetPrecalc_Time(DateTime value) { v_.Precalc_Time = value; }
  float Precalc_Tfsol() const { return v_.Precalc_Tfsol; }
  void SetPrecalc_Tfsol(float value) { v_.Precalc_Tfsol = value; }
  float Precalc_Tbsol() const { return v_.Precalc_Tbsol; }
  void SetPrecalc_Tbsol(float value) { v_.Precalc_Tbsol = value; }
  float Precalc_Rfsol() const { return v_.Precalc_Rfsol; }
  void SetPrecalc_Rfsol(float value) { v_.Precalc_Rfsol = value; }
  float Precalc_RbSol() const { return v_.Precalc_RbSol; }
  void SetPrecalc_RbSol(float value) { v_.Precalc_RbSol = value; }
  float Precalc_Tfvis() const { return v_.Precalc_Tfvis; }
  void SetPrecalc_Tfvis(float value) { v_.Precalc_Tfvis = value; }
  float Precalc_Tbvis() const { return v_.Precalc_Tbvis; }
  void SetPrecalc_Tbvis(float value) { v_.Precalc_Tbvis = value; }
  float Precalc_Rfvis() const { return v_.Precalc_Rfvis; }
  void SetPrecalc_Rfvis(float value) { v_.Precalc_Rfvis = value; }
  float Precalc_Rbvis() const { return v_.Precalc_Rbvis; }
  void SetPrecalc_Rbvis(float value) { v_.Precalc_Rbvis = value; }
  float Precalc_TfIR() const { return v_.Precalc_TfIR; }
  void SetPrecalc_TfIR(float value) { v_.Precalc_TfIR = value; }
  float Precalc_ef() const { return v_.Precalc_ef; }
  void SetPrecalc_ef(float value) { v_.Precalc_ef = value; }
  float Precalc_eb() const { return v_.Precalc_eb; }
  void SetPrecalc_eb(float value) { v_.Precalc_eb = value; }
  float Precalc_TCIEX() const { return v_.Precalc_TCIEX; }
  void SetPrecalc_TCIEX(float value) { v_.Precalc_TCIEX = value; }
  float Precalc_TCIEY() const { return v_.Precalc_TCIEY; }
  void SetPrecalc_TCIEY(float value) { v_.Precalc_TCIEY = value; }
  float Precalc_TCIEZ() const { return v_.Precalc_TCIEZ; }
  void SetPrecalc_TCIEZ(float value) { v_.Precalc_TCIEZ = value; }
  float Precalc_RfCIEX() const { return v_.Precalc_RfCIEX; }
  void SetPrecalc_RfCIEX(float value) { v_.Precalc_RfCIEX = value; }
  float Precalc_RfCIEY() const { return v_.Precalc_RfCIEY; }
  void SetPrecalc_RfCIEY(float value) { v_.Precalc_RfCIEY = value; }
  float Precalc_RfCIEZ() const { return v_.Precalc_RfCIEZ; }
  void SetPrecalc_RfCIEZ(float value) { v_.Precalc_RfCIEZ = value; }
  float Precalc_Tdw() const { return v_.Precalc_Tdw; }
  void SetPrecalc_Tdw(float value) { v_.Precalc_Tdw = value; }
  float Precalc_Tfuv() const { return v_.Precalc_Tfuv; }
  void SetPrecalc_Tfuv(float value) { v_.Precalc_Tfuv = value; }
  float Precalc_Tbuv() const { return v_.Precalc_Tbuv; }
  void SetPrecalc_Tbuv(float value) { v_.Precalc_Tbuv = value; }
  float Precalc_Rfuv() const { return v_.Precalc_Rfuv; }
  void SetPrecalc_Rfuv(float value) { v_.Precalc_Rfuv = value; }
  float Precalc_Rbuv() const { return v_.Precalc_Rbuv; }
  void SetPrecalc_Rbuv(float value) { v_.Precalc_Rbuv = value; }
  float Precalc_TSPF() const { return v_.Precalc_TSPF; }
  void SetPrecalc_TSPF(float value) { v_.Precalc_TSPF = value; }

  // The fields a Qor product database keeps with a pane.
  double QOR_Emissivity_back() const { return v_.QOR_Emissivity_back; }
  void SetQOR_Emissivity_back(double value) { v_.QOR_Emissivity_back = value; }
  double QOR_Emissivity_front() const { return v_.QOR_Emissivity_front; }
  void SetQOR_Emissivity_front(double value) { v_.QOR_Emissivity_front = value; }
  // EN 1096 coating class, two letters.
  const std::string& QOR_CoatingClass() const { return v_.QOR_CoatingClass; }
  void SetQOR_CoatingClass(std::string value) { v_.QOR_CoatingClass = std::move(value); }
  // Angle of incidence, in degrees, of the data set the record holds, and its direction code.
  std::int16_t QOR_Angle() const { return v_.QOR_Angle; }
  void SetQOR_Angle(std::int16_t value) { v_.QOR_Angle = value; }
  std::int32_t QOR_Direction() const { return v_.QOR_Direction; }
  void SetQOR_Direction(std::int32_t value) { v_.QOR_Direction = value; }
  bool QOR_Frozen() const { return v_.QOR_Frozen; }
  void SetQOR_Frozen(bool value) { v_.QOR_Frozen = value; }
  bool with_and_without_film() const { return v_.with_and_without_film; }
  void Setwith_and_without_film(bool value) { v_.with_and_without_film = value; }
  bool film_outdoor_side() const { return v_.film_outdoor_side; }
  void Setfilm_outdoor_side(bool value) { v_.film_outdoor_side = value; }
  bool single_layer() const { return v_.single_layer; }
  void Setsingle_layer(bool value) { v_.single_layer = value; }
  bool spectral_pane() const { return v_.spectral_pane; }
  void Setspectral_pane(bool value) { v_.spectral_pane = value; }
  bool Use_0_30_60() const { return v_.Use_0_30_60; }
  void SetUse_0_30_60(bool value) { v_.Use_0_30_60 = value; }
  bool use_estimation() const { return v_.use_estimation; }
  void Setuse_estimation(bool value) { v_.use_estimation = value; }

  // A copy: every value as stored (without the setters' checks); the same parent, substrate and
  // laminate records; the use texts; clones of the availability records, of the layers (which share
  // their layer records) and of the spectrum, which takes the record's WavelengthUnit.
  std::shared_ptr<GlazingData> ShallowClone() const;

  // Whether the chain of parents, from this record up, is free of repeated names (filename, letter
  // case ignored).
  bool EnsureNoAncestorLoops() const;

  // Fills the defaults that the record's classification demands and checks its rules; raises one
  // error 5 with the message of every broken rule, joined by CR LF. The fills stay either way.
  void EnforceSemantics();

private:
  struct Values {
    std::string filename;
    DateTime FileDate;
    std::int32_t NFRC_id = 0;
    std::string productname, supplier, group;
    std::int32_t id = -1;
    std::int32_t unit = 0;
    std::int32_t WavelengthUnit = 0;
    float Thickness = 0, Conductivity = 0, TfIR = 0, TbiR = 0;
    float ef = -1;
    std::int32_t ef_source = 0;
    float eb = -1;
    std::int32_t eb_source = 0;
    std::int32_t GlazingType = 0;
    std::string material, CoatingName;
    std::int32_t CoatingID = -1;
    std::int32_t CoatedSide = 0;
    std::string CoatingFilename, SubstrateFilename, LaminateFilename, LaminateMaterial, FilmFilename;
    std::string description, Appearance, Acceptance;
    std::int32_t IGDBChecksum = 0;
    DateTime IGDBChecksumDate;
    bool Hidden = false;
    std::string Precalc_StandardName;
    DateTime Precalc_Time;
    float Precalc_Tfsol = 0, Precalc_Tbsol = 0, Precalc_Rfsol = 0, Precalc_RbSol = 0;
    float Precalc_Tfvis = 0, Precalc_Tbvis = 0, Precalc_Rfvis = 0, Precalc_Rbvis = 0;
    float Precalc_TfIR = 0, Precalc_ef = 0, Precalc_eb = 0;
    float Precalc_TCIEX = 0, Precalc_TCIEY = 0, Precalc_TCIEZ = 0;
    float Precalc_RfCIEX = 0, Precalc_RfCIEY = 0, Precalc_RfCIEZ = 0;
    float Precalc_Tdw = 0, Precalc_Tfuv = 0, Precalc_Tbuv = 0, Precalc_Rfuv = 0, Precalc_Rbuv = 0;
    float Precalc_TSPF = 0;
    double QOR_Emissivity_back = 0, QOR_Emissivity_front = 0;
    std::string QOR_CoatingClass;
    std::int16_t QOR_Angle = 0;
    std::int32_t QOR_Direction = 0;
    bool QOR_Frozen = false;
    bool with_and_without_film = false, film_outdoor_side = false, single_layer = false;
    bool spectral_pane = false, Use_0_30_60 = false, use_estimation = false;
  };

  Values v_;
  std::weak_ptr<GlazingData> parent_;
  std::shared_ptr<GlazingData> substrate_;
  std::shared_ptr<GlazingData> laminate_;
  std::vector<std::string> uses_;
  std::vector<std::shared_ptr<dbm::Availability>> availabilities_;
  std::vector<std::shared_ptr<GlazingStructure>> layers_;
  std::shared_ptr<dbm::SpectralData> spectrum_;
};

}  // namespace qor::dbm
