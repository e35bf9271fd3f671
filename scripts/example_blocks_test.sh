#!/usr/bin/env bash
# The comparison of example_blocks.sh: a page passes only when every line its commands print, on
# standard output and standard error, is shown in order, "..." standing for text within a line or
# for a run of lines. Each case is a page and the number of its examples that must fail.
# Usage: example_blocks_test.sh SOURCE_DIR
set -uo pipefail
source=$(cd "$1" && pwd -P)
work=$(mktemp -d "${TMPDIR:-/tmp}/qor-example-blocks.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=example_blocks.sh
source "$source/scripts/example_blocks.sh"

failures=0
# Runs a page (read from standard input) and checks how many of its examples fail.
Case() {
  local name=$1 expected=$2
  cat >"$work/page.md"
  example_failures=0
  RunPageExamples "$work/page.md" "$name" "$work" "$work/out" >"$work/run.out" 2>&1
  if [ "$example_failures" != "$expected" ]; then
    failures=$((failures + 1))
    echo "example_blocks_test: $name: $example_failures examples failed, not $expected" >&2
    cat "$work/run.out" >&2
  fi
}

Case "every line shown, paths and runs of lines as markers" 0 <<'PAGE'
Text before the block.

```console
$ printf 'one\ntwo\n'
one
two
$ true                            # prints nothing
$ echo "Error: refused" >&2; echo "exit code 1"
Error: refused
exit code 1
$ echo "/some/where/build/bin/report.tmp"
/.../build/bin/report.tmp
$ seq 1 10
1
...
10
$ printf 'first\nlast\n'
first
...
last
$ printf 'no line end'
no line end
$ printf 'a  \n'                  # blanks at the end of a line do not count
a
```

  ```console
  $ cd /                          # the commands of a page share one shell
  $ pwd
  /
  ```
PAGE

Case "a box that comes out and is not shown" 1 <<'PAGE'
```console
$ echo "0.338"; echo "QOR warning message: the g-value is not computed" >&2
0.338
```
PAGE

Case "an example shown printing nothing that prints an error" 1 <<'PAGE'
```console
$ echo "Error: the setting NumberOfRays (62583) is too small" >&2
$ true
```
PAGE

Case "a line that differs in one figure" 1 <<'PAGE'
```console
$ echo "62583 are enough"
62584 are enough
```
PAGE

Case "lines out of order, a line too many, a missing line" 3 <<'PAGE'
```console
$ printf 'a\nb\n'
b
a
$ printf 'a\nb\nc\n'
a
b
$ printf 'a\n'
a
b
```
PAGE

Case "a marker within a line stands for text of that line only" 1 <<'PAGE'
```console
$ printf 'begin\nmiddle\nend\n'
begin...end
```
PAGE

Case "a command that fails, and one whose output is right after it" 1 <<'PAGE'
```console
$ echo "printed"; false
printed
$ echo "after"
after
```
PAGE

[ $failures -eq 0 ] || exit 1
echo "example_blocks_test: every case passed"
