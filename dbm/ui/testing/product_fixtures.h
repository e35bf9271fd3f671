#pragma once
// Tests: the rows of the fixture databases that the database manager's windows open, and the test
// step that opens one through its File > Open command.

#include <string>

namespace qor::dbm::testing {

// A Qor 3.0.0 database: six panes whose product names mix text, a text that reads as a number and a
// Null, two frames (one with the unknown values 999) and no shadings.
inline constexpr char kQor300Rows[] =
    "INSERT INTO Groups (GroupID, GroupName) VALUES (1, 'KORVEX 3.1'), (2, 'User');"
    "INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (1, 'Glasbau');"
    "INSERT INTO FrameTypes (FrameTypeID, FrameTypeName) VALUES (1, 'Aluminium');"
    "INSERT INTO Pane (PaneID, name, product_name, supplierID, groupID, thickness, coatingcode, acceptance) VALUES"
    " (1, 'Float 4', 'Optifloat', 1, 1, 4, 'XX', 'E'),"
    " (2, 'Float 6', 'optifloat', 1, 1, 6, 'XX', 'E'),"
    " (3, 'Low-E 4', NULL, 1, 2, 4, 'DC', NULL),"
    " (4, 'Laminated', '12.5', NULL, 2, 12.3456, NULL, NULL),"
    " (5, 'Thick', 'Thick glass', 1, 1, 150.25, NULL, NULL),"
    " (6, 'Film', '-', 1, 1, 0.5, NULL, NULL);"
    "INSERT INTO Frame (FrameID, name, product_name, groupID, supplierID, u_value, FrameTypeID, width) VALUES"
    " (1, 'Alu 70', 'AluLine 70', 1, 1, 1.8, 1, 0.07), (2, 'Wood 68', NULL, 2, NULL, 999, NULL, 999);";

// A Qor 2.0.1 database: two panes, a frame with a picture and a shading.
inline constexpr char kQor201Rows[] =
    "INSERT INTO Pane (Pane_id, name, thickness, conduction, emission_IR_outdoor, emission_IR_indoor, coatingcode)"
    " VALUES (11, 'Old float', 4, 1, 0.84, 0.84, 'XX'), (12, 'Old coated', 6, 1, 0.1, 0.84, 'DC');"
    "INSERT INTO Frame (Frame_id, name, u_value, width, material_type, picture) VALUES"
    " (21, 'Old frame', 2.2, 0.09, 'wood', x'89504E47');"
    "INSERT INTO Shading (Shading_id, name, thickness) VALUES (31, 'Old blind', 0.2);";

// An IGDB file or Optics5 user database: three glazing products.
inline constexpr char kIgdbRows[] =
    "INSERT INTO GlazingProperties (GlazingID, FileName, ProductName, Manufacturer, Type, Thickness, Conductivity,"
    " EmissivityFront, EmissivityBack, TIR, SubstrateFileName, Acceptance) VALUES"
    " (1, 'CLEAR_3.DAT', 'Clear 3', 'Generic', 'Monolithic', 3.048, 1, 0.84, 0.84, 0, 'N/A', '#'),"
    " (2, 'LOW-E_5.LOF', 'Low-E 5', 'Generic', 'Coated', 5.7, 1, 0.04, 0.84, 0, 'CLEAR_6.DAT', '#'),"
    " (3, 'CLEAR_6.DAT', 'Clear 6', 'Generic', 'Monolithic', 5.7, 1, 0.84, 0.84, 0, 'N/A', '#');";

}  // namespace qor::dbm::testing
