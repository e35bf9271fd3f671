-- The calculation settings: the level "CEN methods if present" (each system in its own environment),
-- airmass15 (the solar weighting of air mass 2, as every setting but airmass1 gives), slats and
-- pleats by the view-factor routine.
INSERT INTO Settings (OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, CalculationMethod,
    NumberOfRays) VALUES
  (0, -1, 0, 0, -1, 0, 1, 1000);
