-- The schema that the International Glazing Database file (glazing.mdb) and the Optics5 user
-- databases share, as far as the database manager reads it: the glazing products with their
-- broadband values at normal incidence, their spectral rows, and the stored query qryOptics5Grid,
-- which is the record set of the grid (its first column, FileName, is the record's identifier) and
-- by which a database of this kind is recognised.
--
-- Declared types as in qor.sql. Wavelengths are in micrometres; a product names its substrate by the
-- substrate's FileName ("N/A" or "Unknown" when it has none).

CREATE TABLE GlazingProperties (
  GlazingID INTEGER PRIMARY KEY,
  FileName TEXT COLLATE NOCASE,
  ProductName TEXT COLLATE NOCASE,
  Manufacturer TEXT COLLATE NOCASE,
  Type TEXT COLLATE NOCASE,
  Thickness DOUBLE,
  Conductivity DOUBLE,
  EmissivityFront DOUBLE,
  EmissivityBack DOUBLE,
  TIR DOUBLE,
  SubstrateFileName TEXT COLLATE NOCASE,
  Acceptance TEXT COLLATE NOCASE,
  Precalc_Rfsol DOUBLE,
  Precalc_Rbsol DOUBLE,
  Precalc_Tsol DOUBLE,
  Precalc_Rfvis DOUBLE,
  Precalc_Rbvis DOUBLE,
  Precalc_Tvis DOUBLE,
  Precalc_Tuv DOUBLE
);
CREATE INDEX GlazingProperties_file ON GlazingProperties (FileName);

CREATE TABLE SpectralData (
  GlazingID INTEGER,
  Wavelength DOUBLE,
  T DOUBLE,
  Rf DOUBLE,
  Rb DOUBLE
);
CREATE INDEX SpectralData_glazing ON SpectralData (GlazingID, Wavelength);

CREATE VIEW qryOptics5Grid AS
  SELECT FileName, Thickness, ProductName, Conductivity, EmissivityFront AS ef, EmissivityBack AS eb,
         TIR, Type, SubstrateFileName AS Substrate_FileName, Manufacturer, Acceptance
  FROM GlazingProperties
  ORDER BY GlazingID;
