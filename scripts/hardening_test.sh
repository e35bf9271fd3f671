#!/usr/bin/env bash
# The shipped programs and libraries are hardened, checked as a packager checks them. Each file has
# relocations made read-only once loaded (a GNU_RELRO segment) with every symbol bound at load, a
# stack that does not execute, no relocations of its text and a stack protector (it calls
# __stack_chk_fail); every program is position-independent. The C library's checked forms
# (_FORTIFY_SOURCE) show in a file only where the compiler knows the size of a buffer that the code
# hands to memcpy, snprintf, read and the like (a file whose calls all pass buffers of sizes known
# only at run time, as the standard library's strings and vectors do, calls none): so the shipped
# files together must call checked forms, and every source of the build must be compiled with a
# level of _FORTIFY_SOURCE and the optimisation it needs.
# Usage: hardening_test.sh READELF NM COMPILE_COMMANDS FILE...
set -euo pipefail
readelf=$1 nm=$2 compile_commands=$3
shift 3

failures=0
fail() {
  echo "hardening_test: $1: $2" >&2
  failures=$((failures + 1))
}

checked_calls=0
for file in "$@"; do
  name=$(basename "$file")
  headers=$("$readelf" -lW "$file")
  dynamic=$("$readelf" -dW "$file")
  functions=$("$nm" -D --undefined-only "$file" | awk '{ sub(/@.*/, "", $NF); print $NF }')

  grep -q '^ *GNU_RELRO ' <<<"$headers" || fail "$name" "no GNU_RELRO segment: its relocations stay writable"
  grep -Eq '\(BIND_NOW\)|\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" ||
    fail "$name" "not bound at load (-z now): the relocations bound later stay writable"
  grep -Eq '^ *GNU_STACK( +0x[0-9a-f]+){5} +RW ' <<<"$headers" || fail "$name" "its stack is executable, or it has no GNU_STACK segment"
  if grep -Eq '\(TEXTREL\)|\(FLAGS\).*\bTEXTREL\b' <<<"$dynamic"; then fail "$name" "it relocates its text"; fi
  grep -qx '__stack_chk_fail' <<<"$functions" || fail "$name" "no stack protector: it does not call __stack_chk_fail"
  if grep -q '^ *PHDR ' <<<"$headers" && ! grep -q 'Elf file type is DYN' <<<"$headers"; then
    fail "$name" "a program that is not position-independent"
  fi
  if grep -Eq '^__[a-z0-9_]+_chk$' <<<"$functions"; then checked_calls=$((checked_calls + 1)); fi
done
[ "$checked_calls" -gt 0 ] || fail "the $# files" "none calls a checked form of the C library's functions (_FORTIFY_SOURCE)"

# Every compile command: the last word on _FORTIFY_SOURCE defines level 2 or 3, and the last
# optimisation level is above 0.
unfortified=$(grep '"command":' "$compile_commands" | awk '{
    fortify = ""; level = "0"
    for (i = 1; i <= NF; i++) {
      if ($i ~ /^-[DU]_FORTIFY_SOURCE/) fortify = $i
      if ($i ~ /^-O/) level = substr($i, 3)
    }
    if (fortify !~ /^-D_FORTIFY_SOURCE=[23]$/ || level == "0") {
      for (i = 1; i <= NF; i++) if ($i == "-c") { source = $(i + 1); sub(/",?$/, "", source); print source; break }
    }
  }')
if [ -n "$unfortified" ]; then
  fail "$compile_commands" "compiled without _FORTIFY_SOURCE 2 or 3, or without optimisation:"$'\n'"$unfortified"
fi

if [ "$failures" -gt 0 ]; then
  echo "hardening_test: $failures shortcomings" >&2
  exit 1
fi
echo "hardening_test: the $# files are hardened, and every source of the build is compiled fortified"
