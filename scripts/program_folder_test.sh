#!/usr/bin/env bash
# The program folder runs wherever it is put. Two folders are tried: the build installed into a
# scratch folder that is then moved elsewhere, and a copy of the programs' files of the build's own
# folder. From each, the test driver runs on a demo pane and the database manager, which creates its
# coating-class component at start-up. The dynamic loader's own account (LD_DEBUG) of every object
# each program loads must name no file of the build or source tree, and the project's libraries and
# the component must come from that folder.
# Usage: program_folder_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1
build=$(cd "$2" && pwd -P)
source=$(cd "$3" && pwd -P)
work=$(mktemp -d "${TMPDIR:-/tmp}/qor-program-folder.XXXXXX")
work=$(cd "$work" && pwd -P)
manager=
cleanup() {
  if [ -n "$manager" ]; then kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "program_folder_test: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/installed" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "install failed"; }
mv "$work/installed" "$work/moved"
mkdir "$work/copied"
(cd "$build/bin" && cp -a qorprobe qordbm qorregsvr qorplot ./*.so ./*.so.* qorcomponents.reg QOR.mdb qordata.mdb ./*.dat \
  "QOR database manager help.html" "$work/copied/")
unset LD_LIBRARY_PATH QOR_COMPONENT_REGISTRY DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen QOR_MESSAGES=console XDG_CONFIG_HOME=$work/config HOME=$work

# The objects a run loaded, one path a line, from the loader's log files of that run.
loaded() { sed -n 's/.*calling init: //p' "$work/$1".* | sort -u; }

# Every object of a run from the folder or the system, and the named ones from the folder (libNAME.so,
# or libNAME.so with the version or tag of the build after it).
check_run() {
  local run=$1 folder=$2; shift 2
  local objects
  objects=$(loaded "$run")
  [ -n "$objects" ] || fail "$run: the loader logged nothing"
  if grep -e "^$build/" -e "^$source/" <<<"$objects" >&2; then fail "$run loaded the files above from the build tree"; fi
  for name in "$@"; do
    grep -qE "^$folder/$name\.so(\.[^/]+)?\$" <<<"$objects" || { echo "$objects" >&2; fail "$run: $name was not loaded from $folder"; }
  done
}

for place in moved copied; do
  folder=$work/$place
  (cd "$work" && LD_DEBUG=libs LD_DEBUG_OUTPUT=$work/$place-probe "$folder/qorprobe" Pane CalcRC 3) >"$work/probe.out" 2>&1 ||
    { cat "$work/probe.out" >&2; fail "qorprobe of the $place folder failed"; }
  check_run "$place-probe" "$folder" libqordll libqor_process libqor_ui libqor_ui_qt

  # The database manager runs until it is ended: it is ended once its component is loaded.
  (cd "$work" && exec env LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/$place-dbm" "$folder/qordbm") >"$work/dbm.out" 2>&1 &
  manager=$!
  for _ in $(seq 1 600); do
    if grep -qs "calling init: $folder/libCoatGrade.so" "$work/$place"-dbm.*; then break; fi
    kill -0 "$manager" 2>/dev/null || { cat "$work/dbm.out" >&2; fail "qordbm of the $place folder ended before it created its component"; }
    sleep 0.1
  done
  kill "$manager" 2>/dev/null || true
  wait "$manager" 2>/dev/null || true
  manager=
  check_run "$place-dbm" "$folder" libCoatGrade libqor_automation libqor_ado
done
echo "program_folder_test: the installed and moved folder and the copied folder ran on their own"
