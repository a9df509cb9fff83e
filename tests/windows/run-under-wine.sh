#!/usr/bin/env bash
# Runs the Windows layer's GoogleTest executable under Wine in a private, temporary Wine prefix (its
# registry is thrown away afterwards): one prefix per run, made without the .NET and HTML runtimes and
# without desktop menu entries, which the suite does not need. When Wine or the executable is
# missing: exit 77 (skipped), or 1 (failed) where MERVANE_REQUIRE_ALL_SUITES=1 says that every suite
# must run, as in CI.
set -uo pipefail
wine=${1:-}
exe=${2:-}
if [[ -z "$wine" || ! -x "$wine" || ! -f "$exe" ]]; then
  why="the Windows layer's suite needs mingw-w64 and wine64 (scripts/install-deps.sh installs them)"
  if [[ "${MERVANE_REQUIRE_ALL_SUITES:-0}" == 1 ]]; then
    echo "Failed: $why; every suite must run here (MERVANE_REQUIRE_ALL_SUITES=1)"
    exit 1
  fi
  echo "Skipped: $why"
  exit 77
fi
prefix=$(mktemp -d "${TMPDIR:-/tmp}/mervane-wine-XXXXXX")
server="$(dirname "$wine")/wineserver"
cleanup() {
  if [[ -x "$server" ]]; then WINEPREFIX="$prefix" "$server" -k 2>/dev/null; fi
  rm -rf "$prefix"
}
trap cleanup EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" DISPLAY=
"$wine" "$exe" --gtest_brief=1
