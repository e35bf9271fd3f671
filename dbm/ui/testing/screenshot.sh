#!/usr/bin/env bash
# Pictures of the database manager's splash, main and About windows under a virtual X server, for a
# look at them. Usage: dbm/ui/testing/screenshot.sh BIN_FOLDER OUT_FOLDER
set -euo pipefail
bin=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
cd "$bin"
xvfb-run -a -s "-screen 0 1024x768x24" ./qordbm_screenshots "$out"
