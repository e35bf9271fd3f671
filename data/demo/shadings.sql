-- Demo shadings, one of each product type the slat and pleat model knows and one measured screen.
-- The angle rows are there as the database manager creates them (angles -90 to 90 in steps of 10 and
-- 1000 for the diffuse values); the library fills those of the model shadings.
INSERT INTO Shading (Shading_id, name, typeID, thickness, conduction, emissivity_slat_surf_outd,
    emissivity_slat_surf_ind, transmissivity_slat_surf, measured, spectral, slat_curvature, slat_length,
    slat_distance, angle,
    Sol_refl_slat_surf_outd, Sol_refl_slat_surf_ind, Sol_transm_slat_surf,
    Vis_refl_slat_surf_outd, Vis_refl_slat_surf_ind, Vis_transm_slat_surf,
    Uv_refl_slat_surf_outd, Uv_refl_slat_surf_ind, Uv_transm_slat_surf,
    Sol_refl_slat_surf_outd_BB, Sol_refl_slat_surf_ind_BB, Sol_transm_slat_surf_BB,
    Vis_refl_slat_surf_outd_BB, Vis_refl_slat_surf_ind_BB, Vis_transm_slat_surf_BB,
    Uv_refl_slat_surf_outd_BB, Uv_refl_slat_surf_ind_BB, Uv_transm_slat_surf_BB, Info) VALUES
  (1, 'Venetian blind, white slats 25 mm at 20 mm, 45 degrees', 2, 0.2, 160, 0.9, 0.9, 0, 0, 0, 0, 25, 20, 45,
   0.7, 0.7, 0, 0.8, 0.8, 0, 0.1, 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   'Flat white diffuse slats, 25 mm wide at a pitch of 20 mm'),
  (2, 'Pleated blind, light fabric 20 mm pleats, 60 degrees', 3, 0.3, 0.1, 0.85, 0.85, 0.05, 0, 0, 0, 20, 0, 60,
   0.6, 0.6, 0.2, 0.65, 0.65, 0.15, 0.1, 0.1, 0.05, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   'Pleats of a light diffusing fabric, 20 mm facets'),
  (3, 'Roller blind, screen fabric 5 % open', 1, 0.5, 0.1, 0.85, 0.85, 0.05, 0, 0, 0, 0, 0, 0,
   0.55, 0.55, 0.15, 0.6, 0.6, 0.12, 0.08, 0.08, 0.04, 0, 0, 0.05, 0, 0, 0.05, 0, 0, 0.05,
   'Screen fabric: 5 % openness passes light straight through'),
  (4, 'Measured screen', 4, 1.0, 0.2, 0.8, 0.8, 0, -1, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   'Angular values measured at -90 to 90 degrees and for diffuse light');
UPDATE Shading SET emission_IR_outdoor = 0.8, emission_IR_indoor = 0.8 WHERE Shading_id = 4;

-- Twenty empty angle rows for each shading.
INSERT INTO Shading_integrated_data_temp (Shading_id, angle)
  WITH RECURSIVE a(angle) AS (SELECT -90 UNION ALL SELECT angle + 10 FROM a WHERE angle < 90)
  SELECT s.Shading_id, a.angle FROM Shading s, a WHERE s.Shading_id IN (1, 2, 3, 4)
  UNION ALL SELECT Shading_id, 1000 FROM Shading WHERE Shading_id IN (1, 2, 3, 4);

-- The measured screen: direct transmittance falling off towards grazing incidence, the rest scattered.
UPDATE Shading_integrated_data_temp SET
    transmission_solar_outdoor_dir_dir = 0.12 * (90 - abs(angle)) / 90.0,
    transmission_solar_indoor_dir_dir = 0.12 * (90 - abs(angle)) / 90.0,
    transmission_solar_outdoor_dir_diff = 0.08, transmission_solar_indoor_dir_diff = 0.08,
    reflection_solar_outdoor_dir_diff = 0.45 + 0.1 * abs(angle) / 90.0,
    reflection_solar_indoor_dir_diff = 0.45 + 0.1 * abs(angle) / 90.0,
    transmission_visual_outdoor_dir_dir = 0.10 * (90 - abs(angle)) / 90.0,
    transmission_visual_indoor_dir_dir = 0.10 * (90 - abs(angle)) / 90.0,
    transmission_visual_outdoor_dir_diff = 0.07, transmission_visual_indoor_dir_diff = 0.07,
    reflection_visual_outdoor_dir_diff = 0.5 + 0.1 * abs(angle) / 90.0,
    reflection_visual_indoor_dir_diff = 0.5 + 0.1 * abs(angle) / 90.0,
    transmission_uv_outdoor_dir_dir = 0.05 * (90 - abs(angle)) / 90.0,
    transmission_uv_indoor_dir_dir = 0.05 * (90 - abs(angle)) / 90.0,
    transmission_uv_outdoor_dir_diff = 0.02, transmission_uv_indoor_dir_diff = 0.02,
    reflection_uv_outdoor_dir_diff = 0.1, reflection_uv_indoor_dir_diff = 0.1
  WHERE Shading_id = 4 AND angle <> 1000;
UPDATE Shading_integrated_data_temp SET
    transmission_solar_outdoor_dir_dir = 0.16, transmission_solar_indoor_dir_dir = 0.16,
    reflection_solar_outdoor_dir_dir = 0.5, reflection_solar_indoor_dir_dir = 0.5,
    transmission_visual_outdoor_dir_dir = 0.14, transmission_visual_indoor_dir_dir = 0.14,
    reflection_visual_outdoor_dir_dir = 0.55, reflection_visual_indoor_dir_dir = 0.55,
    transmission_uv_outdoor_dir_dir = 0.05, transmission_uv_indoor_dir_dir = 0.05,
    reflection_uv_outdoor_dir_dir = 0.1, reflection_uv_indoor_dir_dir = 0.1
  WHERE Shading_id = 4 AND angle = 1000;
