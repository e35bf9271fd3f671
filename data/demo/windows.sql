-- Window systems: demo transparent systems in a wooden and in an aluminium frame, both 1.23 m x
-- 1.48 m (the window of EN ISO 10077-1), under the winter conditions of ISO 15099. The results are
-- the library's to write.
INSERT INTO Window_system (Window_system_id, name, Frame_id, Transparent_system_id, height, width, Environment_id,
    psi_value) VALUES
  (1, 'Wood 68 window, double glazing 4-16-4 argon', 1, 2, 1.48, 1.23, 2, 0.06),
  (2, 'Aluminium window, triple glazing 4-16-4-16-4 argon', 2, 5, 1.48, 1.23, 2, 0.08);
