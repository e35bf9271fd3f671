-- Boundary conditions: the EN 673 conditions and the winter and summer conditions of ISO 15099.
INSERT INTO Environment (Environment_id, name, temperature_outdoor_air, temperature_outdoor_radiant,
    temperature_indoor_air, temperature_indoor_radiant, radiation_solar_direct, convection_outdoor,
    convection_indoor) VALUES
  (1, 'PrEN673', 2.5, 2.5, 17.5, 17.5, 0, 1000000, 1000000),
  (2, 'ISO 15099 winter', -18, -18, 21, 21, 0, 26, 3.6),
  (3, 'ISO 15099 summer', 32, 32, 24, 24, 783, 15, 2.5);
