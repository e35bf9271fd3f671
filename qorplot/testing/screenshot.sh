#!/usr/bin/env bash
# Pictures of the plot window under a virtual X server, for a look at each graph: for every graph
# file given, OUT_FOLDER/NAME-WxH.png at 1000x700 and 560x380 (the screen of that size, which the
# window fills).
# Usage: qorplot/testing/screenshot.sh BIN_FOLDER OUT_FOLDER GRAPH_FILE...
set -euo pipefail
bin=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for graph in "$@"; do
  name=$(basename "$graph" .tmp)
  cp "$graph" "$work/qorplot.tmp"
  for size in 1000x700 560x380; do
    (cd "$work" && xvfb-run -a -s "-screen 0 ${size}x24" env -u QT_QPA_PLATFORM bash -c \
      "'$bin/qorplot' & plot=\$!; sleep 2; '$bin/grab_screen' '$out/$name-$size.png'; kill \$plot")
    echo "$out/$name-$size.png"
  done
done
