#!/usr/bin/env bash
# The examples of README.md and docs/ run as a reader runs them after ./qor demo, and print what the
# text says they print. The programs of the build are copied into a scratch tree (build/bin/), which
# gets a fresh demo database and the demo's calculations; each documentation file then starts from
# that database and runs its examples in order in one shell, from the top of the scratch tree.
#
# An example is a fenced block marked "console" (indented or not): a line that starts with "$ " is a command, which
# must end with exit code 0; the lines after it, up to the next command, must come out in that order
# among the lines it prints (standard output and standard error, blanks at the end of a line aside;
# "..." in an expected line stands for any text within that line).
# "./qor demo" is not run again: its lines are looked for in the output of the test's demo run.
# Usage: documented_examples_test.sh BUILD_DIR SOURCE_DIR DEMO_SQL...
set -uo pipefail
build=$(cd "$1" && pwd -P)
source=$(cd "$2" && pwd -P)
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/qor-documented-examples.XXXXXX")
work=$(cd "$work" && pwd -P)
trap 'rm -rf "$work"' EXIT
fail() { echo "documented_examples_test: $*" >&2; exit 1; }

bin=$work/build/bin
mkdir -p "$bin" "$work/home" "$work/tmp"
(cd "$build/bin" && cp -a qorprobe qordbm qorplot ./*.so qorcomponents.reg qordata.mdb ./*.dat \
  "QOR database manager help.html" "$bin/") || fail "the programs of $build/bin could not be copied"

# What a reader's shell has after ./qor demo, without a display: boxes and file names on the console.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR QOR_TEXT_VIEWER QOR_SHADING_THREADS \
  QOR_COMPONENT_REGISTRY LD_LIBRARY_PATH
export QOR_MESSAGES=console HOME=$work/home XDG_CONFIG_HOME=$work/home/.config TMPDIR=$work/tmp

"$build/bin/qordbbuild" "$bin/QOR.mdb" "$@" >"$work/database.out" 2>&1 ||
  { cat "$work/database.out" >&2; fail "the demo database could not be built"; }
bash "$source/scripts/demo.sh" --in "$bin" >"$work/demo.out" 2>&1 </dev/null ||
  { cat "$work/demo.out" >&2; fail "the demo's calculations failed"; }
cp "$bin/QOR.mdb" "$work/after-demo.mdb"

# The pattern of an expected line in which "..." stands for any text within the line: the rest is
# matched letter for letter.
shopt -s extglob
LinePattern() {
  local text=$1 any="*([!"$'\n'"])"
  text=${text//\\/\\\\}
  local c
  for c in '*' '?' '[' '(' ')' '|' '!' '@' '+'; do text=${text//"$c"/\\$c}; done
  printf '%s' "${text//.../$any}"
}

failures=0
# Runs the examples of one file: one shell runs its commands in order, each followed by a marker line
# with its exit code; the output between two markers is that command's.
run_file() {
  local file=$1 name=${1#"$source"/}
  local -a commands=() expected=()
  local line in_block=0 indent= n=-1
  while IFS= read -r line || [ -n "$line" ]; do
    if [ $in_block -eq 0 ]; then
      # A block may be indented, as in a list; its lines lose the indentation of its fence.
      if [ "${line#"${line%%[! ]*}"}" = '```console' ]; then
        in_block=1
        indent=${line%%[! ]*}
      fi
      continue
    fi
    line=${line#"$indent"}
    if [ "${line:0:3}" = '```' ]; then in_block=0; continue; fi
    if [ "${line:0:2}" = '$ ' ]; then
      n=$((n + 1))
      commands[n]=${line:2}
      expected[n]=
    elif [ $n -ge 0 ]; then
      expected[n]+="${line%"${line##*[![:space:]]}"}"$'\n'
    fi
  done <"$file"
  [ $n -ge 0 ] || return 0

  local script=$work/examples.sh marker="@@documented-example@@"
  {
    echo "cd '$work'"
    for ((i = 0; i <= n; i++)); do
      if [ "${commands[i]}" = "./qor demo" ]; then
        echo "cat '$work/demo.out'"
      else
        printf '%s\n' "${commands[i]}"
      fi
      # On a line of its own, also after output that does not end its line.
      echo "printf '\\n%s %s\\n' $marker \$?"
    done
  } >"$script"
  cp "$work/after-demo.mdb" "$bin/QOR.mdb"
  rm -f "$bin"/report.tmp "$bin"/qortable.tmp "$bin"/qorplot.tmp
  timeout 900 bash "$script" >"$work/examples.out" 2>&1 </dev/null

  # The output of each command, and whether its expected lines come out in order.
  local i=0 rc output= want got
  while IFS= read -r line || [ -n "$line" ]; do
    if [ "${line%% *}" = "$marker" ]; then
      rc=${line#"$marker" }
      local missing=
      got=$'\n'$output
      while IFS= read -r want; do
        local rest
        if [[ $want == *...* ]]; then
          local pattern
          pattern=$(LinePattern "$want")
          rest=${got#*$'\n'$pattern$'\n'}
        else
          rest=${got#*$'\n'"$want"$'\n'}
        fi
        if [ "$rest" = "$got" ]; then missing=$want; break; fi
        got=$'\n'$rest
      done < <(printf '%s' "${expected[i]}")
      if [ "$rc" != 0 ] || [ -n "$missing" ]; then
        failures=$((failures + 1))
        {
          echo "== $name: \$ ${commands[i]}"
          [ "$rc" != 0 ] && echo "ended with exit code $rc"
          [ -n "$missing" ] && echo "does not print, in its place: $missing"
          printf 'it printed:\n%s' "$output"
        } >&2
      fi
      i=$((i + 1))
      output=
    else
      output+="${line%"${line##*[![:space:]]}"}"$'\n'
    fi
  done <"$work/examples.out"
  if [ $i -le $n ]; then
    failures=$((failures + 1))
    printf '== %s: $ %s\ndid not end (or the shell stopped); it printed:\n%s' "$name" "${commands[i]}" \
      "$output" >&2
  fi
  echo "$name: $((n + 1)) examples"
}

for file in "$source/README.md" "$source"/docs/*.md; do
  run_file "$file"
done
[ $failures -eq 0 ] || fail "$failures examples did not do what the text says"
echo "documented_examples_test: every example ran and printed what its text says"
