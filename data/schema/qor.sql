-- The one schema of the product database (version 3.0.0) and the calculation database.
--
-- Declared types name the value types of the rows: INTEGER a Long, SMALLINT an Integer, FLOAT a
-- Single, DOUBLE a Double, BOOLEAN a yes/no value (-1 true, 0 false), TEXT a text. Texts compare
-- without regard to letter case (COLLATE NOCASE), so a filter `name = ?` finds a name whatever its
-- case. AutoNumber keys are INTEGER PRIMARY KEY AUTOINCREMENT.
--
-- The calculation library reads panes, shadings, layers, gas mixes and their angle and spectral rows
-- through the views below, under the column names it knows; where it writes back through a view,
-- an INSTEAD OF UPDATE trigger changes the one row of the underlying table that the view row stands
-- for. Views state the order of their rows: layers in stack order (outdoor first), angle rows by
-- angle, spectral rows by wavelength.

-- ---------------------------------------------------------------------------------------------
-- Product tables
-- ---------------------------------------------------------------------------------------------

CREATE TABLE QORdata_version (
  version TEXT COLLATE NOCASE
);
INSERT INTO QORdata_version (version) VALUES ('3.0.0');

CREATE TABLE Groups (
  GroupID INTEGER PRIMARY KEY AUTOINCREMENT,
  GroupName TEXT COLLATE NOCASE
);

CREATE TABLE Suppliers (
  SupplierID INTEGER PRIMARY KEY AUTOINCREMENT,
  SupplierName TEXT COLLATE NOCASE
);

CREATE TABLE FrameTypes (
  FrameTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
  FrameTypeName TEXT COLLATE NOCASE
);

CREATE TABLE Frame (
  FrameID INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  product_name TEXT COLLATE NOCASE,
  groupID INTEGER,
  supplierID INTEGER,
  u_value DOUBLE DEFAULT 0,
  FrameTypeID INTEGER,
  picture BLOB,
  width DOUBLE DEFAULT 0,
  Info TEXT COLLATE NOCASE
);

CREATE TABLE Pane (
  PaneID INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  product_name TEXT COLLATE NOCASE,
  supplierID INTEGER,
  groupID INTEGER,
  thickness FLOAT DEFAULT 0,
  conduction FLOAT DEFAULT 0,
  emission_IR_outdoor DOUBLE DEFAULT 0,
  emission_IR_indoor DOUBLE DEFAULT 0,
  transmission_IR_outdoor FLOAT DEFAULT 0,
  transmission_IR_indoor FLOAT DEFAULT 0,
  single_layer BOOLEAN DEFAULT 0,
  use_estimation BOOLEAN DEFAULT 0,
  "0_30_60" BOOLEAN DEFAULT 0,
  film_outdoor_side BOOLEAN DEFAULT 0,
  spectral_pane BOOLEAN DEFAULT 0,
  with_and_without_film BOOLEAN DEFAULT 0,
  Ra DOUBLE DEFAULT 0,
  info TEXT COLLATE NOCASE,
  freeze BOOLEAN DEFAULT 0,
  coatingcode TEXT COLLATE NOCASE,
  acceptance TEXT COLLATE NOCASE
);

CREATE TABLE Pane_integrated_data (
  PaneID INTEGER,
  angle SMALLINT,
  reflection_solar_outdoor FLOAT DEFAULT 0,
  reflection_solar_indoor FLOAT DEFAULT 0,
  transmission_solar_outdoor FLOAT DEFAULT 0,
  transmission_solar_indoor FLOAT DEFAULT 0,
  reflection_visual_outdoor FLOAT DEFAULT 0,
  reflection_visual_indoor FLOAT DEFAULT 0,
  transmission_visual_outdoor FLOAT DEFAULT 0,
  transmission_visual_indoor FLOAT DEFAULT 0,
  reflection_UV_outdoor FLOAT DEFAULT 0,
  reflection_UV_indoor FLOAT DEFAULT 0,
  transmission_UV_outdoor FLOAT DEFAULT 0,
  transmission_UV_indoor FLOAT DEFAULT 0
);
CREATE INDEX Pane_integrated_data_pane ON Pane_integrated_data (PaneID, angle);

CREATE TABLE Pane_spectral_data (
  PaneID INTEGER,
  angle SMALLINT,
  direction INTEGER DEFAULT 0,
  wavelength FLOAT,
  transmission_outdoor FLOAT DEFAULT 0,
  reflection_outdoor FLOAT DEFAULT 0,
  reflection_indoor FLOAT DEFAULT 0,
  transmission_sub FLOAT DEFAULT 0,
  reflection_sub FLOAT DEFAULT 0
);
CREATE INDEX Pane_spectral_data_pane ON Pane_spectral_data (PaneID, angle, wavelength);

CREATE TABLE Shading (
  Shading_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  groupnameID INTEGER,
  typeID INTEGER,
  productname TEXT COLLATE NOCASE,
  thickness DOUBLE DEFAULT 0,
  appearance TEXT COLLATE NOCASE,
  conduction DOUBLE DEFAULT 0,
  emission_IR_outdoor DOUBLE DEFAULT 0,
  emission_IR_indoor DOUBLE DEFAULT 0,
  transmission_IR_outdoor DOUBLE DEFAULT 0,
  transmission_IR_indoor DOUBLE DEFAULT 0,
  emissivity_slat_surf_outd DOUBLE DEFAULT 0,
  emissivity_slat_surf_ind DOUBLE DEFAULT 0,
  transmissivity_slat_surf DOUBLE DEFAULT 0,
  measured BOOLEAN DEFAULT 0,
  single_layer BOOLEAN DEFAULT 0,
  spectral BOOLEAN DEFAULT 0,
  permeability DOUBLE DEFAULT 0,
  horizontal BOOLEAN DEFAULT 0,
  vertical BOOLEAN DEFAULT 0,
  homogenious BOOLEAN DEFAULT 0,
  "3D" BOOLEAN DEFAULT 0,
  supplierID INTEGER,
  Supplier_dataID INTEGER,
  window_slat_distance SMALLINT DEFAULT 50,
  slat_curvature DOUBLE DEFAULT 0,
  slat_length DOUBLE DEFAULT 0,
  slat_distance DOUBLE DEFAULT 0,
  angle INTEGER DEFAULT 0,
  Sol_refl_slat_surf_outd DOUBLE DEFAULT 0,
  Sol_refl_slat_surf_ind DOUBLE DEFAULT 0,
  Sol_transm_slat_surf DOUBLE DEFAULT 0,
  Vis_refl_slat_surf_outd DOUBLE DEFAULT 0,
  Vis_refl_slat_surf_ind DOUBLE DEFAULT 0,
  Vis_transm_slat_surf DOUBLE DEFAULT 0,
  Uv_refl_slat_surf_outd DOUBLE DEFAULT 0,
  Uv_refl_slat_surf_ind DOUBLE DEFAULT 0,
  Uv_transm_slat_surf DOUBLE DEFAULT 0,
  Info TEXT COLLATE NOCASE,
  freeze BOOLEAN DEFAULT 0,
  Sol_refl_slat_surf_outd_BB DOUBLE DEFAULT 0,
  Sol_refl_slat_surf_ind_BB DOUBLE DEFAULT 0,
  Sol_transm_slat_surf_BB DOUBLE DEFAULT 0,
  Vis_refl_slat_surf_outd_BB DOUBLE DEFAULT 0,
  Vis_refl_slat_surf_ind_BB DOUBLE DEFAULT 0,
  Vis_transm_slat_surf_BB DOUBLE DEFAULT 0,
  Uv_refl_slat_surf_outd_BB DOUBLE DEFAULT 0,
  Uv_refl_slat_surf_ind_BB DOUBLE DEFAULT 0,
  Uv_transm_slat_surf_BB DOUBLE DEFAULT 0,
  reference TEXT COLLATE NOCASE
);

-- The angle rows of a shading: the database manager adds Shading_id and angle, the calculation
-- library fills in the values.
CREATE TABLE Shading_integrated_data_temp (
  Shading_id INTEGER,
  angle SMALLINT,
  angle_hor INTEGER DEFAULT 0,
  reflection_solar_outdoor_dir_dir DOUBLE DEFAULT 0,
  reflection_solar_indoor_dir_dir DOUBLE DEFAULT 0,
  transmission_solar_outdoor_dir_dir DOUBLE DEFAULT 0,
  transmission_solar_indoor_dir_dir DOUBLE DEFAULT 0,
  reflection_visual_outdoor_dir_dir DOUBLE DEFAULT 0,
  reflection_visual_indoor_dir_dir DOUBLE DEFAULT 0,
  transmission_visual_outdoor_dir_dir DOUBLE DEFAULT 0,
  transmission_visual_indoor_dir_dir DOUBLE DEFAULT 0,
  reflection_uv_outdoor_dir_dir DOUBLE DEFAULT 0,
  reflection_uv_indoor_dir_dir DOUBLE DEFAULT 0,
  transmission_uv_outdoor_dir_dir DOUBLE DEFAULT 0,
  transmission_uv_indoor_dir_dir DOUBLE DEFAULT 0,
  reflection_solar_outdoor_dir_diff DOUBLE DEFAULT 0,
  reflection_solar_indoor_dir_diff DOUBLE DEFAULT 0,
  transmission_solar_outdoor_dir_diff DOUBLE DEFAULT 0,
  transmission_solar_indoor_dir_diff DOUBLE DEFAULT 0,
  reflection_visual_outdoor_dir_diff DOUBLE DEFAULT 0,
  reflection_visual_indoor_dir_diff DOUBLE DEFAULT 0,
  transmission_visual_outdoor_dir_diff DOUBLE DEFAULT 0,
  transmission_visual_indoor_dir_diff DOUBLE DEFAULT 0,
  reflection_uv_outdoor_dir_diff DOUBLE DEFAULT 0,
  reflection_uv_indoor_dir_diff DOUBLE DEFAULT 0,
  transmission_uv_outdoor_dir_diff DOUBLE DEFAULT 0,
  transmission_uv_indoor_dir_diff DOUBLE DEFAULT 0
);
CREATE INDEX Shading_integrated_data_temp_shading ON Shading_integrated_data_temp (Shading_id, angle, angle_hor);

CREATE TABLE Shading_spectral_data (
  Shading_ID INTEGER,
  wavelength DOUBLE,
  T_out_BB DOUBLE DEFAULT 0,
  T_in_BB DOUBLE DEFAULT 0,
  R_out_BB DOUBLE DEFAULT 0,
  R_in_BB DOUBLE DEFAULT 0,
  T_out_BD DOUBLE DEFAULT 0,
  T_in_BD DOUBLE DEFAULT 0,
  R_out_BD DOUBLE DEFAULT 0,
  R_in_BD DOUBLE DEFAULT 0
);
CREATE INDEX Shading_spectral_data_shading ON Shading_spectral_data (Shading_ID, wavelength);

-- Record sets of the database manager's grid; the first column is the record's identifier.
CREATE VIEW qryPaneImport AS
  SELECT p.PaneID, p.name, p.product_name, s.SupplierName, g.GroupName, p.thickness, p.coatingcode,
         p.acceptance
  FROM Pane AS p
  LEFT JOIN Suppliers AS s ON s.SupplierID = p.supplierID
  LEFT JOIN Groups AS g ON g.GroupID = p.groupID
  ORDER BY p.PaneID;

CREATE VIEW qryFrameImport AS
  SELECT f.FrameID, f.name, f.product_name, s.SupplierName, g.GroupName, t.FrameTypeName, f.u_value,
         f.width
  FROM Frame AS f
  LEFT JOIN Suppliers AS s ON s.SupplierID = f.supplierID
  LEFT JOIN Groups AS g ON g.GroupID = f.groupID
  LEFT JOIN FrameTypes AS t ON t.FrameTypeID = f.FrameTypeID
  ORDER BY f.FrameID;

CREATE VIEW qryShadingImport AS
  SELECT sh.Shading_id, sh.name, sh.productname, s.SupplierName, g.GroupName, sh.typeID, sh.thickness
  FROM Shading AS sh
  LEFT JOIN Suppliers AS s ON s.SupplierID = sh.supplierID
  LEFT JOIN Groups AS g ON g.GroupID = sh.groupnameID
  ORDER BY sh.Shading_id;

-- ---------------------------------------------------------------------------------------------
-- Calculation tables
-- ---------------------------------------------------------------------------------------------

-- One row: the user's calculation settings.
CREATE TABLE Settings (
  OnlyCen BOOLEAN DEFAULT 0,
  PreverablyCen BOOLEAN DEFAULT 0,
  AllOptions BOOLEAN DEFAULT 0,
  airmass1 BOOLEAN DEFAULT 0,
  airmass15 BOOLEAN DEFAULT 0,
  airmass2 BOOLEAN DEFAULT 0,
  CalculationMethod INTEGER DEFAULT 1,
  NumberOfRays INTEGER DEFAULT 0
);

CREATE TABLE Environment (
  Environment_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  temperature_outdoor_air DOUBLE DEFAULT 0,
  temperature_outdoor_radiant DOUBLE DEFAULT 0,
  temperature_indoor_air DOUBLE DEFAULT 0,
  temperature_indoor_radiant DOUBLE DEFAULT 0,
  radiation_solar_direct DOUBLE DEFAULT 0,
  convection_outdoor DOUBLE DEFAULT 0,
  convection_indoor DOUBLE DEFAULT 0
);

-- Gas mixes with their properties at -10, 0, 10 and 20 degrees Celsius (suffixes 1 to 4).
CREATE TABLE Gas_mix (
  Gas_mix_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  conduction1 DOUBLE DEFAULT 0,
  conduction2 DOUBLE DEFAULT 0,
  conduction3 DOUBLE DEFAULT 0,
  conduction4 DOUBLE DEFAULT 0,
  density1 DOUBLE DEFAULT 0,
  density2 DOUBLE DEFAULT 0,
  density3 DOUBLE DEFAULT 0,
  density4 DOUBLE DEFAULT 0,
  dynvisc1 DOUBLE DEFAULT 0,
  dynvisc2 DOUBLE DEFAULT 0,
  dynvisc3 DOUBLE DEFAULT 0,
  dynvisc4 DOUBLE DEFAULT 0,
  Cp1 DOUBLE DEFAULT 0,
  Cp2 DOUBLE DEFAULT 0,
  Cp3 DOUBLE DEFAULT 0,
  Cp4 DOUBLE DEFAULT 0
);

CREATE TABLE Transparent_system (
  Transparent_system_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  u_value DOUBLE DEFAULT 0,
  g_value DOUBLE DEFAULT 0,
  g_value_conv DOUBLE DEFAULT 0,
  g_value_vent DOUBLE DEFAULT 0,
  g_value_ir DOUBLE DEFAULT 0,
  f_value DOUBLE DEFAULT 0,
  transmission_solar DOUBLE DEFAULT 0,
  transmission_visual DOUBLE DEFAULT 0,
  transmission_uv DOUBLE DEFAULT 0,
  Ra DOUBLE DEFAULT 0,
  height DOUBLE DEFAULT 0,
  width DOUBLE DEFAULT 0,
  tilt_angle DOUBLE DEFAULT 0,
  Environment_id INTEGER,
  Calculation_method TEXT COLLATE NOCASE
);

-- The layers of a transparent system; Layer_id numbers them from outdoor to indoor. type is
-- "Pane", "Gap" or "Shading" and says which of Pane_id, Gas_mix_id and Shading_id applies.
CREATE TABLE Layer (
  Transparent_system_id INTEGER NOT NULL,
  Layer_id INTEGER NOT NULL,
  type TEXT COLLATE NOCASE,
  Gas_mix_id INTEGER DEFAULT 0,
  gap_thickness DOUBLE DEFAULT 0,
  Pane_id INTEGER DEFAULT 0,
  absorbtion_fraction DOUBLE DEFAULT 0,
  temperature DOUBLE DEFAULT 0,
  flipped BOOLEAN DEFAULT 0,
  width_opening_bottom DOUBLE DEFAULT 0,
  width_opening_top DOUBLE DEFAULT 0,
  width_opening_side DOUBLE DEFAULT 0,
  to_indoor INTEGER DEFAULT 0,
  from_outdoor INTEGER DEFAULT 0,
  from_indoor INTEGER DEFAULT 0,
  from_layer INTEGER DEFAULT 0,
  flux DOUBLE DEFAULT 0,
  Shading_id INTEGER DEFAULT 0,
  PRIMARY KEY (Transparent_system_id, Layer_id)
);

CREATE TABLE Window_system (
  Window_system_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  u_value DOUBLE DEFAULT 0,
  g_value DOUBLE DEFAULT 0,
  transmission_solar DOUBLE DEFAULT 0,
  transmission_visual DOUBLE DEFAULT 0,
  transmission_uv DOUBLE DEFAULT 0,
  area_frame DOUBLE DEFAULT 0,
  area_transparent_system DOUBLE DEFAULT 0,
  Frame_id INTEGER,
  Transparent_system_id INTEGER,
  height DOUBLE DEFAULT 0,
  width DOUBLE DEFAULT 0,
  Environment_id INTEGER,
  psi_value DOUBLE DEFAULT 0,
  perimeter DOUBLE DEFAULT 0
);

-- ---------------------------------------------------------------------------------------------
-- Stored queries of the calculation library
-- ---------------------------------------------------------------------------------------------

CREATE VIEW PaneQ2 AS
  SELECT PaneID, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor,
         transmission_IR_outdoor, transmission_IR_indoor, single_layer, spectral_pane,
         with_and_without_film, film_outdoor_side, Ra, use_estimation, info AS Info, coatingcode
  FROM Pane;

CREATE TRIGGER PaneQ2_update INSTEAD OF UPDATE ON PaneQ2
BEGIN
  UPDATE Pane SET
    PaneID = NEW.PaneID, name = NEW.name, thickness = NEW.thickness, conduction = NEW.conduction,
    emission_IR_outdoor = NEW.emission_IR_outdoor, emission_IR_indoor = NEW.emission_IR_indoor,
    transmission_IR_outdoor = NEW.transmission_IR_outdoor,
    transmission_IR_indoor = NEW.transmission_IR_indoor, single_layer = NEW.single_layer,
    spectral_pane = NEW.spectral_pane, with_and_without_film = NEW.with_and_without_film,
    film_outdoor_side = NEW.film_outdoor_side, Ra = NEW.Ra, use_estimation = NEW.use_estimation,
    info = NEW.Info, coatingcode = NEW.coatingcode
  WHERE PaneID = OLD.PaneID;
END;

CREATE VIEW Pane_integrated_dataQ AS
  SELECT PaneID, angle AS Angle, reflection_solar_outdoor, reflection_solar_indoor,
         transmission_solar_outdoor, transmission_solar_indoor, reflection_visual_outdoor,
         reflection_visual_indoor, transmission_visual_outdoor, transmission_visual_indoor,
         reflection_UV_outdoor AS reflection_uv_outdoor, reflection_UV_indoor AS reflection_uv_indoor,
         transmission_UV_outdoor AS transmission_uv_outdoor,
         transmission_UV_indoor AS transmission_uv_indoor
  FROM Pane_integrated_data
  ORDER BY PaneID, angle;

CREATE TRIGGER Pane_integrated_dataQ_update INSTEAD OF UPDATE ON Pane_integrated_dataQ
BEGIN
  UPDATE Pane_integrated_data SET
    PaneID = NEW.PaneID, angle = NEW.Angle,
    reflection_solar_outdoor = NEW.reflection_solar_outdoor,
    reflection_solar_indoor = NEW.reflection_solar_indoor,
    transmission_solar_outdoor = NEW.transmission_solar_outdoor,
    transmission_solar_indoor = NEW.transmission_solar_indoor,
    reflection_visual_outdoor = NEW.reflection_visual_outdoor,
    reflection_visual_indoor = NEW.reflection_visual_indoor,
    transmission_visual_outdoor = NEW.transmission_visual_outdoor,
    transmission_visual_indoor = NEW.transmission_visual_indoor,
    reflection_UV_outdoor = NEW.reflection_uv_outdoor, reflection_UV_indoor = NEW.reflection_uv_indoor,
    transmission_UV_outdoor = NEW.transmission_uv_outdoor,
    transmission_UV_indoor = NEW.transmission_uv_indoor
  WHERE PaneID = OLD.PaneID AND angle = OLD.Angle;
END;

CREATE VIEW Pane_spectral_dataQ AS
  SELECT PaneID, angle AS Angle, wavelength, reflection_indoor, reflection_outdoor,
         transmission_outdoor, reflection_sub, transmission_sub
  FROM Pane_spectral_data
  ORDER BY PaneID, angle, wavelength;

CREATE VIEW ShadingQ2 AS
  SELECT Shading_id, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor,
         transmission_IR_outdoor, transmission_IR_indoor, measured, spectral, angle, slat_length,
         slat_distance, emissivity_slat_surf_outd, emissivity_slat_surf_ind, transmissivity_slat_surf,
         Sol_refl_slat_surf_outd, Sol_refl_slat_surf_ind, Sol_transm_slat_surf,
         Vis_refl_slat_surf_outd, Vis_refl_slat_surf_ind, Vis_transm_slat_surf,
         Uv_refl_slat_surf_outd, Uv_refl_slat_surf_ind, Uv_transm_slat_surf, Info,
         Sol_refl_slat_surf_outd_BB, Sol_refl_slat_surf_ind_BB, Sol_transm_slat_surf_BB,
         Vis_refl_slat_surf_outd_BB, Vis_refl_slat_surf_ind_BB, Vis_transm_slat_surf_BB,
         Uv_refl_slat_surf_outd_BB, Uv_refl_slat_surf_ind_BB, Uv_transm_slat_surf_BB,
         slat_curvature, typeID, horizontal
  FROM Shading;

CREATE TRIGGER ShadingQ2_update INSTEAD OF UPDATE ON ShadingQ2
BEGIN
  UPDATE Shading SET
    Shading_id = NEW.Shading_id, name = NEW.name, thickness = NEW.thickness,
    conduction = NEW.conduction, emission_IR_outdoor = NEW.emission_IR_outdoor,
    emission_IR_indoor = NEW.emission_IR_indoor, transmission_IR_outdoor = NEW.transmission_IR_outdoor,
    transmission_IR_indoor = NEW.transmission_IR_indoor, measured = NEW.measured,
    spectral = NEW.spectral, angle = NEW.angle, slat_length = NEW.slat_length,
    slat_distance = NEW.slat_distance, emissivity_slat_surf_outd = NEW.emissivity_slat_surf_outd,
    emissivity_slat_surf_ind = NEW.emissivity_slat_surf_ind,
    transmissivity_slat_surf = NEW.transmissivity_slat_surf,
    Sol_refl_slat_surf_outd = NEW.Sol_refl_slat_surf_outd,
    Sol_refl_slat_surf_ind = NEW.Sol_refl_slat_surf_ind, Sol_transm_slat_surf = NEW.Sol_transm_slat_surf,
    Vis_refl_slat_surf_outd = NEW.Vis_refl_slat_surf_outd,
    Vis_refl_slat_surf_ind = NEW.Vis_refl_slat_surf_ind, Vis_transm_slat_surf = NEW.Vis_transm_slat_surf,
    Uv_refl_slat_surf_outd = NEW.Uv_refl_slat_surf_outd,
    Uv_refl_slat_surf_ind = NEW.Uv_refl_slat_surf_ind, Uv_transm_slat_surf = NEW.Uv_transm_slat_surf,
    Info = NEW.Info,
    Sol_refl_slat_surf_outd_BB = NEW.Sol_refl_slat_surf_outd_BB,
    Sol_refl_slat_surf_ind_BB = NEW.Sol_refl_slat_surf_ind_BB,
    Sol_transm_slat_surf_BB = NEW.Sol_transm_slat_surf_BB,
    Vis_refl_slat_surf_outd_BB = NEW.Vis_refl_slat_surf_outd_BB,
    Vis_refl_slat_surf_ind_BB = NEW.Vis_refl_slat_surf_ind_BB,
    Vis_transm_slat_surf_BB = NEW.Vis_transm_slat_surf_BB,
    Uv_refl_slat_surf_outd_BB = NEW.Uv_refl_slat_surf_outd_BB,
    Uv_refl_slat_surf_ind_BB = NEW.Uv_refl_slat_surf_ind_BB,
    Uv_transm_slat_surf_BB = NEW.Uv_transm_slat_surf_BB,
    slat_curvature = NEW.slat_curvature, typeID = NEW.typeID, horizontal = NEW.horizontal
  WHERE Shading_id = OLD.Shading_id;
END;

CREATE VIEW Shading_integrated_dataQtot AS
  SELECT Shading_id, angle, angle_hor,
         reflection_solar_outdoor_dir_dir, reflection_solar_indoor_dir_dir,
         transmission_solar_outdoor_dir_dir, transmission_solar_indoor_dir_dir,
         reflection_visual_outdoor_dir_dir, reflection_visual_indoor_dir_dir,
         transmission_visual_outdoor_dir_dir, transmission_visual_indoor_dir_dir,
         reflection_uv_outdoor_dir_dir, reflection_uv_indoor_dir_dir,
         transmission_uv_outdoor_dir_dir, transmission_uv_indoor_dir_dir,
         reflection_solar_outdoor_dir_diff, reflection_solar_indoor_dir_diff,
         transmission_solar_outdoor_dir_diff, transmission_solar_indoor_dir_diff,
         reflection_visual_outdoor_dir_diff, reflection_visual_indoor_dir_diff,
         transmission_visual_outdoor_dir_diff, transmission_visual_indoor_dir_diff,
         reflection_uv_outdoor_dir_diff, reflection_uv_indoor_dir_diff,
         transmission_uv_outdoor_dir_diff, transmission_uv_indoor_dir_diff
  FROM Shading_integrated_data_temp
  ORDER BY Shading_id, angle, angle_hor;

CREATE TRIGGER Shading_integrated_dataQtot_update INSTEAD OF UPDATE ON Shading_integrated_dataQtot
BEGIN
  UPDATE Shading_integrated_data_temp SET
    Shading_id = NEW.Shading_id, angle = NEW.angle, angle_hor = NEW.angle_hor,
    reflection_solar_outdoor_dir_dir = NEW.reflection_solar_outdoor_dir_dir,
    reflection_solar_indoor_dir_dir = NEW.reflection_solar_indoor_dir_dir,
    transmission_solar_outdoor_dir_dir = NEW.transmission_solar_outdoor_dir_dir,
    transmission_solar_indoor_dir_dir = NEW.transmission_solar_indoor_dir_dir,
    reflection_visual_outdoor_dir_dir = NEW.reflection_visual_outdoor_dir_dir,
    reflection_visual_indoor_dir_dir = NEW.reflection_visual_indoor_dir_dir,
    transmission_visual_outdoor_dir_dir = NEW.transmission_visual_outdoor_dir_dir,
    transmission_visual_indoor_dir_dir = NEW.transmission_visual_indoor_dir_dir,
    reflection_uv_outdoor_dir_dir = NEW.reflection_uv_outdoor_dir_dir,
    reflection_uv_indoor_dir_dir = NEW.reflection_uv_indoor_dir_dir,
    transmission_uv_outdoor_dir_dir = NEW.transmission_uv_outdoor_dir_dir,
    transmission_uv_indoor_dir_dir = NEW.transmission_uv_indoor_dir_dir,
    reflection_solar_outdoor_dir_diff = NEW.reflection_solar_outdoor_dir_diff,
    reflection_solar_indoor_dir_diff = NEW.reflection_solar_indoor_dir_diff,
    transmission_solar_outdoor_dir_diff = NEW.transmission_solar_outdoor_dir_diff,
    transmission_solar_indoor_dir_diff = NEW.transmission_solar_indoor_dir_diff,
    reflection_visual_outdoor_dir_diff = NEW.reflection_visual_outdoor_dir_diff,
    reflection_visual_indoor_dir_diff = NEW.reflection_visual_indoor_dir_diff,
    transmission_visual_outdoor_dir_diff = NEW.transmission_visual_outdoor_dir_diff,
    transmission_visual_indoor_dir_diff = NEW.transmission_visual_indoor_dir_diff,
    reflection_uv_outdoor_dir_diff = NEW.reflection_uv_outdoor_dir_diff,
    reflection_uv_indoor_dir_diff = NEW.reflection_uv_indoor_dir_diff,
    transmission_uv_outdoor_dir_diff = NEW.transmission_uv_outdoor_dir_diff,
    transmission_uv_indoor_dir_diff = NEW.transmission_uv_indoor_dir_diff
  WHERE Shading_id = OLD.Shading_id AND angle = OLD.angle AND angle_hor = OLD.angle_hor;
END;

CREATE VIEW Shading_spectral_dataQ AS
  SELECT Shading_ID AS Shading_id, wavelength, R_in_BB, R_out_BB, T_out_BB, T_in_BB, R_in_BD,
         R_out_BD, T_out_BD, T_in_BD
  FROM Shading_spectral_data
  ORDER BY Shading_ID, wavelength;

CREATE VIEW Gas_mixQ AS
  SELECT Gas_mix_id, name, conduction1, conduction2, conduction3, conduction4, density1, density2,
         density3, density4, dynvisc1, dynvisc2, dynvisc3, dynvisc4, Cp1, Cp2, Cp3, Cp4
  FROM Gas_mix;

CREATE VIEW LayerQ AS
  SELECT Transparent_system_id, Layer_id, type, Gas_mix_id, gap_thickness, Pane_id,
         absorbtion_fraction, temperature, flipped, width_opening_bottom, width_opening_top,
         width_opening_side, to_indoor, from_outdoor, from_indoor, from_layer, flux, Shading_id
  FROM Layer
  ORDER BY Transparent_system_id, Layer_id;

CREATE TRIGGER LayerQ_update INSTEAD OF UPDATE ON LayerQ
BEGIN
  UPDATE Layer SET
    Transparent_system_id = NEW.Transparent_system_id, Layer_id = NEW.Layer_id, type = NEW.type,
    Gas_mix_id = NEW.Gas_mix_id, gap_thickness = NEW.gap_thickness, Pane_id = NEW.Pane_id,
    absorbtion_fraction = NEW.absorbtion_fraction, temperature = NEW.temperature,
    flipped = NEW.flipped, width_opening_bottom = NEW.width_opening_bottom,
    width_opening_top = NEW.width_opening_top, width_opening_side = NEW.width_opening_side,
    to_indoor = NEW.to_indoor, from_outdoor = NEW.from_outdoor, from_indoor = NEW.from_indoor,
    from_layer = NEW.from_layer, flux = NEW.flux, Shading_id = NEW.Shading_id
  WHERE Transparent_system_id = OLD.Transparent_system_id AND Layer_id = OLD.Layer_id;
END;
