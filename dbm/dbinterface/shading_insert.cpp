// The shading insert: a shading record into a Qor product database of version 3.0.0 with its 20 angle
// rows and its spectral rows, all in one transaction.

#include <cmath>
#include <string>

#include "ado/recordset.h"
#include "dbinterface/database_interface.h"
#include "dbinterface/database_refusal.h"
#include "dbinterface/name_lookups.h"
#include "dbinterface/record_transaction.h"
#include "dbinterface/write_step.h"
#include "records/glazing_codes.h"
#include "records/wavelength_units.h"

namespace qor::dbm {
namespace {

using ado::CursorType;
using ado::LockType;
using ado::Variant;
using UmbrasetClass::OpticalPropertyType;
using UmbrasetClass::ScatteringType;
using UmbrasetClass::ShadingType;
using UmbrasetClass::ShadingUnit;
using UmbrasetClass::side;
using UmbrasetClass::spectrum;
using UmbrasetClass::Umbraset;

// Decides two things that must agree: the device IR columns are 0 and "measured" is false for
// these two kinds, while the others keep their IR values and count as measured.
bool IsModelled(ShadingType type) { return type == ShadingType::SlattedBlind || type == ShadingType::PleatedBlind; }

// The device's own IR value, or 0 for a slatted or pleated blind, whose IR properties are those of its slats.
Variant DeviceIR(const Umbraset& data, double value) {
  return IsModelled(data.ProductType()) ? Variant::FromInt16(0) : Variant(value);
}

// The nine slat optical columns of one scattering, prefix + "_refl_slat_surf_outd" + suffix and so on:
// the outdoor side is the slat's front face, the indoor side its back face, and the one
// transmittance of a band is that of the front face.
void WriteSlatOptics(const Umbraset& data, ado::Recordset& row, ScatteringType scattering, const std::string& suffix) {
  struct Band {
    spectrum band;
    const char* prefix;
  };
  // Three bands by three columns. With the suffix "_BB" the first pass fills
  // Sol_refl_slat_surf_outd_BB, Sol_refl_slat_surf_ind_BB and Sol_transm_slat_surf_BB. The names
  // are put together at run time, so a renamed column shows up only when a row is written.
  for (const Band& b : {Band{spectrum::sol, "Sol"}, Band{spectrum::vis, "Vis"}, Band{spectrum::uv, "Uv"}}) {
    const std::string prefix = b.prefix;
    row.SetField(prefix + "_refl_slat_surf_outd" + suffix,
                 Variant(data.OpticalProperty(b.band, OpticalPropertyType::Refl, side::Slatfront, scattering)));
    row.SetField(prefix + "_refl_slat_surf_ind" + suffix,
                 Variant(data.OpticalProperty(b.band, OpticalPropertyType::Refl, side::Slatback, scattering)));
    row.SetField(prefix + "_transm_slat_surf" + suffix,
                 Variant(data.OpticalProperty(b.band, OpticalPropertyType::Trans, side::Slatfront, scattering)));
  }
}

// The columns of the new Shading row, on the row begun with AddNew.
void WriteShadingFields(const Umbraset& data, ado::Recordset& row, std::int32_t supplierId, std::int32_t groupId) {
  row.SetField("name", Variant(data.Name()));
  row.SetField("groupnameID", Variant(groupId));
  row.SetField("typeID", Variant(static_cast<std::int32_t>(data.ProductType())));
  row.SetField("productname", Variant(data.Productname()));
  row.SetField("thickness", Variant(data.Thickness()));
  row.SetField("appearance", Variant(data.Appearance()));
  row.SetField("conduction", Variant(data.Conductivity()));
  row.SetField("emission_IR_outdoor", DeviceIR(data, data.Ef()));
  row.SetField("emission_IR_indoor", DeviceIR(data, data.Eb()));
  // The record has one IR transmittance, which serves both directions; the emissivities differ by
  // side.
  row.SetField("transmission_IR_outdoor", DeviceIR(data, data.TIR()));
  row.SetField("transmission_IR_indoor", DeviceIR(data, data.TIR()));
  // Written for every kind of shading, without DeviceIR. For a slatted blind with Ef 0.9 the
  // device column above gets 0 and this one 0.9, so the value is not lost.
  row.SetField("emissivity_slat_surf_outd", Variant(data.Ef()));
  row.SetField("emissivity_slat_surf_ind", Variant(data.Eb()));
  row.SetField("transmissivity_slat_surf", Variant(data.TIR()));
  row.SetField("measured", Variant::FromBool(!IsModelled(data.ProductType())));
  row.SetField("single_layer", Variant::FromBool(data.Single_layer()));
  // Follows the presence of a spectrum, not its number of points, and is the same condition on
  // which InsertShadingSpectralData goes on to write rows.
  row.SetField("spectral", Variant::FromBool(data.SpectralData() != nullptr));
  row.SetField("permeability", Variant(data.Permeability()));
  // Two flags for one orientation: at most one of them is true, and an orientation that is neither
  // horizontal nor vertical leaves both false.
  row.SetField("horizontal", Variant::FromBool(data.Orientation() == UmbrasetClass::ShadingOrientation::horizontal));
  row.SetField("vertical", Variant::FromBool(data.Orientation() == UmbrasetClass::ShadingOrientation::vertical));
  row.SetField("homogenious", Variant::FromBool(false));
  row.SetField("3D", Variant::FromBool(false));
  row.SetField("supplierID", Variant(supplierId));
  row.SetField("Supplier_dataID", Variant(supplierId));
  row.SetField("window_slat_distance", Variant::FromInt16(50));
  row.SetField("slat_curvature", Variant(data.CrownHeight()));
  row.SetField("slat_length", Variant(data.Width()));
  row.SetField("slat_distance", Variant(data.Pitch()));
  row.SetField("angle", Variant(data.Angle()));
  WriteSlatOptics(data, row, ScatteringType::BD, "");
  row.SetField("Info", Variant(data.Info()));
  row.SetField("freeze", Variant::FromBool(data.QOR_Frozen()));
  WriteSlatOptics(data, row, ScatteringType::BB, "_BB");
  row.SetField("reference", Variant(data.Reference()));
}

// The 20 angle rows: -90 to 90 degrees in steps of 10, then 1000 for the hemispherical values.
void InsertShadingIntegratedData(std::int32_t id, ado::Connection& connection) {
  RunWriteStep("The broadband optical properties of this shading are not ok. The values may be unphysical.", [&] {
    ado::Recordset rows;
    rows.OpenTable(connection, "Shading_integrated_data_temp", CursorType::Static, LockType::BatchOptimistic);
    // Twenty passes: step -9 gives -90, step 0 gives 0, step 9 gives 90. Step 10 would give 100
    // and is replaced by the marker 1000, which still fits the 16-bit column value. Only the key
    // and the angle are set here.
    for (int step = -9; step <= 10; ++step) {
      rows.AddNew();
      rows.SetField("Shading_id", Variant(id));
      rows.SetField("angle", Variant::FromInt16(static_cast<std::int16_t>(step == 10 ? 1000 : 10 * step)));
    }
    // Inside the write step, so that a failure of the batch is reported with this step's text.
    rows.UpdateBatch();
  });
}

// The unit of the spectrum's wavelengths: its own, else the record's.
ShadingUnit WavelengthUnitOf(const Umbraset& data, const UmbrasetClass::SpectralData& spectrum) {
  const ShadingUnit own = spectrum.WavelengthUnit();
  // Any other value, such as 0 in a spectrum that states no unit, falls through to the unit of the
  // record.
  if (own == ShadingUnit::nanometers || own == ShadingUnit::microns) return own;
  // The record keeps its unit as a floating-point number, so it is rounded to the nearest whole
  // number before it becomes the enumeration value: 2.0 gives 2, microns.
  return ShadingUnit{static_cast<std::int32_t>(std::lround(data.WavelengthUnit()))};
}

void InsertShadingSpectralData(const Umbraset& data, std::int32_t id, ado::Connection& connection) {
  const auto spectrum = data.SpectralData();
  if (!spectrum) return;
  // Settled once for the whole spectrum. Wavelengths in any unit but microns are stored unchanged,
  // as nanometres.
  const bool microns = WavelengthUnitOf(data, *spectrum) == ShadingUnit::microns;
  ado::Recordset rows;
  rows.OpenTable(connection, "Shading_spectral_data", CursorType::Static, LockType::BatchOptimistic);
  RunWriteStep("The spectral data is not ok. It may have duplicate wavelengths or unphysical values.", [&] {
    for (std::int32_t i = 0; i < spectrum->count(); ++i) {
      rows.AddNew();
      rows.SetField("Shading_ID", Variant(id));
      // With microns, 0.55 is stored as 550.
      rows.SetField("wavelength", Variant(microns ? MicrometresToNanometres(spectrum->wl(i)) : spectrum->wl(i)));
      // In the eight columns "out" takes the front values (f) and "in" the back values (b), first
      // beam-beam, then beam-diffuse. Crossing a pair would turn the shading round without any
      // error.
      rows.SetField("T_out_BB", Variant(spectrum->Tf_BB(i)));
      rows.SetField("T_in_BB", Variant(spectrum->Tb_BB(i)));
      rows.SetField("R_out_BB", Variant(spectrum->Rf_BB(i)));
      rows.SetField("R_in_BB", Variant(spectrum->Rb_BB(i)));
      rows.SetField("T_out_BD", Variant(spectrum->Tf_BD(i)));
      rows.SetField("T_in_BD", Variant(spectrum->Tb_BD(i)));
      rows.SetField("R_out_BD", Variant(spectrum->Rf_BD(i)));
      rows.SetField("R_in_BD", Variant(spectrum->Rb_BD(i)));
    }
    rows.UpdateBatch();
  });
}

}  // namespace

// Stores the shading row first, because the angle and spectral rows carry its key, and returns
// that key through the record. An exception from any step leaves before Commit, so the transaction
// takes back what the earlier steps wrote.
void QOR_DatabaseInterface::InsertShading(Umbraset& data, ado::Connection& connection) {
  NamingARefusingDatabase(connection, RecordChange::Store, [&] {
    // An empty supplier or group is replaced in the caller's record itself, before the transaction
    // begins, so the replacement stays there even when the insert fails.
    if (data.Supplier().empty()) data.SetSupplier(kUnknownText);
    if (data.Group().empty()) data.SetGroup(kUnknownText);

    // Opened before the name lookups, since these may add a supplier or a group: a name added for
    // a shading that then fails is taken back with it.
    RecordTransaction transaction(connection);
    const std::int32_t supplierId = FindOrAddName(connection, kSuppliers, data.Supplier());
    const std::int32_t groupId = FindOrAddName(connection, kGroups, data.Group());
    const std::int32_t id =
        AddKeyedRow(connection, "Shading", "Shading_id",
                    "The properties of this shading are not ok. Please check this file againts the required format.",
                    [&](ado::Recordset& row) { WriteShadingFields(data, row, supplierId, groupId); });
    InsertShadingIntegratedData(id, connection);
    InsertShadingSpectralData(data, id, connection);
    transaction.Commit();
    // Only after the commit, so a failed insert leaves the caller's record with the id it had and
    // it can be handed in again.
    data.SetShadingId(id);
  });
}

}  // namespace qor::dbm
