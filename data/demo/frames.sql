-- Frames of the demo window systems.
INSERT INTO Groups (GroupID, GroupName) VALUES (1, 'KORVEX demo');
INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (1, 'Unknown');
INSERT INTO FrameTypes (FrameTypeID, FrameTypeName) VALUES (1, 'wood'), (2, 'aluminium'), (3, 'PVC');
INSERT INTO Frame (FrameID, name, product_name, groupID, supplierID, u_value, FrameTypeID, picture, width,
    Info) VALUES
  (1, 'Wood 68', 'Softwood frame 68 mm', 1, 1, 1.6, 1, NULL, 0.1, 'Softwood profile, 68 mm deep'),
  (2, 'Aluminium thermal break', 'Aluminium frame with thermal break', 1, 1, 3.2, 2, NULL, 0.08,
   'Aluminium profile with a polyamide thermal break'),
  (3, 'PVC five chambers', 'PVC frame, five chambers', 1, 1, 1.3, 3, NULL, 0.12, '');
