#!/usr/bin/env bash
# Times CI as it runs on a new checkout: clones the committed HEAD into a scratch folder, runs .ci/run
# there on the cores given (default 0,1: two cores) and prints the time of each stage and the whole.
#   scripts/time-ci.sh [CPU-LIST]
set -euo pipefail
cores=${1:-0,1}
source_tree=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qor_ci_time-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
git clone --quiet "$source_tree" "$scratch/clone"
started=$SECONDS
if ! taskset -c "$cores" bash "$scratch/clone/.ci/run" >"$scratch/log" 2>&1; then
  tail -n 50 "$scratch/log"
  echo "time-ci: .ci/run failed after $((SECONDS - started)) s" >&2
  exit 1
fi
sed -n '/^== The time of each stage/,$p' "$scratch/log"
echo "whole run    $((SECONDS - started)) s on cores $cores"
