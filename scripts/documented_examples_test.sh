#!/usr/bin/env bash
# The examples of README.md and docs/ run as a reader runs them after ./qor demo, and print what the
# text says they print. The programs of the build are copied into a scratch tree (build/bin/), which
# gets a fresh demo database and the demo's calculations; each documentation file then starts from
# that database and runs its examples in order in one shell, from the top of the scratch tree.
#
# The examples, their form and how their output is compared are those of example_blocks.sh: every
# line a command prints must be shown ("..." for a path within a line, or for a run of lines).
# "./qor demo" is not run again: its lines are those of the test's demo run.
# Usage: documented_examples_test.sh BUILD_DIR SOURCE_DIR DEMO_SQL...
set -uo pipefail
build=$(cd "$1" && pwd -P)
source=$(cd "$2" && pwd -P)
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/qor-documented-examples.XXXXXX")
work=$(cd "$work" && pwd -P)
trap 'rm -rf "$work"' EXIT
fail() { echo "documented_examples_test: $*" >&2; exit 1; }
# shellcheck source=example_blocks.sh
source "$source/scripts/example_blocks.sh"

bin=$work/build/bin
mkdir -p "$bin" "$work/home" "$work/tmp"
(cd "$build/bin" && cp -a qorprobe qordbm qorplot ./*.so ./*.so.* qorcomponents.reg qordata.mdb ./*.dat \
  "QOR database manager help.html" "$bin/") || fail "the programs of $build/bin could not be copied"
# The tree's data, such as the spectral text files that the examples import.
cp -a "$source/data" "$work/data" || fail "the data of $source could not be copied"

# What a reader's shell has after ./qor demo, without a display: boxes and file names on the console.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR QOR_TEXT_VIEWER QOR_SHADING_THREADS \
  QOR_COMPONENT_REGISTRY LD_LIBRARY_PATH
export QOR_MESSAGES=console HOME=$work/home XDG_CONFIG_HOME=$work/home/.config TMPDIR=$work/tmp

"$build/bin/qordbbuild" "$bin/QOR.mdb" "$@" >"$work/database.out" 2>&1 ||
  { cat "$work/database.out" >&2; fail "the demo database could not be built"; }
bash "$source/scripts/demo.sh" --in "$bin" >"$work/demo.out" 2>&1 </dev/null ||
  { cat "$work/demo.out" >&2; fail "the demo's calculations failed"; }
cp "$bin/QOR.mdb" "$work/after-demo.mdb"

# Each page starts from the database after the demo, with no output file of an earlier page.
example_demo_output=$work/demo.out
example_failures=0
for file in "$source/README.md" "$source"/docs/*.md; do
  cp "$work/after-demo.mdb" "$bin/QOR.mdb"
  rm -f "$bin"/report.tmp "$bin"/qortable.tmp "$bin"/qorplot.tmp
  RunPageExamples "$file" "${file#"$source"/}" "$work" "$work/examples"
done
[ $example_failures -eq 0 ] || fail "$example_failures examples did not do what the text says"
echo "documented_examples_test: every example ran and printed what its text says"
