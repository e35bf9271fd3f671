-- The product database of version 2.0.1, which the database manager only reads: its panes with their
-- angle and spectral rows and its frames. The tables Pane, Frame and Shading are the record sets of
-- its grid; their first column is the record's identifier.
--
-- Declared types as in qor.sql: INTEGER a Long, SMALLINT an Integer, FLOAT a Single, DOUBLE a Double,
-- BOOLEAN a yes/no value (-1 true, 0 false), TEXT a text compared without regard to letter case.

CREATE TABLE QORdata_version (
  version TEXT COLLATE NOCASE
);
INSERT INTO QORdata_version (version) VALUES ('2.0.1');

CREATE TABLE Pane (
  Pane_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  thickness FLOAT DEFAULT 0,
  conduction FLOAT DEFAULT 0,
  emission_IR_outdoor DOUBLE DEFAULT 0,
  emission_IR_indoor DOUBLE DEFAULT 0,
  transmission_IR_outdoor FLOAT DEFAULT 0,
  transmission_IR_indoor FLOAT DEFAULT 0,
  single_layer BOOLEAN DEFAULT 0,
  use_estimation BOOLEAN DEFAULT 0,
  "0_30_60" BOOLEAN DEFAULT 0,
  spectral_pane BOOLEAN DEFAULT 0,
  with_and_without_film BOOLEAN DEFAULT 0,
  coatingcode TEXT COLLATE NOCASE,
  Info TEXT COLLATE NOCASE,
  freeze BOOLEAN DEFAULT 0,
  film_outdoor_side BOOLEAN DEFAULT 0
);

CREATE TABLE Pane_integrated_data (
  Pane_id INTEGER,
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
CREATE INDEX Pane_integrated_data_pane ON Pane_integrated_data (Pane_id, angle);

-- One row per pane and wavelength (nanometres); the substrate's transmittance beside the pane's values.
CREATE TABLE Pane_spectral_data (
  Pane_id INTEGER,
  wavelength FLOAT,
  transmission_outdoor FLOAT DEFAULT 0,
  reflection_outdoor FLOAT DEFAULT 0,
  reflection_indoor FLOAT DEFAULT 0,
  transmission_sub FLOAT DEFAULT 0
);
CREATE INDEX Pane_spectral_data_pane ON Pane_spectral_data (Pane_id, wavelength);

CREATE TABLE Frame (
  Frame_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  u_value DOUBLE DEFAULT 0,
  width DOUBLE DEFAULT 0,
  material_type TEXT COLLATE NOCASE,
  picture BLOB,
  Info TEXT COLLATE NOCASE
);

-- Shown in the grid only; no operation reads its rows.
CREATE TABLE Shading (
  Shading_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT COLLATE NOCASE,
  thickness DOUBLE DEFAULT 0,
  conduction DOUBLE DEFAULT 0,
  emission_IR_outdoor DOUBLE DEFAULT 0,
  emission_IR_indoor DOUBLE DEFAULT 0,
  transmission_IR_outdoor DOUBLE DEFAULT 0,
  transmission_IR_indoor DOUBLE DEFAULT 0,
  Info TEXT COLLATE NOCASE
);
