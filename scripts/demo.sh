#!/usr/bin/env bash
# The demo: a fresh demo database beside the programs, the pane calculations run through the test
# driver's command line, and a summary of what the library stored.
#   scripts/demo.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
bin=$build/bin
db=$bin/QOR.mdb

# Boxes on the console so that nothing waits for a click; no window without a display.
export QOR_MESSAGES=console
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$(mktemp -d)
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

rm -f "$db"
cmake --build "$build" --target qor_demo_database >/dev/null

probe() { "$bin/qorprobe" "$@"; }
pane_ids=$(sqlite3 "$db" "SELECT PaneID FROM Pane ORDER BY PaneID;")

echo "== Calculating the demo panes"
for id in $pane_ids; do
  probe Pane CalcRC "$id"
done

first=$(echo "$pane_ids" | head -n 1)
echo "== Report and table of pane $first"
probe Pane CreateReport "$first" 15     # every section: basic data, spectral, angular and angular-spectral tables
probe Pane CreateTable "$first" 1       # angular table

echo
echo "== Results stored in $db (normal incidence)"
sqlite3 -header -column "$db" "
  SELECT p.PaneID AS id, p.name AS name,
         printf('%.3f', d.transmission_visual_outdoor) AS tau_v,
         printf('%.3f', d.reflection_visual_outdoor) AS rho_v,
         printf('%.3f', d.transmission_solar_outdoor) AS tau_e,
         printf('%.3f', d.reflection_solar_outdoor) AS rho_e,
         printf('%.1f', p.Ra) AS Ra
  FROM Pane p LEFT JOIN Pane_integrated_data d ON d.PaneID = p.PaneID AND d.angle = 0
  ORDER BY p.PaneID;"
echo
echo "Report: $bin/report.tmp"
echo "Table:  $bin/qortable.tmp"
