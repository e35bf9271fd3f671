-- The demo product database qordata.mdb (version 3.0.0): groups and suppliers, a frame, a spectral pane
-- with its angle and spectral rows, a pane measured at three angles, and a venetian blind with its
-- twenty angle rows and its spectral rows. Wavelengths in nanometres.
INSERT INTO Groups (GroupID, GroupName) VALUES (1, 'KORVEX demo'), (2, 'Demo products');
INSERT INTO Suppliers (SupplierID, SupplierName) VALUES (1, 'Unknown'), (2, 'Demo Glass Works'),
  (3, 'Demo Blinds');
INSERT INTO FrameTypes (FrameTypeID, FrameTypeName) VALUES (1, 'wood');

INSERT INTO Frame (FrameID, name, product_name, groupID, supplierID, u_value, FrameTypeID, picture, width, Info)
  VALUES (1, 'Wood 68', 'Softwood frame 68 mm', 2, 2, 1.6, 1, NULL, 0.1, 'Softwood profile, 68 mm deep');

INSERT INTO Pane (PaneID, name, product_name, supplierID, groupID, thickness, conduction, emission_IR_outdoor,
    emission_IR_indoor, transmission_IR_outdoor, transmission_IR_indoor, single_layer, use_estimation,
    "0_30_60", film_outdoor_side, spectral_pane, with_and_without_film, Ra, info, freeze, coatingcode, acceptance)
  VALUES
  (1, 'Demo clear 4 mm', 'Demo float glass 4 mm', 2, 2, 4.0, 1.0, 0.837, 0.837, 0, 0, -1, 0, 0, 0, -1, 0, 0,
   'Uncoated float glass, spectrum at normal incidence', 0, '', ''),
  (2, 'Demo double glazing', 'Demo insulating unit 4-16-4', 2, 2, 24.0, 0.1, 0.837, 0.837, 0, 0, 0, 0, -1, 0, 0,
   0, 0, 'Measured at 0, 30 and 60 degrees', 0, '', '');

INSERT INTO Pane_integrated_data (PaneID, angle, reflection_solar_outdoor, reflection_solar_indoor,
    transmission_solar_outdoor, transmission_solar_indoor, reflection_visual_outdoor, reflection_visual_indoor,
    transmission_visual_outdoor, transmission_visual_indoor, reflection_UV_outdoor, reflection_UV_indoor,
    transmission_UV_outdoor, transmission_UV_indoor) VALUES
  (1, 0, 0.076, 0.076, 0.84, 0.84, 0.08, 0.08, 0.89, 0.89, 0.07, 0.07, 0.6, 0.6),
  (2, 0, 0.1, 0.12, 0.75, 0.75, 0.14, 0.15, 0.8, 0.8, 0.08, 0.09, 0.4, 0.4),
  (2, 30, 0.11, 0.13, 0.73, 0.73, 0.15, 0.16, 0.78, 0.78, 0.09, 0.1, 0.38, 0.38),
  (2, 60, 0.18, 0.2, 0.62, 0.62, 0.21, 0.22, 0.67, 0.67, 0.15, 0.16, 0.3, 0.3);

INSERT INTO Pane_spectral_data (PaneID, angle, direction, wavelength, transmission_outdoor, reflection_outdoor,
    reflection_indoor, transmission_sub, reflection_sub) VALUES
  (1, 0, 0, 300, 0.0, 0.046, 0.046, 0, 0),
  (1, 0, 0, 320, 0.26, 0.055, 0.055, 0, 0),
  (1, 0, 0, 340, 0.66, 0.066, 0.066, 0, 0),
  (1, 0, 0, 380, 0.86, 0.076, 0.076, 0, 0),
  (1, 0, 0, 450, 0.9, 0.08, 0.08, 0, 0),
  (1, 0, 0, 550, 0.9, 0.08, 0.08, 0, 0),
  (1, 0, 0, 650, 0.89, 0.08, 0.08, 0, 0),
  (1, 0, 0, 780, 0.87, 0.079, 0.079, 0, 0),
  (1, 0, 0, 1000, 0.8, 0.074, 0.074, 0, 0),
  (1, 0, 0, 1500, 0.8, 0.074, 0.074, 0, 0),
  (1, 0, 0, 2000, 0.82, 0.075, 0.075, 0, 0),
  (1, 0, 0, 2500, 0.75, 0.07, 0.07, 0, 0);

INSERT INTO Shading (Shading_id, name, groupnameID, typeID, productname, thickness, appearance, conduction,
    emission_IR_outdoor, emission_IR_indoor, transmission_IR_outdoor, transmission_IR_indoor,
    emissivity_slat_surf_outd, emissivity_slat_surf_ind, transmissivity_slat_surf, measured, single_layer,
    spectral, permeability, horizontal, vertical, homogenious, "3D", supplierID, Supplier_dataID,
    window_slat_distance, slat_curvature, slat_length, slat_distance, angle, Sol_refl_slat_surf_outd,
    Sol_refl_slat_surf_ind, Sol_transm_slat_surf, Vis_refl_slat_surf_outd, Vis_refl_slat_surf_ind,
    Vis_transm_slat_surf, Uv_refl_slat_surf_outd, Uv_refl_slat_surf_ind, Uv_transm_slat_surf, Info, freeze,
    reference)
  VALUES (1, 'Demo white venetian 25 mm', 2, 2, 'Demo venetian blind, white aluminium slats 25 mm', 0.2, 'white',
    160, 0, 0, 0, 0, 0.8, 0.8, 0, 0, -1, -1, 0, -1, 0, 0, 0, 3, 3, 50, 2, 25, 21, 45, 0.7, 0.7, 0, 0.75, 0.75,
    0, 0.3, 0.3, 0, 'Slat spectrum of a white powder coating', 0, '');

INSERT INTO Shading_integrated_data_temp (Shading_id, angle) VALUES
  (1, -90), (1, -80), (1, -70), (1, -60), (1, -50), (1, -40), (1, -30), (1, -20), (1, -10), (1, 0),
  (1, 10), (1, 20), (1, 30), (1, 40), (1, 50), (1, 60), (1, 70), (1, 80), (1, 90), (1, 1000);

INSERT INTO Shading_spectral_data (Shading_ID, wavelength, T_out_BB, T_in_BB, R_out_BB, R_in_BB, T_out_BD,
    T_in_BD, R_out_BD, R_in_BD) VALUES
  (1, 300, 0, 0, 0, 0, 0, 0, 0.08, 0.08),
  (1, 380, 0, 0, 0, 0, 0, 0, 0.45, 0.45),
  (1, 500, 0, 0, 0, 0, 0, 0, 0.82, 0.82),
  (1, 780, 0, 0, 0, 0, 0, 0, 0.84, 0.84),
  (1, 1500, 0, 0, 0, 0, 0, 0, 0.7, 0.7),
  (1, 2500, 0, 0, 0, 0, 0, 0, 0.5, 0.5);
