#!/usr/bin/env bash
# The demo: a fresh demo database beside the programs, the pane calculations run through the test
# driver's command line, one line each, and a summary of what the library stored.
#   scripts/demo.sh BUILD_DIR     the demo database of the build made afresh in BUILD_DIR/bin, then the demo
#   scripts/demo.sh --in FOLDER   the demo on the fresh demo database that the program folder FOLDER holds
set -euo pipefail
if [ "$1" = --in ]; then
  build=
  bin=$(cd "$2" && pwd)
else
  build=$(cd "$1" && pwd)
  bin=$build/bin
fi
db=$bin/QOR.mdb

# Boxes on the console so that nothing waits for a click. Without a display the driver draws off
# screen by itself and the viewers' files are named on standard error.
export QOR_MESSAGES=console
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$(mktemp -d)
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

if [ -n "$build" ]; then
  rm -f "$db"
  cmake --build "$build" --target qor_demo_database -- --quiet
fi

# Runs the driver's command line and says so first.
probe() {
  printf '  qorprobe %-28s %s\n' "$*" "$describe"
  "$bin/qorprobe" "$@"
}

echo "== Calculating the demo panes"
while IFS='|' read -r id name; do
  describe=$name
  probe Pane CalcRC "$id"
done < <(sqlite3 "$db" "SELECT PaneID, name FROM Pane ORDER BY PaneID;")

first=$(sqlite3 "$db" "SELECT min(PaneID) FROM Pane;")
echo "== Report and table of pane $first"
describe="report, every section (15): basic data and the tables the pane has data for"
probe Pane CreateReport "$first" 15
describe="table of the angular values"
probe Pane CreateTable "$first" 1

echo
echo "== Results stored in $db (normal incidence)"
# The pane kind as the library reads it from the pane's flags.
sqlite3 -header -column "$db" "
  WITH k AS (
    SELECT PaneID,
           CASE WHEN spectral_pane = 0 THEN
                  CASE WHEN single_layer <> 0 THEN 1 WHEN use_estimation <> 0 THEN 6 ELSE 2 END
                ELSE
                  CASE WHEN single_layer <> 0 THEN 3 WHEN use_estimation <> 0 THEN 7
                       WHEN with_and_without_film <> 0 THEN 5 ELSE 4 END
           END AS kind
    FROM Pane)
  SELECT p.PaneID AS id, k.kind AS kind, p.name AS name,
         CASE WHEN k.kind = 5 THEN '' ELSE printf('%.3f', d.transmission_visual_outdoor) END AS tau_v,
         CASE WHEN k.kind = 5 THEN '' ELSE printf('%.3f', d.reflection_visual_outdoor) END AS rho_v,
         CASE WHEN k.kind = 5 THEN '' ELSE printf('%.3f', d.transmission_solar_outdoor) END AS tau_e,
         CASE WHEN k.kind = 5 THEN '' ELSE printf('%.3f', d.reflection_solar_outdoor) END AS rho_e,
         CASE WHEN k.kind = 5 THEN '' ELSE printf('%.1f', p.Ra) END AS Ra,
         CASE WHEN k.kind IN (3, 4, 7) THEN 'computed from spectra'
              WHEN k.kind = 5 THEN '(film kind: no optical model)'
              ELSE 'stored input' END AS 'values'
  FROM Pane p JOIN k ON k.PaneID = p.PaneID
       LEFT JOIN Pane_integrated_data d ON d.PaneID = p.PaneID AND d.angle = 0
  ORDER BY p.PaneID;"
cat <<'LEGEND'

  tau_v  light transmittance            rho_v  light reflectance, outdoor side
  tau_e  solar direct transmittance     rho_e  solar direct reflectance, outdoor side
         (all at normal incidence, 0 to 1)
  Ra     general colour rendering index in transmission, 0 to 100
  Kinds 3, 4 and 7 (spectral panes): the library computed these values from the measured spectra.
  Kinds 1, 2 and 6: the values are the pane's stored inputs; the library derives the other angles
  from them. Kind 5, a pane measured with and without its film, has no optical model: nothing is
  computed for it.
LEGEND

echo
echo "== Calculating the demo shadings"
while IFS='|' read -r id name; do
  describe=$name
  probe Shading CalcAll "$id"
done < <(sqlite3 "$db" "SELECT Shading_id, name FROM Shading ORDER BY Shading_id;")

echo
echo "== Shading results stored in $db (outdoor side)"
sqlite3 -header -column "$db" "
  SELECT s.Shading_id AS id,
         CASE WHEN s.measured <> 0 THEN CASE WHEN s.spectral <> 0 THEN 4 ELSE 3 END
              ELSE CASE WHEN s.spectral <> 0 THEN 2 ELSE 1 END END AS kind,
         s.name AS name,
         printf('%.3f', n.transmission_solar_outdoor_dir_dir + n.transmission_solar_outdoor_dir_diff) AS tau_e,
         printf('%.3f', n.reflection_solar_outdoor_dir_dir + n.reflection_solar_outdoor_dir_diff) AS rho_e,
         printf('%.3f', n.transmission_visual_outdoor_dir_dir + n.transmission_visual_outdoor_dir_diff) AS tau_v,
         printf('%.3f', n.reflection_visual_outdoor_dir_dir + n.reflection_visual_outdoor_dir_diff) AS rho_v,
         printf('%.3f', d.transmission_solar_outdoor_dir_dir) AS tau_e_dif,
         printf('%.3f', d.reflection_solar_outdoor_dir_dir) AS rho_e_dif,
         printf('%.3f', d.transmission_visual_outdoor_dir_dir) AS tau_v_dif,
         printf('%.3f', d.reflection_visual_outdoor_dir_dir) AS rho_v_dif
  FROM Shading s
       JOIN Shading_integrated_data_temp n ON n.Shading_id = s.Shading_id AND n.angle = 0
       JOIN Shading_integrated_data_temp d ON d.Shading_id = s.Shading_id AND d.angle = 1000
  ORDER BY s.Shading_id;"
cat <<'LEGEND'

  tau_e, rho_e          solar transmittance and reflectance at normal incidence (direct + scattered)
  tau_v, rho_v          light transmittance and reflectance at normal incidence (direct + scattered)
  *_dif                 the same for diffuse light (the angle row at 1000)
  Kind 1 (model shadings): computed from the slat, pleat or fabric values by the view-factor routine
  (setting CalculationMethod 1) and written into the angle rows. Kind 3 (measured): its stored rows.
LEGEND

echo
# Calculates every demo transparent system under the settings' OnlyCen value given, then lists them.
systems() {
  sqlite3 "$db" "UPDATE Settings SET OnlyCen = $1;"
  while IFS='|' read -r id name; do
    describe=$name
    probe Transparent_System CalcAll "$id" 2
  done < <(sqlite3 "$db" "SELECT Transparent_system_id, name FROM Transparent_system ORDER BY Transparent_system_id;")
  echo
  sqlite3 -header -column "$db" "
    SELECT s.Transparent_system_id AS id, s.name AS name, $2 AS environment,
           printf('%.3f', s.u_value) AS U,
           CASE WHEN $1 <> 0 OR e.radiation_solar_direct <> 0 THEN printf('%.3f', s.g_value) ELSE '-' END AS g,
           printf('%.3f', s.transmission_visual) AS tau_v
    FROM Transparent_system s LEFT JOIN Environment e ON e.Environment_id = s.Environment_id
    ORDER BY s.Transparent_system_id;"
  echo
}

echo "== The demo transparent systems under the CEN conditions (U under the conditions of EN 673, g after EN 410)"
systems -1 "'EN 673 / EN 410'"
echo "== The same systems in the environments their rows name (the heat balance of the library)"
systems 0 "e.name"
sqlite3 "$db" "UPDATE Settings SET OnlyCen = 0;"
cat <<'LEGEND'
  U      thermal transmittance [W/(m2.K)]
  g      total solar energy transmittance (0 to 1); "-" where the environment has no sun
  tau_v  light transmittance at normal incidence
  Under the CEN conditions no gap is ventilated.
LEGEND

echo "== Calculating the demo window systems (each transparent system in its frame, in the window's environment)"
while IFS='|' read -r id name; do
  describe=$name
  probe Window_System CalcAll "$id" 2
done < <(sqlite3 "$db" "SELECT w.Window_system_id, w.name FROM Window_system w
                        JOIN Transparent_system s ON s.Transparent_system_id = w.Transparent_system_id
                        ORDER BY w.Window_system_id;")

echo
echo "== Window systems stored in $db"
sqlite3 -header -column "$db" "
  SELECT w.Window_system_id AS id, w.name AS name, f.name AS frame, e.name AS environment,
         printf('%.3f', w.u_value) AS Uw,
         CASE WHEN e.radiation_solar_direct <> 0 THEN printf('%.3f', w.g_value) ELSE '-' END AS gw,
         printf('%.3f', w.transmission_visual) AS tau_v, printf('%.4f', w.area_transparent_system) AS A_t,
         printf('%.4f', w.area_frame) AS A_f, printf('%.2f', w.perimeter) AS P
  FROM Window_system w LEFT JOIN Frame f ON f.FrameID = w.Frame_id
       LEFT JOIN Environment e ON e.Environment_id = w.Environment_id
  ORDER BY w.Window_system_id;"
cat <<'LEGEND'

  Uw     U-value of the window: glazing and frame weighted by area, plus psi times perimeter per area
  gw     g-value of the window: the glazing's weighted by its share of the area; "-" where the
         environment has no sun
  A_t    transparent area [m2], A_f frame area [m2], P perimeter of the glazing edge [m]
LEGEND
echo
echo "Report: $bin/report.tmp"
echo "Table:  $bin/qortable.tmp"
