#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the programs need; only what is missing.
set -euo pipefail

# llvm brings llvm-symbolizer, without which the sanitizers' reports name no function and their
# suppressions by function name (scripts/lsan.supp) match nothing.
packages=(
  g++ cmake ninja-build pkg-config
  clang libclang-rt-14-dev lld llvm
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3
  qt6-base-dev qt6-charts-dev libgl-dev libqt6opengl6-dev
  xvfb xauth xdg-utils libxcb1-dev
  locales
)

# The tests check number formatting under a comma-decimal locale (German) and names compared without
# letter case under a locale whose 'I' and 'i' are not each other's case (Turkish).
ensure_test_locales() {
  for name in de_DE tr_TR; do
    if ! locale -a 2>/dev/null | grep -qi "^${name}\.utf-\?8\$"; then
      echo "install-deps: generating the ${name}.UTF-8 locale"
      localedef -i "$name" -f UTF-8 "${name}.UTF-8" >/dev/null 2>&1 || true
    fi
  done
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  ensure_test_locales
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
ensure_test_locales
