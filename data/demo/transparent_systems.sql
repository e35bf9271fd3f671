-- Demo transparent systems and their layers, outdoor first (Layer_id 1 outdoors). Glazings of EN 673,
-- 1.2 m wide and 1.5 m high, vertical, in the ISO 15099 winter environment (2); the low-e glazing in
-- the summer one (3), which has sun. Gas mixes: 1 air,
-- 2 argon, 4 krypton; panes: 1 float 4 mm, 4 low-e with its coating on the outdoor face, 8 clear 5 mm.
INSERT INTO Transparent_system (Transparent_system_id, name, height, width, tilt_angle, Environment_id,
    Calculation_method) VALUES
  (1, 'Double glazing 4-16-4 air', 1.5, 1.2, 0, 2, 'EN 673'),
  (2, 'Double glazing 4-16-4 argon', 1.5, 1.2, 0, 2, 'EN 673'),
  (3, 'Double glazing 4-12-4 krypton', 1.5, 1.2, 0, 2, 'EN 673'),
  (4, 'Triple glazing 4-12-4-12-4 air', 1.5, 1.2, 0, 2, 'EN 673'),
  (5, 'Triple glazing 4-16-4-16-4 argon', 1.5, 1.2, 0, 2, 'EN 673'),
  (6, 'Triple glazing 4-12-4-12-4 krypton', 1.5, 1.2, 0, 2, 'EN 673'),
  (7, 'Low-e double glazing 5-16-5 argon, coating on face 3', 1.5, 1.2, 0, 3, 'EN 673'),
  (8, 'Double glazing 4-30-4, exhaust air through the gap', 1.5, 1.2, 0, 2, 'ISO 15099');

INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness, flipped) VALUES
  (1, 1, 'Pane', 1, 0, 0, 0), (1, 2, 'Gap', 0, 1, 16, 0), (1, 3, 'Pane', 1, 0, 0, 0),
  (2, 1, 'Pane', 1, 0, 0, 0), (2, 2, 'Gap', 0, 2, 16, 0), (2, 3, 'Pane', 1, 0, 0, 0),
  (3, 1, 'Pane', 1, 0, 0, 0), (3, 2, 'Gap', 0, 4, 12, 0), (3, 3, 'Pane', 1, 0, 0, 0),
  (4, 1, 'Pane', 1, 0, 0, 0), (4, 2, 'Gap', 0, 1, 12, 0), (4, 3, 'Pane', 1, 0, 0, 0),
  (4, 4, 'Gap', 0, 1, 12, 0), (4, 5, 'Pane', 1, 0, 0, 0),
  (5, 1, 'Pane', 1, 0, 0, 0), (5, 2, 'Gap', 0, 2, 16, 0), (5, 3, 'Pane', 1, 0, 0, 0),
  (5, 4, 'Gap', 0, 2, 16, 0), (5, 5, 'Pane', 1, 0, 0, 0),
  (6, 1, 'Pane', 1, 0, 0, 0), (6, 2, 'Gap', 0, 4, 12, 0), (6, 3, 'Pane', 1, 0, 0, 0),
  (6, 4, 'Gap', 0, 4, 12, 0), (6, 5, 'Pane', 1, 0, 0, 0),
  (7, 1, 'Pane', 8, 0, 0, 0), (7, 2, 'Gap', 0, 2, 16, 0), (7, 3, 'Pane', 4, 0, 0, 0);

-- Room air drawn through the gap at 10 dm3/s per m width and let out of doors (forced ventilation).
INSERT INTO Layer (Transparent_system_id, Layer_id, type, Pane_id, Gas_mix_id, gap_thickness, flipped,
    from_indoor, to_indoor, flux) VALUES
  (8, 1, 'Pane', 1, 0, 0, 0, 0, 0, 0), (8, 2, 'Gap', 0, 1, 30, 0, -1, 0, 10), (8, 3, 'Pane', 1, 0, 0, 0, 0, 0, 0);
