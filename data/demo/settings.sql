-- The calculation settings: CEN methods where they exist, solar spectrum for air mass 1.5, slats and
-- pleats by the view-factor routine.
INSERT INTO Settings (OnlyCen, PreverablyCen, AllOptions, airmass1, airmass15, airmass2, CalculationMethod,
    NumberOfRays) VALUES
  (0, -1, 0, 0, -1, 0, 1, 1000);
