#!/usr/bin/env bash
# Pictures of qorprobe under a virtual X server, for a look at the window: FOLDER/probe-window.png
# (after "RC of &Pane" ran, showing icon and status text) and FOLDER/probe-menu.png (the
# "&Calculate" popup open). The calls go to the recording stand-in of the calculation library.
# Usage: probe/testing/screenshot.sh BIN_FOLDER OUT_FOLDER
set -euo pipefail
bin=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
cd "$bin"
xvfb-run -a -s "-screen 0 640x480x24" env LD_LIBRARY_PATH="$bin/recording" QOR_RECORD_FILE=/dev/null \
  QOR_DRIVE="click &Calculate/RC of &Pane;shot $out/probe-window.png;shot &Calculate=$out/probe-menu.png;click &File/E&xit" \
  ./qorprobe
echo "$out/probe-window.png $out/probe-menu.png"
