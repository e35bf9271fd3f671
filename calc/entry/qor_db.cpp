#include "entry/qor_db.h"

#include "optics/pane_table.h"
#include "optics/shading_table.h"
#include "data/environment.h"
#include "data/frame.h"
#include "data/gas.h"
#include "data/pane_data_records.h"
#include "data/shading_data_records.h"
#include "data/show_message.h"
#include "system/layer_table.h"
#include "system/transparent_system_table.h"
#include "system/window_system_table.h"

namespace qor::calc {

void ShowTableNotAvailable(const char* className) {
  ShowMessage(std::string(className) + " is not available", "Error", MB_OK | MB_ICONERROR);
}

QorDB::QorDB(const std::string& path) : Database(path) { CreateTables(); }

QorDB::~QorDB() { DeleteTables(); }

// The tables are created in this order, each given this object as its owner and the siblings its
// records link to; no table reads anything while it is created:
//   environment, gas mix, pane angle data, pane spectral data,
//   pane (pane angle data, pane spectral data), shading angle data, shading spectral data,
//   shading (shading angle data, shading spectral data), layer (gas mix, pane, shading),
//   transparent system (layer, environment), frame,
//   window system (frame, transparent system, environment).
// A table enters as one line in that order; until then its slot stays empty. Creation stops at
// the first allocation failure.
int QorDB::CreateTables() {
  if (!environment_.Create(this)) return 0;
  if (!gas_.Create(this)) return 0;
  if (!paneAngleData_.Create(this)) return 0;
  if (!paneSpectralData_.Create(this)) return 0;
  if (!pane_.Create(this, paneAngleData_.get(), paneSpectralData_.get())) return 0;
  if (!shadingAngleData_.Create(this)) return 0;
  if (!shadingSpectralData_.Create(this)) return 0;
  if (!shading_.Create(this, shadingAngleData_.get(), shadingSpectralData_.get())) return 0;
  if (!layer_.Create(this, gas_.get(), pane_.get(), shading_.get())) return 0;
  if (!transparentSystem_.Create(this, layer_.get(), environment_.get())) return 0;
  if (!frame_.Create(this)) return 0;
  if (!windowSystem_.Create(this, frame_.get(), transparentSystem_.get(), environment_.get())) return 0;
  return 1;
}

// Users of a table's records go before the tables they link to.
void QorDB::DeleteTables() {
  windowSystem_.Reset();
  frame_.Reset();
  transparentSystem_.Reset();
  environment_.Reset();
  layer_.Reset();
  pane_.Reset();
  gas_.Reset();
  shading_.Reset();
  paneSpectralData_.Reset();
  paneAngleData_.Reset();
  shadingSpectralData_.Reset();
  shadingAngleData_.Reset();
}

}  // namespace qor::calc
