#!/usr/bin/env bash
# The packaging check's pin of Qt's private ABI (tests/install/check-package-files.py), over copies of
# the project's package files and program sources in a temporary folder: the project as it is
# passes; a Depends without ${qt:PrivateAbi}, a rules file that does not name the library providing
# an ABI the private headers need, or one that pins an ABI no private header needs fails; and a built
# package passes only when its Depends pins each ABI at the version of this system.
#   check-package-files-cases.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "${1:?usage: check-package-files-cases.sh SOURCE_DIR}" && pwd)
check=$source_dir/tests/install/check-package-files.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
expect() { # expect pass|fail NAME TREE [CHECK-ARGUMENTS...]
  local want=$1 name=$2 tree=$3 got=pass output
  shift 3
  output=$(python3 "$check" "$@" "$tree" 2>&1) || got=fail
  if [[ $got != "$want" ]]; then
    echo "FAIL $name: expected $want, got $got"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $name: ${output##*$'\n'}"
  fi
}
tree() { # tree NAME: a copy of what the check reads
  local root=$work/$1
  mkdir -p "$root/scripts" "$root/tests/install"
  (cd "$source_dir" && cp -r CMakeLists.txt LICENSE NOTICE cmake packaging core core-linux ui app modules "$root/")
  cp "$source_dir/scripts/install-deps.sh" "$root/scripts/"
  echo "$root"
}

root=$(tree as-is)
expect pass "the project's package files" "$root"

root=$(tree no-substitution)
sed -i '/\${qt:PrivateAbi},/d' "$root/packaging/debian/control"
expect fail "a Depends without the private ABI" "$root"

root=$(tree no-base-abi)
sed -i 's/^QT_PRIVATE_ABI_FROM = .*/QT_PRIVATE_ABI_FROM = libqt6qml6/' "$root/packaging/debian/rules"
expect fail "rules without the library of Qt Core's private ABI, on which Qt Quick's private headers build" "$root"

root=$(tree new-private-header)
sed -i 's/^QT_PRIVATE_ABI_FROM = .*/QT_PRIVATE_ABI_FROM = libqt6core6/' "$root/packaging/debian/rules"
find "$root" -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt | xargs sed -i -E '/<Qt(Quick|QuickTemplates2)\/private\//d; s/Qt6::(Quick|QuickTemplates2)Private//g'
echo '#include <QtQml/private/qqmlengine_p.h>' >> "$root/core/Case.cpp"
expect fail "a private header of Qt QML, whose ABI rules does not pin" "$root"

root=$(tree no-private-header)
find "$root" -name '*.cpp' -o -name '*.h' -o -name CMakeLists.txt | xargs sed -i -E '/<Qt\w+\/private\//d; s/Qt6::\w+Private//g'
expect fail "a pin that no private header needs" "$root"

# Built packages: only their control data matters here.
version_of() { dpkg-query -W -f='${Provides}' "$1" | grep -oE '\(= [^)]+\)' | tr -d '(=) '; }
base=$(version_of "libqt6core6:$(dpkg --print-architecture)")
declarative=$(version_of "libqt6qml6:$(dpkg --print-architecture)")
deb() { # deb NAME DEPENDS: a package holding nothing but its control file
  local folder=$work/deb-$1
  mkdir -p "$folder/DEBIAN"
  printf 'Package: mervane\nVersion: 1.0-1\nArchitecture: all\nMaintainer: M <m@example.org>\nDepends: %s\nDescription: case\n case\n' \
    "$2" > "$folder/DEBIAN/control"
  dpkg-deb --build --root-owner-group "$folder" "$work/$1.deb" > /dev/null
  echo "$work/$1.deb"
}
root=$(tree built)
expect pass "a package pinned to this system's private ABI" "$root" --deb \
  "$(deb pinned "libc6 (>= 2.34), qt6-base-abi (= $base), qt6-declarative-abi (= $declarative), libqt6quick6 (>= 6.2.0)")"
expect fail "a package without the pin" "$root" --deb "$(deb unpinned "libc6 (>= 2.34), libqt6quick6 (>= 6.2.0)")"
expect fail "a package pinned to another version" "$root" --deb \
  "$(deb other "qt6-base-abi (= $base), qt6-declarative-abi (= 6.0.0)")"

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
